#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace orvanta::common::buildinfo {

// A version number parsed from its text, ordered by major, minor and patch.
class Version
{
public:
    // "(?<major>\d+)(\.(?<minor>\d+))?(\.(?<patch>\d+))?.*", searched in the text.
    static const QString VERSION_PATTERN;
    static const Version& UNKNOWN_VERSION();
    // The release-notes base address; getChangelogUrl() appends "M.m.p".
    static const QString CHANGELOG_BASE_URL;

    // Never fails: absent, empty, "UNKNOWN", "${version}" and unparsable texts
    // give UNKNOWN_VERSION (the last two with a warning).
    static Version parse(const QString& text);

    bool isNewerThan(const Version& other) const;
    // The newest offered version that is newer than this one, the first of equals.
    std::optional<Version> shouldBeUpdatedTo(const QList<Version>& offered) const;
    QString getChangelogUrl() const;

    QString getFullVersion() const { return m_fullVersion; }
    int major() const { return m_major; }
    int minor() const { return m_minor; }
    int patch() const { return m_patch; }
    QString toString() const { return m_fullVersion; }

    // The developer-mode flag (switch "VE_DEV_MODE"), set again whenever a Version is made.
    static bool isDevMode();

    bool operator==(const Version& other) const { return m_fullVersion == other.m_fullVersion; }

private:
    Version(QString fullVersion, int major, int minor, int patch);

    QString m_fullVersion;
    int m_major;
    int m_minor;
    int m_patch;
};

inline size_t qHash(const Version& version, size_t seed = 0)
{
    return ::qHash(version.getFullVersion(), seed);
}

} // namespace orvanta::common::buildinfo
