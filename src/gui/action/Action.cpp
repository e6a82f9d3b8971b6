/*
 * Looks the icon name up in StandardIconProvider on each call; nothing is cached here.
 */
#include "gui/action/Action.h"

#include "widgets/util/StandardIconProvider.h"

namespace orvanta::gui::action {

QIcon Action::getGraphic() const
{
    const std::optional<QString> icon = getIcon();
    return icon ? widgets::util::StandardIconProvider::icon(*icon) : QIcon();
}

} // namespace orvanta::gui::action
