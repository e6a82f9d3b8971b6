#pragma once

#include <QtGui/QIcon>

namespace orvanta::widgets::icon {

class FontIcon;

// An icon as a value: it names what to draw and builds a new node, or a new
// QIcon for buttons and actions, each time one is asked for.
class VeIcon
{
public:
    constexpr VeIcon() = default;
    virtual ~VeIcon() = default;

    // A new node showing the icon; the caller owns it.
    virtual FontIcon* getGraphicNode() const = 0;
    // The icon for buttons, actions and item views.
    virtual QIcon toIcon() const = 0;

protected:
    constexpr VeIcon(const VeIcon&) = default;
    constexpr VeIcon& operator=(const VeIcon&) = default;
};

} // namespace orvanta::widgets::icon
