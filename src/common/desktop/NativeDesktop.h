#pragma once

#include "common/buildinfo/BuildInfo.h"
#include "common/desktop/ProcessLauncher.h"

#include <QtCore/QString>
#include <functional>
#include <memory>

namespace orvanta::common::service {
class VeDialogService;
}

namespace orvanta::common::desktop {

// Everything that differs between macOS, Windows and Linux: the per-user
// application directories, the executable's directory, the host name, the
// default folder of file choosers and the three desktop actions. Programs are
// started with argument vectors through the ProcessLauncher. The desktop
// actions throw exception::IOException when the program cannot be started.
class NativeDesktop
{
public:
    NativeDesktop(buildinfo::BuildInfo buildInfo, std::shared_ptr<ProcessLauncher> launcher);
    virtual ~NativeDesktop() = default;

    // Below the per-user data directory (Linux ~/.local/share, macOS
    // ~/Library/Application Support, Windows %LOCALAPPDATA%\<author>):
    // "<app>", "<app>/config", "<app>/ssl" and "<app>/logs/<version>". Nothing is created.
    QString getUserDataDir() const;
    QString getClusterConfigDirectory() const;
    QString getSslDirectory() const;
    QString getLogDirectory(const buildinfo::BuildInfo& buildInfo) const;
    // The directory that holds the running executable.
    QString getBinaryDirectory() const;
    QString getUserDirectory() const;
    // HOSTNAME, else COMPUTERNAME (when not blank), else the resolver's name, else "localhost".
    QString getHostName() const;

    virtual QString getDefaultFileChooserDirectory();
    virtual void openConsole(const QString& absolutePath, service::VeDialogService& dialogService) = 0;
    virtual void openFile(const QString& target, const QString& fileType) = 0;
    virtual void openFolderAndSelectFile(const QString& file) = 0;

    // The GUI start may hand in the toolkit's desktop integration (opening a
    // local file with its default application); without it Linux uses xdg-open.
    void setDesktopOpener(std::function<bool(const QString& file)> opener) { m_desktopOpener = std::move(opener); }

    const buildinfo::BuildInfo& buildInfo() const { return m_buildInfo; }
    ProcessLauncher& launcher() const { return *m_launcher; }

protected:
    QString dataDirectory(const QString& component) const;
    std::function<bool(const QString&)> m_desktopOpener;

private:
    buildinfo::BuildInfo m_buildInfo;
    std::shared_ptr<ProcessLauncher> m_launcher;
};

} // namespace orvanta::common::desktop
