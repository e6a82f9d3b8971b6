#include "common/desktop/VeDesktop.h"

#include "common/desktop/ClipBoardManager.h"
#include "common/desktop/NativeDesktop.h"
#include "common/exception/IOException.h"
#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "common/preferences/ExternalApplicationsPreferences.h"
#include "common/service/VeDialogService.h"

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>

namespace orvanta::common::desktop {

using localization::Localization;

VeDesktop::VeDesktop(NativeDesktop& nativeDesktop, ClipBoardManager& clipBoardManager, buildinfo::BuildInfo buildInfo)
    : m_nativeDesktop(nativeDesktop)
    , m_clipBoardManager(clipBoardManager)
    , m_buildInfo(std::move(buildInfo))
{ }

bool VeDesktop::openBrowserShowPopup(const QString& address, service::VeDialogService& dialogService)
{
    QString failure;
    if (m_browserOpener) {
        if (m_browserOpener(address))
            return true;
        failure = QStringLiteral("no browser took the address");
    } else {
        try {
            m_nativeDesktop.openFile(address, QString());
            return true;
        } catch (const exception::IOException& e) {
            failure = e.message();
        }
    }
    m_clipBoardManager.setContent(address);
    log()->error("Could not open browser: {}", failure);
    const QString couldNotOpen = Localization::lang(QStringLiteral("Could not open browser."));
    const QString openManually = Localization::lang(QStringLiteral("Please open %0 manually."), address);
    const QString copied = Localization::lang(QStringLiteral("The link has been copied to the clipboard."));
    dialogService.notify(couldNotOpen);
    dialogService.showErrorDialogAndWait(
        couldNotOpen, couldNotOpen + QLatin1Char('\n') + openManually + QLatin1Char('\n') + copied);
    return false;
}

void VeDesktop::openConsole(const std::optional<QString>& folder,
    const preferences::ExternalApplicationsPreferences& preferences, service::VeDialogService& dialogService)
{
    if (!folder)
        return;
    const QString path = QFileInfo(*folder).absoluteFilePath();
    if (!preferences.useCustomTerminal()) {
        m_nativeDesktop.openConsole(path, dialogService);
        return;
    }
    const QString command = preferences.customTerminalCommand().trimmed();
    if (!command.isEmpty()) {
        executeCommand(command, path, dialogService);
        return;
    }
    m_nativeDesktop.openConsole(path, dialogService);
    log()->info("Preference for custom terminal is empty. Using default terminal.");
}

void VeDesktop::openFolderAndSelectFile(const std::optional<QString>& file,
    const preferences::ExternalApplicationsPreferences& preferences, service::VeDialogService& dialogService)
{
    if (!file)
        return;
    if (!preferences.useCustomFileBrowser()) {
        m_nativeDesktop.openFolderAndSelectFile(*file);
        return;
    }
    const QString folder = QFileInfo(QFileInfo(*file).absoluteFilePath()).absolutePath();
    const QString command = preferences.customFileBrowserCommand();
    if (!command.isEmpty()) {
        executeCommand(command, folder, dialogService);
        return;
    }
    log()->info("No custom file browser command defined");
    m_nativeDesktop.openFolderAndSelectFile(*file);
}

void VeDesktop::openLogsFolder(
    const preferences::ExternalApplicationsPreferences& preferences, service::VeDialogService& dialogService)
{
    openFolderAndSelectFile(m_nativeDesktop.getLogDirectory(m_buildInfo), preferences, dialogService);
}

QStringList VeDesktop::commandWords(const QString& commandTemplate, const QString& path)
{
    QStringList words = QProcess::splitCommand(commandTemplate);
    for (QString& word : words)
        word.replace(QStringLiteral("%DIR"), path);
    return words;
}

void VeDesktop::executeCommand(
    const QString& commandTemplate, const QString& path, service::VeDialogService& dialogService)
{
    QString shown = commandTemplate;
    shown.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    shown.replace(QStringLiteral("%DIR"), path);
    log()->info("Executing command \"{}\"...", shown);
    dialogService.notify(Localization::lang(QStringLiteral("Executing command \"%0\"..."), shown));
    try {
        const QStringList words = commandWords(commandTemplate, path);
        if (words.isEmpty())
            throw exception::IOException(QStringLiteral("The command is empty"));
        m_nativeDesktop.launcher().startDetached(words.first(), words.mid(1));
    } catch (const exception::IOException& e) {
        log()->error("Error during command execution: {}", e.message());
        dialogService.notify(
            Localization::lang(QStringLiteral("Error occurred while executing the command \"%0\"."), shown));
    }
}

} // namespace orvanta::common::desktop
