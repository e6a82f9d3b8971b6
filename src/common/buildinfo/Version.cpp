#include "common/buildinfo/Version.h"

#include "common/logging/Logger.h"
#include "common/util/VePropertyUtil.h"

#include <QtCore/QRegularExpression>
#include <atomic>

namespace orvanta::common::buildinfo {

namespace {
std::atomic<bool> g_devMode { false };
} // namespace

const QString Version::VERSION_PATTERN = QStringLiteral("(?<major>\\d+)(\\.(?<minor>\\d+))?(\\.(?<patch>\\d+))?.*");
const QString Version::CHANGELOG_BASE_URL = QStringLiteral("https://orvanta.velmorin.com/changelog/");

Version::Version(QString fullVersion, int major, int minor, int patch)
    : m_fullVersion(std::move(fullVersion))
    , m_major(major)
    , m_minor(minor)
    , m_patch(patch)
{
    g_devMode.store(util::VePropertyUtil::checkProperty(
        QStringLiteral("VE_DEV_MODE"), QStringLiteral("true"), QStringLiteral("false")));
}

const Version& Version::UNKNOWN_VERSION()
{
    static const Version unknown(QStringLiteral("UNKNOWN"), -1, -1, -1);
    return unknown;
}

bool Version::isDevMode()
{
    return g_devMode.load();
}

Version Version::parse(const QString& text)
{
    if (text.isEmpty() || text == QStringLiteral("UNKNOWN") || text == QStringLiteral("${version}")) {
        return UNKNOWN_VERSION();
    }
    static const QRegularExpression pattern(VERSION_PATTERN, QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        log()->warn("Version could not be recognized by the pattern");
        return UNKNOWN_VERSION();
    }
    const auto number = [&](const char* group, bool& ok) {
        const QString digits = match.captured(QString::fromLatin1(group));
        if (digits.isEmpty()) {
            ok = true;
            return 0;
        }
        return digits.toInt(&ok);
    };
    bool ok1 = false;
    bool ok2 = false;
    bool ok3 = false;
    const int major = number("major", ok1);
    const int minor = number("minor", ok2);
    const int patch = number("patch", ok3);
    if (!ok1 || !ok2 || !ok3) {
        log()->warn("Invalid version string used: {} For input string out of range", text);
        return UNKNOWN_VERSION();
    }
    return Version(text, major, minor, patch);
}

bool Version::isNewerThan(const Version& other) const
{
    if (this == &other || *this == other) {
        return false;
    }
    if (m_fullVersion == QStringLiteral("UNKNOWN") || other.m_fullVersion == QStringLiteral("UNKNOWN")) {
        return false;
    }
    if (m_major != other.m_major) {
        return m_major > other.m_major;
    }
    if (m_minor != other.m_minor) {
        return m_minor > other.m_minor;
    }
    return m_patch > other.m_patch;
}

std::optional<Version> Version::shouldBeUpdatedTo(const QList<Version>& offered) const
{
    std::optional<Version> best;
    for (const Version& candidate : offered) {
        if (candidate.isNewerThan(*this) && (!best || candidate.isNewerThan(*best))) {
            best = candidate;
        }
    }
    return best;
}

QString Version::getChangelogUrl() const
{
    return CHANGELOG_BASE_URL + QString::number(m_major) + QLatin1Char('.') + QString::number(m_minor)
        + QLatin1Char('.') + QString::number(m_patch);
}

} // namespace orvanta::common::buildinfo
