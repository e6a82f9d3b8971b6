#include "common/buildinfo/BuildInfo.h"

#include "common/exception/VeFxException.h"
#include "common/util/PropertiesReader.h"

#include <QtCore/QFile>
#include <QtCore/QSysInfo>

static void initBuildInfoResources()
{
    Q_INIT_RESOURCE(buildinfo);
}

namespace orvanta::common::buildinfo {

namespace {

QString osName()
{
    const QString kernel = QSysInfo::kernelType();
    if (kernel == QStringLiteral("linux")) {
        return QStringLiteral("Linux");
    }
    if (kernel == QStringLiteral("darwin")) {
        return QStringLiteral("Mac OS X");
    }
    if (kernel == QStringLiteral("winnt")) {
        return QStringLiteral("Windows");
    }
    return kernel.isEmpty() ? QStringLiteral("UNKNOWN") : kernel;
}

QString lowerOrUnknown(const QString& value)
{
    return value.isEmpty() ? QStringLiteral("unknown") : value.toLower();
}

Version readVersion(const QHash<QString, QString>& properties)
{
    const auto it = properties.constFind(QStringLiteral("version"));
    return Version::parse(it == properties.constEnd() ? QString() : *it);
}

QHash<QString, QString> readProperties(const QString& resourcePath)
{
    static std::once_flag resources;
    std::call_once(resources, initBuildInfoResources);
    QFile file(resourcePath);
    if (!file.exists()) {
        throw exception::VeFxException(QStringLiteral("Could not open properties file from path: /build.properties"));
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw exception::VeFxException(QStringLiteral("Could not open properties file"),
            std::make_exception_ptr(exception::CausedException(file.errorString())));
    }
    return util::PropertiesReader::parse(file.readAll());
}

} // namespace

const QString BuildInfo::OS_NAME = osName();
const QString BuildInfo::OS_VERSION = lowerOrUnknown(QSysInfo::kernelVersion());
const QString BuildInfo::OS_ARCH = lowerOrUnknown(QSysInfo::currentCpuArchitecture());
const QString BuildInfo::RUNTIME_VERSION = lowerOrUnknown(QString::fromLatin1(qVersion()));

BuildInfo::BuildInfo(const QString& resourcePath)
    : BuildInfo(readProperties(resourcePath))
{ }

BuildInfo::BuildInfo(const QHash<QString, QString>& properties)
    : m_version(readVersion(properties))
{
    const auto value = [&](const char* key) -> std::optional<QString> {
        const auto it = properties.constFind(QString::fromLatin1(key));
        if (it == properties.constEnd()) {
            return std::nullopt;
        }
        return *it;
    };
    m_buildDate = value("buildDate");
    m_downloadUrl = value("downloadUrl");
    m_contactUrl = value("contactUrl");
    m_supportUrl = value("supportUrl");
    m_changeLogUrl = value("changeLogUrl");
    m_latestReleaseVersionUrl = value("latestReleaseVersionUrl");
    m_twitterUrl = value("twitterUrl");
    m_linkedInUrl = value("linkedInUrl");
    m_baseUrl = value("baseUrl");
    m_donateUrl = value("donateUrl");
    m_appDirAppName = value("appDirAppName");
    m_appDirAppAuthor = value("appDirAppAuthor");
}

} // namespace orvanta::common::buildinfo
