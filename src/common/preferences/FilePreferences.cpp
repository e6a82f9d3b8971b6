/*
 * Stores the six text settings and applies one pattern in every setter: compare, check, assign,
 * then signal. An equal value ends the call before the check, so repeated writes reach no
 * listener. A value that PreferenceLimits refuses ends in an exception, with the field and the
 * listeners untouched.
 */
#include "common/preferences/FilePreferences.h"

#include "common/preferences/PreferenceLimits.h"

namespace orvanta::common::preferences {

// Takes the values as they come: checkValue runs only in the setters, and no signal is sent.
FilePreferences::FilePreferences(const QString& user, const QString& mainFileDirectory,
    const QString& lastFileWorkingDirectory, const QString& fileNamePattern, const QString& fileDirectoryPattern,
    const QString& workingDirectory, QObject* parent)
    : QObject(parent)
    , m_user(user)
    , m_mainFileDirectory(mainFileDirectory)
    , m_lastFileWorkingDirectory(lastFileWorkingDirectory)
    , m_fileNamePattern(fileNamePattern)
    , m_fileDirectoryPattern(fileDirectoryPattern)
    , m_workingDirectory(workingDirectory)
{ }

void FilePreferences::setUser(const QString& value)
{
    // QString compares null and empty text as equal, so setting "" over a null user changes
    // nothing.
    if (m_user == value)
        return;
    PreferenceLimits::checkValue(value);
    m_user = value;
    Q_EMIT userChanged(value);
}

void FilePreferences::setMainFileDirectory(const QString& value)
{
    if (m_mainFileDirectory == value)
        return;
    PreferenceLimits::checkValue(value);
    m_mainFileDirectory = value;
    Q_EMIT mainFileDirectoryChanged(value);
}

void FilePreferences::setLastFileWorkingDirectory(const QString& value)
{
    if (m_lastFileWorkingDirectory == value)
        return;
    PreferenceLimits::checkValue(value);
    m_lastFileWorkingDirectory = value;
    Q_EMIT lastFileWorkingDirectoryChanged(value);
}

void FilePreferences::setFileNamePattern(const QString& value)
{
    if (m_fileNamePattern == value)
        return;
    // Must come before the assignment: text of 8193 characters throws here and the old pattern
    // stays.
    PreferenceLimits::checkValue(value);
    m_fileNamePattern = value;
    Q_EMIT fileNamePatternChanged(value);
}

void FilePreferences::setFileDirectoryPattern(const QString& value)
{
    if (m_fileDirectoryPattern == value)
        return;
    PreferenceLimits::checkValue(value);
    m_fileDirectoryPattern = value;
    Q_EMIT fileDirectoryPatternChanged(value);
}

void FilePreferences::setWorkingDirectory(const QString& value)
{
    if (m_workingDirectory == value)
        return;
    PreferenceLimits::checkValue(value);
    m_workingDirectory = value;
    // Sent after the assignment, so a directly connected slot that calls workingDirectory() gets
    // the new folder.
    Q_EMIT workingDirectoryChanged(value);
}

} // namespace orvanta::common::preferences
