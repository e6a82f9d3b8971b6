#pragma once

#include "common/buildinfo/BuildInfo.h"
#include "common/desktop/NativeDesktop.h"

#include <QtCore/QString>
#include <memory>

namespace orvanta::common::desktop {

// The operating system the program runs on.
class OS
{
public:
    static constexpr const char* NEWLINE = "\n";
    // The system's name in lower case ("linux", "mac os x", "windows 11"), "unknown" when none.
    static const QString& OS_NAME();
    static bool LINUX();
    static bool WINDOWS();
    static bool OS_X();

    // Windows first, then macOS, then Linux; any other system throws
    // std::runtime_error "Operating <name> is not supported".
    static std::unique_ptr<NativeDesktop> getNativeDesktop(const buildinfo::BuildInfo& buildInfo,
        std::shared_ptr<ProcessLauncher> launcher = std::make_shared<QProcessLauncher>());
    // The same choice for a given system name (lower case).
    static std::unique_ptr<NativeDesktop> nativeDesktopFor(
        const QString& osName, const buildinfo::BuildInfo& buildInfo, std::shared_ptr<ProcessLauncher> launcher);
};

} // namespace orvanta::common::desktop
