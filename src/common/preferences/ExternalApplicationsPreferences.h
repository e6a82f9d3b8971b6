/*
 * Keeps seven values in memory and gives each one the same four parts: a Qt property, a getter, a
 * setter and a change signal. The getters read the fields directly, while the property system
 * reaches the same getters and setters by name through the code that moc generates. Listeners
 * connect to the signals to follow a change and need no polling. The class declares nothing that
 * starts a program; code that does so has to read the switches and commands itself.
 */
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace orvanta::common::preferences {
// The custom commands of the desktop actions: the console and the file
// browser (with "%DIR" for the folder), and three carried settings.
class ExternalApplicationsPreferences : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString eMailSubject READ eMailSubject WRITE setEMailSubject NOTIFY eMailSubjectChanged)
    Q_PROPERTY(bool shouldAutoOpenEmailAttachmentsFolder READ shouldAutoOpenEmailAttachmentsFolder WRITE
            setShouldAutoOpenEmailAttachmentsFolder NOTIFY shouldAutoOpenEmailAttachmentsFolderChanged)
    Q_PROPERTY(QString citeCommand READ citeCommand WRITE setCiteCommand NOTIFY citeCommandChanged)
    Q_PROPERTY(bool useCustomTerminal READ useCustomTerminal WRITE setUseCustomTerminal NOTIFY useCustomTerminalChanged)
    Q_PROPERTY(QString customTerminalCommand READ customTerminalCommand WRITE setCustomTerminalCommand NOTIFY
            customTerminalCommandChanged)
    Q_PROPERTY(bool useCustomFileBrowser READ useCustomFileBrowser WRITE setUseCustomFileBrowser NOTIFY
            useCustomFileBrowserChanged)
    Q_PROPERTY(QString customFileBrowserCommand READ customFileBrowserCommand WRITE setCustomFileBrowserCommand NOTIFY
            customFileBrowserCommandChanged)

public:
    // With a parent, Qt deletes this object together with that parent, so a smart pointer must not
    // still own it at that point.
    ExternalApplicationsPreferences(const QString& eMailSubject, bool shouldAutoOpenEmailAttachmentsFolder,
        const QString& citeCommand, bool useCustomTerminal, const QString& customTerminalCommand,
        bool useCustomFileBrowser, const QString& customFileBrowserCommand, QObject* parent = nullptr);

    QString eMailSubject() const { return m_eMailSubject; }
    bool shouldAutoOpenEmailAttachmentsFolder() const { return m_shouldAutoOpenEmailAttachmentsFolder; }
    QString citeCommand() const { return m_citeCommand; }
    // The switch does not affect the command: customTerminalCommand() returns the stored text even
    // while this is false, so a caller has to test this first. The file browser pair behaves the
    // same way.
    bool useCustomTerminal() const { return m_useCustomTerminal; }
    QString customTerminalCommand() const { return m_customTerminalCommand; }
    bool useCustomFileBrowser() const { return m_useCustomFileBrowser; }
    QString customFileBrowserCommand() const { return m_customFileBrowserCommand; }

    void setEMailSubject(const QString& value);
    void setShouldAutoOpenEmailAttachmentsFolder(bool value);
    void setCiteCommand(const QString& value);
    void setUseCustomTerminal(bool value);
    void setCustomTerminalCommand(const QString& value);
    void setUseCustomFileBrowser(bool value);
    void setCustomFileBrowserCommand(const QString& value);

Q_SIGNALS:
    void eMailSubjectChanged(const QString& value);
    void shouldAutoOpenEmailAttachmentsFolderChanged(bool value);
    void citeCommandChanged(const QString& value);
    void useCustomTerminalChanged(bool value);
    void customTerminalCommandChanged(const QString& value);
    void useCustomFileBrowserChanged(bool value);
    void customFileBrowserCommandChanged(const QString& value);

private:
    QString m_eMailSubject;
    // The three flags have no default initialiser, so a constructor that leaves one out gives it
    // an indeterminate value.
    bool m_shouldAutoOpenEmailAttachmentsFolder;
    QString m_citeCommand;
    bool m_useCustomTerminal;
    QString m_customTerminalCommand;
    bool m_useCustomFileBrowser;
    QString m_customFileBrowserCommand;
};

} // namespace orvanta::common::preferences
