#include "gui/icon/GuiResources.h"

static void initGuiResources()
{
    Q_INIT_RESOURCE(gui_icons);
    Q_INIT_RESOURCE(gui_themes);
}

namespace orvanta::gui::icon {

void GuiResources::init()
{
    static const bool done = [] {
        initGuiResources();
        return true;
    }();
    (void)done;
}

} // namespace orvanta::gui::icon
