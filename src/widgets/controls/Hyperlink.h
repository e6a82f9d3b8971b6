#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class QLabel;

namespace orvanta::widgets::controls {

// Makes a label a link: its text (shown as plain text) in the link colour,
// underlined only while the pointer is over it, style class "hyperlink".
// A click emits the label's linkActivated with the address. Owned by the
// label; making it a link again replaces text and address.
class Hyperlink : public QObject
{
    Q_OBJECT

public:
    static void make(QLabel* label, const QString& text, const QString& address = QStringLiteral("#"));
    // The label's present text becomes the link's.
    static void make(QLabel* label);
    // Whether the link is drawn underlined now.
    static bool isUnderlined(const QLabel* label);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit Hyperlink(QLabel* label);
    void render();

    QLabel* m_label;
    QString m_text;
    QString m_address;
    bool m_hovered = false;
};

} // namespace orvanta::widgets::controls
