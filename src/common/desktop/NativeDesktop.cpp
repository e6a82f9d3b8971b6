#include "common/desktop/NativeDesktop.h"

#include "common/logging/Logger.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtNetwork/QHostInfo>
#include <stdexcept>

namespace orvanta::common::desktop {

NativeDesktop::NativeDesktop(buildinfo::BuildInfo buildInfo, std::shared_ptr<ProcessLauncher> launcher)
    : m_buildInfo(std::move(buildInfo))
    , m_launcher(std::move(launcher))
{ }

QString NativeDesktop::dataDirectory(const QString& component) const
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#ifdef Q_OS_WIN
    base = QDir(base).filePath(m_buildInfo.getAppDirAppAuthor().value_or(QStringLiteral("com.velmorin")));
#endif
    const QString app = QDir(base).filePath(m_buildInfo.getAppDirAppName().value_or(QStringLiteral("orvanta")));
    return component.isEmpty() ? QDir::cleanPath(app) : QDir::cleanPath(QDir(app).filePath(component));
}

QString NativeDesktop::getUserDataDir() const
{
    return dataDirectory(QString());
}

QString NativeDesktop::getClusterConfigDirectory() const
{
    return dataDirectory(QStringLiteral("config"));
}

QString NativeDesktop::getSslDirectory() const
{
    return dataDirectory(QStringLiteral("ssl"));
}

QString NativeDesktop::getLogDirectory(const buildinfo::BuildInfo& buildInfo) const
{
    return QDir(dataDirectory(QStringLiteral("logs"))).filePath(buildInfo.getVersion().getFullVersion());
}

QString NativeDesktop::getBinaryDirectory() const
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    if (self.exists())
        return QFileInfo(self.canonicalFilePath()).absolutePath();
    throw std::runtime_error("Could not establish binary directory");
}

QString NativeDesktop::getUserDirectory() const
{
    return QDir::homePath();
}

QString NativeDesktop::getHostName() const
{
    for (const char* name : { "HOSTNAME", "COMPUTERNAME" }) {
        const QString value = qEnvironmentVariable(name);
        if (!value.trimmed().isEmpty())
            return value;
    }
    const QString resolved = QHostInfo::localHostName();
    if (!resolved.isEmpty())
        return resolved;
    logging::logger("NativeDesktop")->info("Hostname not found. Using \"localhost\" as fallback.");
    return QStringLiteral("localhost");
}

QString NativeDesktop::getDefaultFileChooserDirectory()
{
    const QString documents = QDir(getUserDirectory()).filePath(QStringLiteral("Documents"));
    return QFileInfo(documents).isDir() ? documents : getUserDirectory();
}

} // namespace orvanta::common::desktop
