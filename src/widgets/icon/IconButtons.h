#pragma once

#include <QtCore/QStringList>

class QToolButton;
class QWidget;

namespace orvanta::widgets::icon {

class VeIcon;

// The icon button: a new button without text that shows the icon and has
// the given style classes (a plain button's own class is "button").
class IconButtons
{
public:
    static QToolButton* create(const VeIcon& icon, const QStringList& styleClasses, QWidget* parent = nullptr);
};

} // namespace orvanta::widgets::icon
