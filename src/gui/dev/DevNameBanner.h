#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

class QAbstractAnimation;

namespace orvanta::gui::dev {

// The flying name of the inspector's pop-up: chocolate on black, large. It
// paints itself scaled about its centre, so it can shrink while it moves.
class DevNameBanner : public QWidget
{
public:
    explicit DevNameBanner(QWidget* parent);

    QString text() const { return m_text; }
    void setText(const QString& text);
    double scale() const { return m_scale; }
    void setScale(double scale);
    QSize sizeHint() const override;

    // Shows `text` in the middle of the parent, then moves it to the
    // parent's top-left corner in 1.5 s while it fades and shrinks to a
    // tenth; hidden at the end. A new flight ends the running one.
    void fly(const QString& text);
    // None when no flight runs.
    QAbstractAnimation* animation() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int kPadding = 10;
    QString m_text;
    double m_scale = 1.0;
    QPointer<QObject> m_animation;
};

} // namespace orvanta::gui::dev
