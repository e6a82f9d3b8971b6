/*
 * Holds the settings for e-mail, citation, terminal and file browser commands and announces their
 * changes. Each setter ignores an equal value, then stores the new one and emits its signal with
 * it. Text values also pass through PreferenceLimits before they are stored. The on/off switches
 * and their commands are independent here: setting one does not touch the other.
 */
#include "common/preferences/ExternalApplicationsPreferences.h"

#include "common/preferences/PreferenceLimits.h"

namespace orvanta::common::preferences {

// Initial values are stored as given, with no limit check and no signal.
ExternalApplicationsPreferences::ExternalApplicationsPreferences(const QString& eMailSubject,
    bool shouldAutoOpenEmailAttachmentsFolder, const QString& citeCommand, bool useCustomTerminal,
    const QString& customTerminalCommand, bool useCustomFileBrowser, const QString& customFileBrowserCommand,
    QObject* parent)
    : QObject(parent)
    , m_eMailSubject(eMailSubject)
    , m_shouldAutoOpenEmailAttachmentsFolder(shouldAutoOpenEmailAttachmentsFolder)
    , m_citeCommand(citeCommand)
    , m_useCustomTerminal(useCustomTerminal)
    , m_customTerminalCommand(customTerminalCommand)
    , m_useCustomFileBrowser(useCustomFileBrowser)
    , m_customFileBrowserCommand(customFileBrowserCommand)
{ }

void ExternalApplicationsPreferences::setEMailSubject(const QString& value)
{
    // QString treats null and empty as equal, so replacing one with the other counts as no change.
    if (m_eMailSubject == value)
        return;
    // Checked before the assignment, so if the check throws, the old value stays and no signal
    // goes out.
    PreferenceLimits::checkValue(value);
    m_eMailSubject = value;
    Q_EMIT eMailSubjectChanged(value);
}

void ExternalApplicationsPreferences::setShouldAutoOpenEmailAttachmentsFolder(bool value)
{
    if (m_shouldAutoOpenEmailAttachmentsFolder == value)
        return;
    m_shouldAutoOpenEmailAttachmentsFolder = value;
    Q_EMIT shouldAutoOpenEmailAttachmentsFolderChanged(value);
}

void ExternalApplicationsPreferences::setCiteCommand(const QString& value)
{
    if (m_citeCommand == value)
        return;
    PreferenceLimits::checkValue(value);
    m_citeCommand = value;
    Q_EMIT citeCommandChanged(value);
}

void ExternalApplicationsPreferences::setUseCustomTerminal(bool value)
{
    if (m_useCustomTerminal == value)
        return;
    // Stored before the signal, so a slot that sets the same value again returns at the comparison
    // instead of looping.
    m_useCustomTerminal = value;
    Q_EMIT useCustomTerminalChanged(value);
}

void ExternalApplicationsPreferences::setCustomTerminalCommand(const QString& value)
{
    if (m_customTerminalCommand == value)
        return;
    PreferenceLimits::checkValue(value);
    m_customTerminalCommand = value;
    Q_EMIT customTerminalCommandChanged(value);
}

void ExternalApplicationsPreferences::setUseCustomFileBrowser(bool value)
{
    if (m_useCustomFileBrowser == value)
        return;
    m_useCustomFileBrowser = value;
    Q_EMIT useCustomFileBrowserChanged(value);
}

void ExternalApplicationsPreferences::setCustomFileBrowserCommand(const QString& value)
{
    // An unchanged command is not checked again; the limits apply only to a value that differs.
    if (m_customFileBrowserCommand == value)
        return;
    PreferenceLimits::checkValue(value);
    m_customFileBrowserCommand = value;
    Q_EMIT customFileBrowserCommandChanged(value);
}

} // namespace orvanta::common::preferences
