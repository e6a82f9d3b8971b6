#pragma once

#include <QtCore/QObject>

class QWheelEvent;
class QWidget;

namespace orvanta::widgets::util {

// Keeps the mouse wheel from changing a combo box, spin box (date and time
// editors included) or slider that does not have the keyboard focus: the
// wheel goes on to the control's parents instead, so the scroll area around
// a form scrolls. Such controls no longer take the focus from the wheel
// either. Installed once on the application; GUI thread only.
class WheelGuard : public QObject
{
    Q_OBJECT

public:
    // Installs the guard on the application, once however often it is called.
    static void install();

    // A control the wheel may change only while it has the focus.
    static bool isGuarded(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WheelGuard(QObject* parent);
    static void passToParents(QWidget* control, QWheelEvent* event);
};

} // namespace orvanta::widgets::util
