#pragma once

#include "common/buildinfo/BuildInfo.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <optional>

namespace orvanta::common::preferences {
class ExternalApplicationsPreferences;
}
namespace orvanta::common::service {
class VeDialogService;
}

namespace orvanta::common::desktop {

class ClipBoardManager;
class NativeDesktop;

// Opens the browser, a terminal, the file manager and the logs folder, with
// the user's own command templates where the preferences ask for them. A
// template is split into program and arguments first (double quotes group a
// word), then "%DIR" is replaced inside the words, so a path with blanks or
// quotes stays one argument; no shell is involved.
class VeDesktop
{
public:
    VeDesktop(NativeDesktop& nativeDesktop, ClipBoardManager& clipBoardManager, buildinfo::BuildInfo buildInfo);

    // True when the browser took the address.
    using BrowserOpener = std::function<bool(const QString& address)>;

    // Hands the address to the browser opener when one is set (the GUI sets
    // the toolkit's, which runs on the calling thread and reports failure),
    // else to the native desktop. When it fails, the address goes to the
    // clipboard and the user is told. True when the browser took it.
    bool openBrowserShowPopup(const QString& address, service::VeDialogService& dialogService);
    void setBrowserOpener(BrowserOpener opener) { m_browserOpener = std::move(opener); }
    const BrowserOpener& browserOpener() const { return m_browserOpener; }
    // IOException of the native desktop reaches the caller.
    void openConsole(const std::optional<QString>& folder,
        const preferences::ExternalApplicationsPreferences& preferences, service::VeDialogService& dialogService);
    void openFolderAndSelectFile(const std::optional<QString>& file,
        const preferences::ExternalApplicationsPreferences& preferences, service::VeDialogService& dialogService);
    void openLogsFolder(
        const preferences::ExternalApplicationsPreferences& preferences, service::VeDialogService& dialogService);

    // The program and arguments of a template for the path.
    static QStringList commandWords(const QString& commandTemplate, const QString& path);

private:
    void executeCommand(const QString& commandTemplate, const QString& path, service::VeDialogService& dialogService);

    NativeDesktop& m_nativeDesktop;
    ClipBoardManager& m_clipBoardManager;
    buildinfo::BuildInfo m_buildInfo;
    BrowserOpener m_browserOpener;
};

} // namespace orvanta::common::desktop
