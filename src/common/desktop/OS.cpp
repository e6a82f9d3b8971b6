#include "common/desktop/OS.h"

#include "common/desktop/Linux.h"
#include "common/desktop/OSX.h"
#include "common/desktop/Windows.h"

#include <QtCore/QSysInfo>
#include <stdexcept>

namespace orvanta::common::desktop {

const QString& OS::OS_NAME()
{
    static const QString name = [] {
        const QString kernel = QSysInfo::kernelType();
        QString text;
        if (kernel == QLatin1String("linux"))
            text = QStringLiteral("Linux");
        else if (kernel == QLatin1String("darwin"))
            text = QStringLiteral("Mac OS X");
        else if (kernel == QLatin1String("winnt"))
            text = QStringLiteral("Windows ") + QSysInfo::productVersion();
        else
            text = kernel;
        return text.isEmpty() ? QStringLiteral("unknown") : text.toLower();
    }();
    return name;
}

bool OS::LINUX()
{
    return OS_NAME().startsWith(QLatin1String("linux"));
}

bool OS::WINDOWS()
{
    return OS_NAME().startsWith(QLatin1String("win"));
}

bool OS::OS_X()
{
    return OS_NAME().startsWith(QLatin1String("mac"));
}

std::unique_ptr<NativeDesktop> OS::getNativeDesktop(
    const buildinfo::BuildInfo& buildInfo, std::shared_ptr<ProcessLauncher> launcher)
{
    return nativeDesktopFor(OS_NAME(), buildInfo, std::move(launcher));
}

std::unique_ptr<NativeDesktop> OS::nativeDesktopFor(
    const QString& osName, const buildinfo::BuildInfo& buildInfo, std::shared_ptr<ProcessLauncher> launcher)
{
    const QString name = osName.toLower();
    if (name.startsWith(QLatin1String("win")))
        return std::make_unique<Windows>(buildInfo, std::move(launcher));
    if (name.startsWith(QLatin1String("mac")))
        return std::make_unique<OSX>(buildInfo, std::move(launcher));
    if (name.startsWith(QLatin1String("linux")))
        return std::make_unique<Linux>(buildInfo, std::move(launcher));
    throw std::runtime_error(QStringLiteral("Operating %1 is not supported").arg(name).toStdString());
}

} // namespace orvanta::common::desktop
