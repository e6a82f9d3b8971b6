#pragma once

namespace orvanta::common::desktop {
class NativeDesktop;
}

namespace orvanta::widgets::desktop {

// Hands the GUI toolkit's desktop integration (QDesktopServices) to the
// native desktop, which uses it to open local files with their default application.
class DesktopIntegration
{
public:
    static void install(common::desktop::NativeDesktop& nativeDesktop);
};

} // namespace orvanta::widgets::desktop
