/*
 * Declares an object that holds six strings and reports each change of one. A new text passes
 * through the limits check into its field and then out through the matching signal, which carries
 * it along. The strings are independent of each other: no setter touches a second field, and no
 * path is tested for existence. The property declarations tie the names together, so renaming a
 * getter, setter or signal means changing its Q_PROPERTY too.
 */
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace orvanta::common::preferences {
// The settings of the file dialogs: the folders they start in and the
// carried file-name patterns.
class FilePreferences : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString user READ user WRITE setUser NOTIFY userChanged)
    Q_PROPERTY(
        QString mainFileDirectory READ mainFileDirectory WRITE setMainFileDirectory NOTIFY mainFileDirectoryChanged)
    Q_PROPERTY(QString lastFileWorkingDirectory READ lastFileWorkingDirectory WRITE setLastFileWorkingDirectory NOTIFY
            lastFileWorkingDirectoryChanged)
    Q_PROPERTY(QString fileNamePattern READ fileNamePattern WRITE setFileNamePattern NOTIFY fileNamePatternChanged)
    Q_PROPERTY(QString fileDirectoryPattern READ fileDirectoryPattern WRITE setFileDirectoryPattern NOTIFY
            fileDirectoryPatternChanged)
    Q_PROPERTY(QString workingDirectory READ workingDirectory WRITE setWorkingDirectory NOTIFY workingDirectoryChanged)

public:
    // All six settings are of type QString, so the compiler does not notice two arguments in the
    // wrong order.
    FilePreferences(const QString& user, const QString& mainFileDirectory, const QString& lastFileWorkingDirectory,
        const QString& fileNamePattern, const QString& fileDirectoryPattern, const QString& workingDirectory,
        QObject* parent = nullptr);

    // Returns a copy, as the other getters do; text kept by a caller does not follow later
    // changes.
    QString user() const { return m_user; }
    QString mainFileDirectory() const { return m_mainFileDirectory; }
    QString lastFileWorkingDirectory() const { return m_lastFileWorkingDirectory; }
    QString fileNamePattern() const { return m_fileNamePattern; }
    QString fileDirectoryPattern() const { return m_fileDirectoryPattern; }
    QString workingDirectory() const { return m_workingDirectory; }

    // Like the other setters, throws std::invalid_argument for text beyond the limits, unless it
    // equals the current value.
    void setUser(const QString& value);
    void setMainFileDirectory(const QString& value);
    void setLastFileWorkingDirectory(const QString& value);
    void setFileNamePattern(const QString& value);
    void setFileDirectoryPattern(const QString& value);
    void setWorkingDirectory(const QString& value);

Q_SIGNALS:
    void userChanged(const QString& value);
    void mainFileDirectoryChanged(const QString& value);
    void lastFileWorkingDirectoryChanged(const QString& value);
    void fileNamePatternChanged(const QString& value);
    void fileDirectoryPatternChanged(const QString& value);
    void workingDirectoryChanged(const QString& value);

private:
    QString m_user;
    QString m_mainFileDirectory;
    QString m_lastFileWorkingDirectory;
    QString m_fileNamePattern;
    QString m_fileDirectoryPattern;
    QString m_workingDirectory;
};

} // namespace orvanta::common::preferences
