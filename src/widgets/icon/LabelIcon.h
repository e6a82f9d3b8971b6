#pragma once

#include <QtCore/QObject>
#include <QtCore/QSize>
#include <QtGui/QIcon>

class QLabel;

namespace orvanta::widgets::icon {

// Shows an icon on a label as a pixmap that is drawn again whenever the
// label's look changes (a new palette, style sheet or theme), so a glyph
// icon takes the colours of the theme in force, not of the one it was made
// under: a glyph without a colour of its own is drawn in the label's text
// colour. Owned by the label; setting another icon replaces it.
class LabelIcon : public QObject
{
    Q_OBJECT

public:
    static void set(QLabel* label, const QIcon& icon, int size) { set(label, icon, QSize(size, size)); }
    static void set(QLabel* label, const QIcon& icon, const QSize& size);
    // The icon the label shows through set; a null icon when none.
    static QIcon of(const QLabel* label);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LabelIcon(QLabel* label, QIcon icon, const QSize& size);
    void render();

    QLabel* m_label;
    QIcon m_icon;
    QSize m_size;
};

} // namespace orvanta::widgets::icon
