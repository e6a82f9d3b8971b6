/*
 * Opens files, folders and terminals on a Linux desktop by choosing a command line and starting it
 * through the launcher. The choosing is kept apart from the starting: terminalCommand(),
 * terminalOnPath() and fileManagerCommand() only build a list whose first item is the program and
 * the rest its arguments. The open methods gather the environment, call these and start the
 * result. Opening a file goes through the shared cached pool, while the other methods work on the
 * calling thread.
 */
#include "common/desktop/Linux.h"

#include "common/concurrent/VeExecutorService.h"
#include "common/exception/IOException.h"
#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "common/service/VeDialogService.h"

#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

namespace orvanta::common::desktop {

namespace {

// What a started terminal or file manager writes goes to the debug log.
void logOutputLine(const QString& line)
{
    // The line is passed as an argument, not as the format, so braces in a program's output are
    // not taken for placeholders.
    log()->debug("{}", line);
}

} // namespace

QString Linux::getDefaultFileChooserDirectory()
{
    const QString fromEnvironment = qEnvironmentVariable("XDG_DOCUMENTS_DIR");
    // A variable that is set wins as it stands, with no check that the folder exists. Only the
    // answer of xdg-user-dir is checked below, and an empty answer, a missing folder or a failed
    // start each fall back to the user directory.
    if (qEnvironmentVariableIsSet("XDG_DOCUMENTS_DIR"))
        return fromEnvironment;
    try {
        const QStringList lines
            = launcher().runAndReadLines(QStringLiteral("xdg-user-dir"), { QStringLiteral("DOCUMENTS") });
        if (lines.isEmpty()) {
            log()->error("xdg-user-dir returned nothing");
            return getUserDirectory();
        }
        const QString path = lines.first();
        if (QFileInfo::exists(path)) {
            log()->debug("Got documents path {}", path);
            return path;
        }
        log()->error("xdg-user-dir returned non-existant directory {}", path);
        return getUserDirectory();
    } catch (const exception::IOException& e) {
        log()->error("Error while executing xdg-user-dir: {}", e.message());
        return getUserDirectory();
    }
}

// Matches on part of the name, so a wrapper counts as its terminal: "xfce4-terminal.wrapper" with
// /tmp gives xfce4-terminal and the single argument --working-directory=/tmp. The other two known
// terminals take option and folder as separate arguments. An unknown terminal gets the folder as
// its only argument.
QStringList Linux::terminalCommand(const QString& terminalName, const QString& folder)
{
    if (terminalName.contains(QLatin1String("gnome")))
        return { QStringLiteral("gnome-terminal"), QStringLiteral("--working-directory"), folder };
    if (terminalName.contains(QLatin1String("xfce4")))
        return { QStringLiteral("xfce4-terminal"), QStringLiteral("--working-directory=") + folder };
    if (terminalName.contains(QLatin1String("konsole")))
        return { QStringLiteral("konsole"), QStringLiteral("--workdir"), folder };
    return { terminalName, folder };
}

QStringList Linux::terminalOnPath(const QStringList& searchFolders, const QString& folder)
{
    // The user's own choice first, then the desktops' terminals, then the others.
    QStringList names;
    const QString chosen = qEnvironmentVariable("TERMINAL").trimmed();
    // A TERMINAL that is unset or only blanks adds no candidate.
    if (!chosen.isEmpty())
        names << chosen;
    names << QStringList { QStringLiteral("x-terminal-emulator"), QStringLiteral("gnome-terminal"),
        QStringLiteral("konsole"), QStringLiteral("xfce4-terminal"), QStringLiteral("mate-terminal"),
        QStringLiteral("tilix"), QStringLiteral("terminator"), QStringLiteral("lxterminal"),
        QStringLiteral("qterminal"), QStringLiteral("alacritty"), QStringLiteral("kitty"), QStringLiteral("foot"),
        QStringLiteral("wezterm"), QStringLiteral("xterm") };
    // Qt searches PATH when it is given no folders.
    if (searchFolders.isEmpty())
        return {};
    for (const QString& name : names) {
        const QString found = QStandardPaths::findExecutable(name, searchFolders);
        if (found.isEmpty())
            continue;
        // A link such as x-terminal-emulator names the terminal it leads to.
        const QString target = QFileInfo(found).canonicalFilePath();
        // The canonical path is empty when it cannot be resolved; the name that was found is used
        // then.
        const QString targetName = QFileInfo(target.isEmpty() ? found : target).fileName();
        // If x-terminal-emulator leads to gnome-terminal.wrapper, "gnome" matches and the
        // gnome-terminal command comes back. The names are tested here first because
        // terminalCommand() would pass the folder as an argument to a terminal it does not know.
        for (const char* known : { "gnome", "xfce4", "konsole" }) {
            if (targetName.contains(QLatin1String(known)))
                return terminalCommand(targetName, folder);
        }
        // Any other terminal opens its shell in the working directory.
        return { found };
    }
    return {};
}

void Linux::openConsole(const QString& absolutePath, service::VeDialogService& dialogService)
{
    // A configured terminal that does not exist means automatic detection, and the error dialog
    // appears only when that finds nothing.
    if (!QFileInfo::exists(m_terminalAlternative)) {
        // A set m_searchPath takes the place of PATH. Empty parts are skipped, so "/usr/bin::/bin"
        // gives two folders.
        const QStringList folders
            = m_searchPath.value_or(qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts));
        const QStringList command = terminalOnPath(folders, absolutePath);
        if (!command.isEmpty()) {
            log()->debug("Opening terminal using {}", command.join(QLatin1Char(' ')));
            // The folder is also the working directory, which is all that a terminal started
            // without arguments has to go by.
            launcher().startDetached(command.first(), command.mid(1), absolutePath, logOutputLine);
            return;
        }
        dialogService.showErrorDialogAndWait(localization::Localization::lang(
            QStringLiteral("Could not detect terminal automatically using '%0'. Please define a custom terminal in the "
                           "preferences."),
            m_terminalAlternative));
        return;
    }
    // The configured path is read as a link, and the name of its target decides which options to
    // use.
    const QStringList lines = launcher().runAndReadLines(QStringLiteral("readlink"), { m_terminalAlternative });
    if (lines.isEmpty() || lines.first().isEmpty())
        return;
    const QString line = lines.first();
    // "/usr/bin/konsole" gives "konsole". Without a slash lastIndexOf is -1, so the cut starts at
    // 0 and keeps the whole text.
    const QString name = line.mid(line.lastIndexOf(QLatin1Char('/')) + 1);
    const QStringList command = terminalCommand(name, absolutePath);
    log()->debug("Opening terminal using {}", command.join(QLatin1Char(' ')));
    launcher().startDetached(command.first(), command.mid(1), absolutePath, logOutputLine);
}

