#pragma once

#include "common/desktop/NativeDesktop.h"

#include <QtCore/QStringList>
#include <optional>

namespace orvanta::common::desktop {

// The Linux desktop: xdg-user-dir, the x-terminal-emulator alternative (or,
// without it, a terminal on PATH), the file manager of DESKTOP_SESSION and
// xdg-open.
class Linux : public NativeDesktop
{
public:
    using NativeDesktop::NativeDesktop;

    QString getDefaultFileChooserDirectory() override;
    void openConsole(const QString& absolutePath, service::VeDialogService& dialogService) override;
    // Runs in the background on the shared cached pool and never fails to the caller.
    void openFile(const QString& target, const QString& fileType) override;
    void openFolderAndSelectFile(const QString& file) override;

    // The command words of the terminal whose name is given, for the folder.
    static QStringList terminalCommand(const QString& terminalName, const QString& folder);
    // The command words of the file manager of the desktop session (unset: empty optional).
    static QStringList fileManagerCommand(
        const std::optional<QString>& desktopSession, const QString& file, const QString& folder);

    // Without the alternatives link: the command words of the terminal named
    // by TERMINAL or else the first known one found in the folders, for the
    // folder (which is also the working directory); empty when there is none.
    static QStringList terminalOnPath(const QStringList& searchFolders, const QString& folder);

    void setTerminalAlternative(const QString& path) { m_terminalAlternative = path; }
    // The folders searched for a terminal instead of PATH's.
    void setSearchPath(const QStringList& folders) { m_searchPath = folders; }
    // Runs openFile's work on the calling thread (the background job's body).
    void openFileNow(const QString& target);

private:
    QString m_terminalAlternative = QStringLiteral("/etc/alternatives/x-terminal-emulator");
    std::optional<QStringList> m_searchPath;
};

} // namespace orvanta::common::desktop
