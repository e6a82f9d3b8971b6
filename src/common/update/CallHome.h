#pragma once

#include "common/buildinfo/BuildInfo.h"
#include "common/buildinfo/Version.h"
#include "common/update/CallHomeVersion.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <optional>

namespace orvanta::common::preferences {
class ProxyPreferences;
}
namespace orvanta::common::http {
class URLDownload;
}

namespace orvanta::common::update {

// Asks the update server for the newest release: through the user's proxy
// when one is set, and then once directly when that fails.
class CallHome
{
public:
    CallHome(const buildinfo::BuildInfo& buildInfo, const preferences::ProxyPreferences& proxyPreferences);

    // One version, or VeFxException "Could not connect to update server. [..], [..]".
    QList<buildinfo::Version> getAllAvailableVersions(bool manual);
    // One attempt; on failure a line "[<message>; using: <download>]" is added to errors.
    std::optional<CallHomeVersion> callHomeForVersion(http::URLDownload& download, QStringList& errors);

    // <latestReleaseVersionUrl>?vn=<version>&mn=<manual>, joined as they are.
    // Nothing that identifies the machine or the installation is sent.
    static QString requestAddress(const buildinfo::BuildInfo& buildInfo, bool manual);
    static QString requestAddress(
        const std::optional<QString>& latestReleaseVersionUrl, const buildinfo::Version& version, bool manual);
    // Asks this address in place of the build information's.
    void setLatestReleaseVersionUrl(const QString& address) { m_latestReleaseVersionUrl = address; }

private:
    const buildinfo::BuildInfo& m_buildInfo;
    const preferences::ProxyPreferences& m_proxyPreferences;
    std::optional<QString> m_latestReleaseVersionUrl;
};

} // namespace orvanta::common::update
