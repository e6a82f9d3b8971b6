#pragma once

#include <QtWidgets/QWidget>
#include <functional>

namespace orvanta::widgets::controls::helpers {

class ViewHelper
{
public:
    // Whether the widget belongs to a window that exists on screen (shown now
    // or earlier); a widget taken out of its window does not.
    static bool isBeingRendered(const QWidget* widget);

    // Runs the action each time the widget comes into such a window (also when
    // moved to another one); not at registration, not when it is taken out.
    static void runOnEachRender(QWidget* widget, std::function<void()> action);
};

} // namespace orvanta::widgets::controls::helpers
