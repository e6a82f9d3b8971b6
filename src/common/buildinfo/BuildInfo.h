#pragma once

#include "common/buildinfo/Version.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <optional>

namespace orvanta::common::buildinfo {

// What the build stamped into the program, read from the resource
// ":/build.properties" (a missing key leaves its field absent).
class BuildInfo
{
public:
    static const QString OS_NAME;
    static const QString OS_VERSION;
    static const QString OS_ARCH;
    static const QString RUNTIME_VERSION;

    // Throws exception::VeFxException "Could not open properties file from path:
    // /build.properties" when the resource is missing.
    explicit BuildInfo(const QString& resourcePath = QStringLiteral(":/build.properties"));

    const Version& getVersion() const { return m_version; }
    std::optional<QString> getBuildDate() const { return m_buildDate; }
    std::optional<QString> getDownloadUrl() const { return m_downloadUrl; }
    std::optional<QString> getContactUrl() const { return m_contactUrl; }
    std::optional<QString> getSupportUrl() const { return m_supportUrl; }
    std::optional<QString> getChangeLogUrl() const { return m_changeLogUrl; }
    std::optional<QString> getLatestReleaseVersionUrl() const { return m_latestReleaseVersionUrl; }
    std::optional<QString> getTwitterUrl() const { return m_twitterUrl; }
    std::optional<QString> getLinkedInUrl() const { return m_linkedInUrl; }
    std::optional<QString> getBaseUrl() const { return m_baseUrl; }
    std::optional<QString> getDonateUrl() const { return m_donateUrl; }
    std::optional<QString> getAppDirAppName() const { return m_appDirAppName; }
    std::optional<QString> getAppDirAppAuthor() const { return m_appDirAppAuthor; }

    // From properties text already read (the keys of the resource).
    explicit BuildInfo(const QHash<QString, QString>& properties);

private:
    Version m_version;
    std::optional<QString> m_buildDate;
    std::optional<QString> m_downloadUrl;
    std::optional<QString> m_contactUrl;
    std::optional<QString> m_supportUrl;
    std::optional<QString> m_changeLogUrl;
    std::optional<QString> m_latestReleaseVersionUrl;
    std::optional<QString> m_twitterUrl;
    std::optional<QString> m_linkedInUrl;
    std::optional<QString> m_baseUrl;
    std::optional<QString> m_donateUrl;
    std::optional<QString> m_appDirAppName;
    std::optional<QString> m_appDirAppAuthor;
};

} // namespace orvanta::common::buildinfo
