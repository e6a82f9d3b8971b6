#pragma once

#include "gui/keyboard/KeyBinding.h"

#include <QtCore/QString>
#include <QtGui/QIcon>
#include <optional>

namespace orvanta::gui::action {

// The description of a user action: what a control shows for it.
class Action
{
public:
    virtual ~Action() = default;

    virtual QString getText() const = 0;
    // "" when the action has none.
    virtual QString getDescription() const = 0;
    // The icon's name in the icon set ("APACHE_KAFKA", "OPEN"); none without icon.
    virtual std::optional<QString> getIcon() const = 0;
    virtual std::optional<keyboard::KeyBinding> getKeyBinding() const = 0;

    // A new graphic of the icon (a null icon when the action has none).
    QIcon getGraphic() const;
};

} // namespace orvanta::gui::action
