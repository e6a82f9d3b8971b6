#include "common/update/CallHome.h"

#include "common/exception/VeFxException.h"
#include "common/http/OkHttpUtils.h"
#include "common/json/VeSerializationUtils.h"
#include "common/logging/Logger.h"
#include "common/preferences/ProxyPreferences.h"
#include "common/update/RelaxedURLDownload.h"

#include <memory>
#include <vector>

namespace orvanta::common::update {

using exception::VeFxException;

namespace {

QString localizedMessage(const std::exception& e)
{
    if (const auto* fx = dynamic_cast<const VeFxException*>(&e))
        return fx->getLocalizedMessage();
    if (const auto* caused = dynamic_cast<const exception::CausedException*>(&e))
        return caused->message();
    return QString::fromUtf8(e.what());
}

} // namespace

CallHome::CallHome(const buildinfo::BuildInfo& buildInfo, const preferences::ProxyPreferences& proxyPreferences)
    : m_buildInfo(buildInfo)
    , m_proxyPreferences(proxyPreferences)
{ }

QString CallHome::requestAddress(const buildinfo::BuildInfo& buildInfo, bool manual)
{
    return requestAddress(buildInfo.getLatestReleaseVersionUrl(), buildInfo.getVersion(), manual);
}

QString CallHome::requestAddress(
    const std::optional<QString>& latestReleaseVersionUrl, const buildinfo::Version& runningVersion, bool manual)
{
    const QString version = runningVersion.getFullVersion();
    return latestReleaseVersionUrl.value_or(QStringLiteral("null")) + QStringLiteral("?vn=")
        + (version.isNull() ? QStringLiteral("null") : version) + QStringLiteral("&mn=")
        + (manual ? QStringLiteral("true") : QStringLiteral("false"));
}

QList<buildinfo::Version> CallHome::getAllAvailableVersions(bool manual)
{
    const QString address = requestAddress(
        m_latestReleaseVersionUrl ? m_latestReleaseVersionUrl : m_buildInfo.getLatestReleaseVersionUrl(),
        m_buildInfo.getVersion(), manual);
    std::vector<std::unique_ptr<http::URLDownload>> downloads;
    try {
        if (m_proxyPreferences.useProxy()) {
            bool ok = false;
            const int port = m_proxyPreferences.port().trimmed().toInt(&ok);
            if (!ok)
                throw VeFxException(QStringLiteral("For input string: \"%1\"").arg(m_proxyPreferences.port()));
            std::optional<http::ProxyAuthenticator> authenticator;
            if (m_proxyPreferences.useAuthentication())
                authenticator = http::OkHttpUtils::getProxyAuthenticator(
                    m_proxyPreferences.username(), m_proxyPreferences.password());
            downloads.push_back(std::make_unique<RelaxedURLDownload>(
                address, http::OkHttpUtils::getHttpProxy(m_proxyPreferences.hostname(), port), authenticator));
        }
        downloads.push_back(std::make_unique<RelaxedURLDownload>(address, std::nullopt, std::nullopt));
    } catch (const VeFxException&) {
        throw;
    } catch (...) {
        throw VeFxException(std::current_exception());
    }

    QStringList errors;
    for (const auto& download : downloads) {
        if (const std::optional<CallHomeVersion> answer = callHomeForVersion(*download, errors)) {
            log()->info("Latest version name/version: {} / {}", answer->name(), answer->version());
            return { buildinfo::Version::parse(answer->version()) };
        }
    }
    throw VeFxException(QStringLiteral("Could not connect to update server. ") + errors.join(QStringLiteral(", ")));
}

std::optional<CallHomeVersion> CallHome::callHomeForVersion(http::URLDownload& download, QStringList& errors)
{
    log()->warn("Determining latest version with: {}", download.toString());
    try {
        return json::VeSerializationUtils::fromJsonString<CallHomeVersion>(download.asString());
    } catch (const std::exception& e) {
        errors.append(QStringLiteral("[%1; using: %2]").arg(localizedMessage(e), download.toString()));
        log()->warn("Error getting latest version: {}", e.what());
        log()->warn("Could not determine latest version");
        return std::nullopt;
    }
}

} // namespace orvanta::common::update
