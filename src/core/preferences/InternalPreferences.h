/*
 * Exposes five settings as Qt properties, so they can be read, written and watched by name through
 * the meta-object system as well as by the typed methods. Both ways end in the same setters, so a
 * write that changes nothing stays silent on either path.
 */
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace orvanta::preferences {
// The update-check switch and the version the user chose to ignore, the
// folder last used for the preferences export, the user-and-host text and
// the portable-mode switch.
class InternalPreferences : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString ignoredVersion READ ignoredVersion WRITE setIgnoredVersion NOTIFY ignoredVersionChanged)
    Q_PROPERTY(bool versionCheck READ versionCheck WRITE setVersionCheck NOTIFY versionCheckChanged)
    Q_PROPERTY(QString lastPreferencesExportPath READ lastPreferencesExportPath WRITE setLastPreferencesExportPath
            NOTIFY lastPreferencesExportPathChanged)
    Q_PROPERTY(QString userAndHost READ userAndHost WRITE setUserAndHost NOTIFY userAndHostChanged)
    Q_PROPERTY(bool memoryStickMode READ memoryStickMode WRITE setMemoryStickMode NOTIFY memoryStickModeChanged)

public:
    // The arguments follow the order of the members below. Three of them are texts of the same
    // type, so a swap among those would still compile.
    InternalPreferences(const QString& ignoredVersion, bool versionCheck, const QString& lastPreferencesExportPath,
        const QString& userAndHost, bool memoryStickMode, QObject* parent = nullptr);

    QString ignoredVersion() const { return m_ignoredVersion; }
    bool versionCheck() const { return m_versionCheck; }
    QString lastPreferencesExportPath() const { return m_lastPreferencesExportPath; }
    QString userAndHost() const { return m_userAndHost; }
    bool memoryStickMode() const { return m_memoryStickMode; }

    void setIgnoredVersion(const QString& value);
    void setVersionCheck(bool value);
    void setLastPreferencesExportPath(const QString& value);
    void setUserAndHost(const QString& value);
    void setMemoryStickMode(bool value);

Q_SIGNALS:
    // Each signal follows the assignment, so in a directly connected slot the argument and the
    // getter agree.
    void ignoredVersionChanged(const QString& value);
    void versionCheckChanged(bool value);
    void lastPreferencesExportPathChanged(const QString& value);
    void userAndHostChanged(const QString& value);
    void memoryStickModeChanged(bool value);

private:
    // No lock guards these members, so reads and writes have to stay on one thread.
    QString m_ignoredVersion;
    bool m_versionCheck;
    QString m_lastPreferencesExportPath;
    QString m_userAndHost;
    bool m_memoryStickMode;
};

} // namespace orvanta::preferences
