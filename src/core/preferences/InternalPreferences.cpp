/*
 * Applies changes to the internal settings: a setter drops an equal value, passes a new text to
 * OrvantaPreferences::checkValue, stores it and emits its signal. The two switches skip that
 * check, having no text to pass.
 */
#include "preferences/InternalPreferences.h"

#include "preferences/OrvantaPreferences.h"

namespace orvanta::preferences {

// Fills the members directly instead of calling the setters, so the starting values pass no check
// here and emit no signal.
InternalPreferences::InternalPreferences(const QString& ignoredVersion, bool versionCheck,
    const QString& lastPreferencesExportPath, const QString& userAndHost, bool memoryStickMode, QObject* parent)
    : QObject(parent)
    , m_ignoredVersion(ignoredVersion)
    , m_versionCheck(versionCheck)
    , m_lastPreferencesExportPath(lastPreferencesExportPath)
    , m_userAndHost(userAndHost)
    , m_memoryStickMode(memoryStickMode)
{ }

void InternalPreferences::setIgnoredVersion(const QString& value)
{
    if (m_ignoredVersion == value)
        return;
    // Comes before the assignment: if the check throws, the old text remains and listeners hear
    // nothing. The other text setters keep this order.
    OrvantaPreferences::checkValue(value);
    m_ignoredVersion = value;
    Q_EMIT ignoredVersionChanged(value);
}

void InternalPreferences::setVersionCheck(bool value)
{
    if (m_versionCheck == value)
        return;
    m_versionCheck = value;
    Q_EMIT versionCheckChanged(value);
}

void InternalPreferences::setLastPreferencesExportPath(const QString& value)
{
    if (m_lastPreferencesExportPath == value)
        return;
    OrvantaPreferences::checkValue(value);
    m_lastPreferencesExportPath = value;
    Q_EMIT lastPreferencesExportPathChanged(value);
}

void InternalPreferences::setUserAndHost(const QString& value)
{
    if (m_userAndHost == value)
        return;
    OrvantaPreferences::checkValue(value);
    m_userAndHost = value;
    Q_EMIT userAndHostChanged(value);
}

void InternalPreferences::setMemoryStickMode(bool value)
{
    if (m_memoryStickMode == value)
        return;
    m_memoryStickMode = value;
    Q_EMIT memoryStickModeChanged(value);
}

} // namespace orvanta::preferences
