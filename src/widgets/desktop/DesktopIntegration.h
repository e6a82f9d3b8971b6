#pragma once

namespace orvanta::common::desktop {
class NativeDesktop;
class VeDesktop;
} // namespace orvanta::common::desktop

namespace orvanta::widgets::desktop {

// Hands the GUI toolkit's desktop integration (QDesktopServices) to the
// native desktop, which uses it to open local files with their default application.
class DesktopIntegration
{
public:
    static void install(common::desktop::NativeDesktop& nativeDesktop);
    // Web addresses open through QDesktopServices on the application thread;
    // its answer tells whether a browser took them.
    static void installBrowser(common::desktop::VeDesktop& desktop);
    static bool openInBrowser(const QString& address);
};

} // namespace orvanta::widgets::desktop