void Linux::openFile(const QString& target, const QString&)
{
    // Runs on a pool thread so that a slow opener does not hold up the caller. The job captures
    // this, so the object has to outlive it.
    concurrent::VeExecutorService::instance().getExecutorService().execute([this, target] { openFileNow(target); });
}

void Linux::openFileNow(const QString& target)
{
    try {
        const QFileInfo file(target);
        // The opener is optional and is tried only for existing files. When it is missing or
        // answers false, or the target is not a local file, xdg-open gets the target unchanged.
        if (file.exists() && m_desktopOpener && m_desktopOpener(file.absoluteFilePath())) {
            log()->debug("Open file in default application with Desktop integration");
            return;
        }
        log()->debug("Fail back to xdg-open");
        launcher().startDetached(QStringLiteral("xdg-open"), { target });
    } catch (const exception::IOException& e) {
        log()->warn("Native open operation not successful: {}", e.message());
    }
}

// Picks the file manager by a part of the session name, in lower case: "plasmawayland" leads to
// dolphin. An unset or unknown session gets xdg-open with the folder, because given the file it
// would open the file itself; the folder then opens with nothing selected.
QStringList Linux::fileManagerCommand(
    const std::optional<QString>& desktopSession, const QString& file, const QString& folder)
{
    if (!desktopSession)
        return { QStringLiteral("xdg-open"), folder };
    const QString session = desktopSession->toLower();
    if (session.contains(QLatin1String("gnome")))
        return { QStringLiteral("nautilus"), QStringLiteral("--select"), file };
    if (session.contains(QLatin1String("kde")) || session.contains(QLatin1String("plasma")))
        return { QStringLiteral("dolphin"), QStringLiteral("--select"), file };
    if (session.contains(QLatin1String("mate")))
        return { QStringLiteral("caja"), QStringLiteral("--select"), file };
    if (session.contains(QLatin1String("cinnamon")))
        return { QStringLiteral("nemo"), file };
    if (session.contains(QLatin1String("xfce")))
        return { QStringLiteral("thunar"), file };
    return { QStringLiteral("xdg-open"), folder };
}

void Linux::openFolderAndSelectFile(const QString& file)
{
    const QFileInfo info(file);
    std::optional<QString> session;
    if (qEnvironmentVariableIsSet("DESKTOP_SESSION"))
        session = qEnvironmentVariable("DESKTOP_SESSION");
    // Both paths are made absolute: for "docs/a.pdf" under /home/user the file is
    // /home/user/docs/a.pdf and the folder /home/user/docs.
    const QStringList command = fileManagerCommand(session, info.absoluteFilePath(), info.absolutePath());
    log()->debug("Opening folder and selecting file using {}", command.join(QLatin1Char(' ')));
    launcher().startDetached(command.first(), command.mid(1), QString(), logOutputLine);
}

} // namespace orvanta::common::desktop
