#pragma once

#include "common/binding/ObservableValue.h"

#include <QtCore/QString>

namespace orvanta::common::file {

// The folders and name patterns of the file choosers, filled by the
// preferences from the keys "fileDirectory", "lastFileWorkingDirectory",
// "importFileNamePattern", "importFileDirPattern" and "workingDirectory";
// the preferences write changes back.
class FilePreferences
{
public:
    FilePreferences(QString user, QString mainFileDirectory, QString lastFileWorkingDirectory, QString fileNamePattern,
        QString fileDirectoryPattern, QString workingDirectory)
        : m_user(std::move(user))
        , m_mainFileDirectory(std::move(mainFileDirectory))
        , m_lastFileWorkingDirectory(std::move(lastFileWorkingDirectory))
        , m_fileNamePattern(std::move(fileNamePattern))
        , m_fileDirectoryPattern(std::move(fileDirectoryPattern))
        , m_workingDirectory(std::move(workingDirectory))
    { }

    QString getUser() const { return m_user; }
    binding::ObservableValue<QString>& mainFileDirectoryProperty() { return m_mainFileDirectory; }
    binding::ObservableValue<QString>& lastFileWorkingDirectoryProperty() { return m_lastFileWorkingDirectory; }
    binding::ObservableValue<QString>& fileNamePatternProperty() { return m_fileNamePattern; }
    binding::ObservableValue<QString>& fileDirectoryPatternProperty() { return m_fileDirectoryPattern; }
    binding::ObservableValue<QString>& workingDirectoryProperty() { return m_workingDirectory; }

    QString getLastFileWorkingDirectory() const { return m_lastFileWorkingDirectory.get(); }
    QString getWorkingDirectory() const { return m_workingDirectory.get(); }

private:
    QString m_user;
    binding::ObservableValue<QString> m_mainFileDirectory;
    binding::ObservableValue<QString> m_lastFileWorkingDirectory;
    binding::ObservableValue<QString> m_fileNamePattern;
    binding::ObservableValue<QString> m_fileDirectoryPattern;
    binding::ObservableValue<QString> m_workingDirectory;
};

} // namespace orvanta::common::file
