#pragma once

namespace orvanta::gui::icon {

// Registers the resources of the user interface (images, the application's
// icon font, the style sheets); the library is static, so this is done by
// hand. Idempotent, any thread.
class GuiResources
{
public:
    static void init();
};

} // namespace orvanta::gui::icon
