#pragma once

#include <QtGui/QIcon>

namespace orvanta::widgets::controls {

// The standard icons the controls show, by their constant names
// ("HELP_CIRCLE_OUTLINE", "ALERT_CIRCLE_OUTLINE", "EYE_OUTLINE",
// "PASSWORD_REVEALED", "OPEN_LIST", "UP", "DOWN"), from the installed icon set;
// until one is installed, drawn stand-ins.
class ControlIcons
{
public:
    static QIcon icon(const QString& name);
    static QPixmap pixmap(const QString& name, int size, const QWidget* widget = nullptr);
};

} // namespace orvanta::widgets::controls
