/*
 * Runs the desktop layer against recording doubles, so commands that would open terminals, file
 * managers or browsers are captured as program, arguments and working directory instead of being
 * run. A test builds a platform desktop over a FakeLauncher, calls it, then compares what the
 * launcher, the FakeDialogs and the FakeClipboard recorded. Canned program output and a list of
 * programs that must fail steer the desktop into its branches. The tests near the end use real
 * pipes and real processes to check how output is drained. Tests that touch environment variables
 * or the log level put them back, because all of them share one process.
 */
#include "common/buildinfo/BuildInfo.h"
#include "common/desktop/ClipBoardManager.h"
#include "common/desktop/Linux.h"
#include "common/desktop/OS.h"
#include "common/desktop/OSX.h"
#include "common/desktop/StreamGobbler.h"
#include "common/desktop/VeDesktop.h"
#include "common/desktop/Windows.h"
#include "common/exception/IOException.h"
#include "common/preferences/ExternalApplicationsPreferences.h"
#include "common/service/VeDialogService.h"
#include "unit/common/support/LogCapture.h"
#include "unit/common/support/NullDialogService.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

using namespace orvanta::common::desktop;
using orvanta::common::buildinfo::BuildInfo;
using orvanta::common::exception::IOException;
using orvanta::common::preferences::ExternalApplicationsPreferences;
using orvanta::tests::LogCapture;

namespace {

// One recorded startDetached call. The fields follow the order of that method's parameters, which
// the brace initialisation in FakeLauncher relies on.
struct Started
{
    QString program;
    QStringList arguments;
    QString workingDirectory;
    // Kept so that a test can feed lines into it later, as the output of a running program would.
    ProcessLauncher::OutputConsumer output;
};

// Starts nothing. Successful starts are appended in call order, so tests may index started by the
// order of their own calls.
class FakeLauncher : public ProcessLauncher
{
public:
    QList<Started> started;
    QHash<QString, QStringList> output; // program -> lines
    QStringList failing; // programs that cannot be started

    // The check comes before the append, so a start that fails leaves no record and started.size()
    // counts successes only. An empty program name fails as well, without being listed in failing.
    void startDetached(const QString& program, const QStringList& arguments, const QString& workingDirectory,
        OutputConsumer output) override
    {
        if (program.isEmpty() || failing.contains(program))
            throw IOException(QStringLiteral("Cannot run program \"%1\"").arg(program));
        started.append({ program, arguments, workingDirectory, output });
    }
    // The answer depends on the program name alone; arguments and the last parameter are ignored.
    // A program with no entry in output yields an empty list, which stands for a command that
    // printed nothing.
    QStringList runAndReadLines(const QString& program, const QStringList&, int) override
    {
        if (failing.contains(program))
            throw IOException(QStringLiteral("Cannot run program \"%1\"").arg(program));
        return output.value(program);
    }
};

// Keeps messages instead of showing them. All four error overloads write to one list, so a test
// can count errors without knowing which overload was called; those without a title leave the part
// before the bar empty, as in "|text".
class FakeDialogs : public orvanta::tests::NullDialogService
{
public:
    QStringList notifications;
    QStringList errors; // "title|message"

    void notify(const QString& message) override { notifications.append(message); }
    void showErrorDialogAndWait(const QString& message) override { errors.append(QStringLiteral("|") + message); }
    void showErrorDialogAndWait(const QString& title, const QString& message) override
    {
        errors.append(title + "|" + message);
    }
    void showErrorDialogAndWait(const QString& message, std::exception_ptr) override { errors.append("|" + message); }
    void showErrorDialogAndWait(const QString& title, const QString& message, std::exception_ptr) override
    {
        errors.append(title + "|" + message);
    }
};

class FakeClipboard : public ClipBoardManager
{
public:
    QString content;
    void setContent(const QString& text) override { content = text; }
};

// An empty version leaves the property out altogether rather than storing an empty one, which is
// how a test gets a build without a version.
BuildInfo buildInfo(const QString& version = QStringLiteral("0.0.8"))
{
    QHash<QString, QString> properties { { "appDirAppName", "orvanta" }, { "appDirAppAuthor", "com.velmorin" } };
    if (!version.isEmpty())
        properties.insert("version", version);
    return BuildInfo(properties);
}

// Only the custom terminal and custom browser settings vary; the leading three values are fixed.
// Each flag comes directly before its command.
ExternalApplicationsPreferences preferences(
    bool customTerminal, const QString& terminal, bool customBrowser, const QString& browser)
{
    return ExternalApplicationsPreferences("", false, "", customTerminal, terminal, customBrowser, browser);
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. The names and types in QFETCH must match the columns added there. m_dir
// lives for the whole run, so files made by one test are still there in the next; names meant to
// be absent must not be created elsewhere.
class DesktopTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void choosesTheDesktopByOsName()
    {
        auto launcher = std::make_shared<FakeLauncher>();
        // The concrete class is checked through a cast because the factory hands back the general
        // type. "Mac OS X", "Windows 11" and "linux" show that a version suffix and upper or lower
        // case are accepted.
        QVERIFY(dynamic_cast<OSX*>(OS::nativeDesktopFor("Mac OS X", buildInfo(), launcher).get()));
        QVERIFY(dynamic_cast<Windows*>(OS::nativeDesktopFor("Windows 11", buildInfo(), launcher).get()));
        QVERIFY(dynamic_cast<Linux*>(OS::nativeDesktopFor("linux", buildInfo(), launcher).get()));
        try {
            OS::nativeDesktopFor("FreeBSD", buildInfo(), launcher);
            QFAIL("no error");
        } catch (const std::runtime_error& e) {
            // The message carries the name in lower case although "FreeBSD" was passed in, so the
            // name is lowered before it is put into the text.
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Operating freebsd is not supported"));
        }
        // Fails only when both flags are true at once, so it holds on whichever system the tests
        // run.
        QVERIFY(OS::LINUX() != OS::WINDOWS() || !OS::LINUX());
        QCOMPARE(OS::OS_NAME(), OS::OS_NAME().toLower());
    }

    void directories()
    {
        Linux desktop(buildInfo(), std::make_shared<FakeLauncher>());
        QVERIFY(desktop.getUserDataDir().endsWith("/orvanta"));
        QCOMPARE(desktop.getClusterConfigDirectory(), desktop.getUserDataDir() + "/config");
        QCOMPARE(desktop.getSslDirectory(), desktop.getUserDataDir() + "/ssl");
        QVERIFY(desktop.getLogDirectory(buildInfo()).endsWith("orvanta/logs/0.0.8"));
        // Without a version the last folder becomes UNKNOWN, so the log path still has a version
        // level.
        QVERIFY(desktop.getLogDirectory(buildInfo(QString())).endsWith("orvanta/logs/UNKNOWN"));
        QVERIFY(QFileInfo(desktop.getBinaryDirectory()).isDir());
    }

    void hostName()
    {
        Linux desktop(buildInfo(), std::make_shared<FakeLauncher>());
        // Saved first, because the test overwrites both variables for the whole process.
        const QByteArray host = qgetenv("HOSTNAME");
        const QByteArray computer = qgetenv("COMPUTERNAME");
        // Blanks alone must count as no name, so the lookup has to move on to COMPUTERNAME.
        qputenv("HOSTNAME", "   ");
        qputenv("COMPUTERNAME", "from-computername");
        QCOMPARE(desktop.getHostName(), QStringLiteral("from-computername"));
        qunsetenv("COMPUTERNAME");
        // HOSTNAME is still blank and COMPUTERNAME is gone here, so the name has to come from
        // another source. Its value depends on the machine, hence only a check that it is not
        // blank.
        QVERIFY(!desktop.getHostName().trimmed().isEmpty());
        qputenv("HOSTNAME", "from-hostname");
        QCOMPARE(desktop.getHostName(), QStringLiteral("from-hostname"));
        // A null array means the variable was not set, which differs from being set to an empty
        // text, so it is unset again rather than written back.
        host.isNull() ? qunsetenv("HOSTNAME") : qputenv("HOSTNAME", host);
        if (!computer.isNull())
            qputenv("COMPUTERNAME", computer);
    }

    void linuxDocumentsFolder()
    {
        auto launcher = std::make_shared<FakeLauncher>();
        Linux desktop(buildInfo(), launcher);
        const QByteArray saved = qgetenv("XDG_DOCUMENTS_DIR");
        // The variable is taken as it stands, even for a folder that does not exist. A path
        // printed by xdg-user-dir is treated differently: below, "/no/such/folder" leads to the
        // home folder.
        qputenv("XDG_DOCUMENTS_DIR", "/not/checked");
        QCOMPARE(desktop.getDefaultFileChooserDirectory(), QStringLiteral("/not/checked"));
        qunsetenv("XDG_DOCUMENTS_DIR");
        QCOMPARE(desktop.getDefaultFileChooserDirectory(), QDir::homePath()); // no line
        launcher->output["xdg-user-dir"] = QStringList { m_dir.path() };
        QCOMPARE(desktop.getDefaultFileChooserDirectory(), m_dir.path());
        launcher->output["xdg-user-dir"] = QStringList { "/no/such/folder" };
        QCOMPARE(desktop.getDefaultFileChooserDirectory(), QDir::homePath());
        // The canned line is still in place, but failing is looked at first, so this covers a
        // program that cannot be started at all.
        launcher->failing.append("xdg-user-dir");
        QCOMPARE(desktop.getDefaultFileChooserDirectory(), QDir::homePath());
        if (!saved.isNull())
            qputenv("XDG_DOCUMENTS_DIR", saved);
    }

    // The terminal's name is what follows the last slash, less a ".wrapper" ending:
    // "/usr/bin/gnome-terminal.wrapper" gives "gnome-terminal". The name then decides how the
    // folder is passed: as a separate word, joined with "=", or as a bare argument for names
    // without a special form.
    void linuxTerminals_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QStringList>("command");
        const QString folder = "/tmp/a folder";
        QTest::newRow("gnome") << "/usr/bin/gnome-terminal.wrapper"
                               << QStringList { "gnome-terminal", "--working-directory", folder };
        QTest::newRow("xfce4") << "/usr/bin/xfce4-terminal.wrapper"
                               << QStringList { "xfce4-terminal", "--working-directory=" + folder };
        QTest::newRow("konsole") << "/usr/bin/konsole" << QStringList { "konsole", "--workdir", folder };
        QTest::newRow("other") << "/usr/bin/tilix" << QStringList { "tilix", folder };
        QTest::newRow("no slash") << "xterm" << QStringList { "xterm", folder };
    }

    void linuxTerminals()
    {
        QFETCH(QString, link);
        QFETCH(QStringList, command);
        auto launcher = std::make_shared<FakeLauncher>();
        Linux desktop(buildInfo(), launcher);
        const QString alternative = m_dir.filePath("x-terminal-emulator");
        // The temporary QFile closes at the end of the statement and leaves an empty file behind.
        // It need not be a link, since the target comes from the canned readlink output.
        QFile(alternative).open(QIODevice::WriteOnly);
        desktop.setTerminalAlternative(alternative);
        launcher->output["readlink"] = QStringList { link };
        FakeDialogs dialogs;
        desktop.openConsole("/tmp/a folder", dialogs);
        QCOMPARE(launcher->started.size(), 1);
        // Program and arguments are joined into one list so that a single comparison covers both.
        // The blank in "/tmp/a folder" would show up as an extra word if the command were split
        // again.
        QCOMPARE(QStringList { launcher->started[0].program } + launcher->started[0].arguments, command);
        QCOMPARE(launcher->started[0].workingDirectory, QStringLiteral("/tmp/a folder"));
    }

    void linuxTerminalMissingOrUnreadable()
    {
        auto launcher = std::make_shared<FakeLauncher>();
        Linux desktop(buildInfo(), launcher);
        desktop.setTerminalAlternative(m_dir.filePath("missing-alternative"));
        QTemporaryDir nothing;
        // An empty folder as the search path keeps terminals installed on the test machine from
        // being found.
        desktop.setSearchPath({ nothing.path() });
        FakeDialogs dialogs;
        desktop.openConsole("/tmp", dialogs);
        QCOMPARE(dialogs.errors.size(), 1);
        QVERIFY(dialogs.errors[0].contains(
            "Could not detect terminal automatically using '" + m_dir.filePath("missing-alternative") + "'"));
        const QString alternative = m_dir.filePath("present-alternative");
        QFile(alternative).open(QIODevice::WriteOnly);
        desktop.setTerminalAlternative(alternative);
        desktop.openConsole("/tmp", dialogs); // readlink prints nothing: silently nothing
        // Still the one error from the first half, so the second call added none.
        QCOMPARE(dialogs.errors.size(), 1);
        QVERIFY(launcher->started.isEmpty());
    }

    // Notation for the rows: a leading "-" makes the file without execute permission, and "a>b"
    // makes a link a to b.
    void linuxTerminalsOnPath_data()
    {
        QTest::addColumn<QStringList>("programs"); // "link>target" makes a link
        QTest::addColumn<QString>("chosen"); // TERMINAL
        QTest::addColumn<QStringList>("command"); // "@" stands for the folder of programs
        const QString folder = "/tmp/a folder";
        QTest::newRow("gnome's form") << QStringList { "xterm", "gnome-terminal" } << ""
                                      << QStringList { "gnome-terminal", "--working-directory", folder };
        // The expected program is the link's target, konsole, and it gets konsole's own folder
        // option.
        QTest::newRow("a link named for its terminal") << QStringList { "konsole", "x-terminal-emulator>konsole",
            "xterm" } << "" << QStringList { "konsole", "--workdir", folder };
        // A terminal without a known folder option is started by its full path with no arguments;
        // it lands in the folder through the working directory, which the test checks as well.
        QTest::newRow("another terminal opens in the folder")
            << QStringList { "xterm" } << "" << QStringList { "@/xterm" };
        QTest::newRow("TERMINAL first") << QStringList { "gnome-terminal", "kitty" } << "kitty"
                                        << QStringList { "@/kitty" };
        // A TERMINAL that names nothing on the path is passed over without an error, and the
        // search goes on with the terminals that are there.
        QTest::newRow("TERMINAL not found") << QStringList { "xfce4-terminal" } << "nosuchterm"
                                            << QStringList { "xfce4-terminal", "--working-directory=" + folder };
        QTest::newRow("not executable") << QStringList { "-xterm" } << "" << QStringList {};
    }

    // Without the alternatives link a terminal on PATH opens; without one
    // there, the error names the link.
    void linuxTerminalsOnPath()
    {
        QFETCH(QStringList, programs);
        QFETCH(QString, chosen);
        QFETCH(QStringList, command);
        QTemporaryDir bin;
        for (const QString& program : programs) {
            if (program.contains('>')) {
                const QStringList parts = program.split('>');
                QVERIFY(QFile::link(bin.filePath(parts[1]), bin.filePath(parts[0])));
                continue;
            }
            QFile file(bin.filePath(program.startsWith('-') ? program.mid(1) : program));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\n");
            if (!program.startsWith('-'))
                file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        }
        // The rows are built before the temporary folder exists, so its path can only be put in
        // here.
        for (QString& word : command)
            word.replace('@', bin.path());
        const QByteArray saved = qgetenv("TERMINAL");
        qputenv("TERMINAL", chosen.toUtf8());
        auto launcher = std::make_shared<FakeLauncher>();
        Linux desktop(buildInfo(), launcher);
        desktop.setTerminalAlternative(m_dir.filePath("missing-alternative"));
        // The first folder does not exist, so the search must get past it to reach the programs.
        desktop.setSearchPath({ m_dir.filePath("no-such-folder"), bin.path() });
        FakeDialogs dialogs;
        desktop.openConsole("/tmp/a folder", dialogs);
        // Put back before the checks, since a failing check returns from the test at once.
        qputenv("TERMINAL", saved);
        // An empty command marks a row where nothing may start and one error must be shown.
        if (command.isEmpty()) {
            QVERIFY(launcher->started.isEmpty());
            QCOMPARE(dialogs.errors.size(), 1);
            return;
        }
        QVERIFY(dialogs.errors.isEmpty());
        QCOMPARE(launcher->started.size(), 1);
        QCOMPARE(QStringList { launcher->started[0].program } + launcher->started[0].arguments, command);
        QCOMPARE(launcher->started[0].workingDirectory, QStringLiteral("/tmp/a folder"));
    }

    void linuxFileManagers_data()
    {
        QTest::addColumn<QString>("session"); // "-": unset
        QTest::addColumn<QStringList>("command");
        const QString file = "/home/u/my file.txt";
        const QString folder = "/home/u";
        QTest::newRow("gnome") << "gnome" << QStringList { "nautilus", "--select", file };
        // "Plasma" with a capital and "kde-plasma" with a prefix both lead to dolphin, so the
        // match cannot be an exact comparison with one spelling.
        QTest::newRow("plasma") << "Plasma" << QStringList { "dolphin", "--select", file };
        QTest::newRow("kde") << "kde-plasma" << QStringList { "dolphin", "--select", file };
        QTest::newRow("mate") << "mate" << QStringList { "caja", "--select", file };
        QTest::newRow("cinnamon") << "cinnamon" << QStringList { "nemo", file };
        QTest::newRow("xfce") << "xfce" << QStringList { "thunar", file };
        // Sessions without a file manager of their own get the folder rather than the file,
        // because xdg-open would open the file itself instead of showing where it is.
        QTest::newRow("ubuntu") << "ubuntu" << QStringList { "xdg-open", folder };
        QTest::newRow("unset") << "-" << QStringList { "xdg-open", folder };
    }

    void linuxFileManagers()
    {
        QFETCH(QString, session);
        QFETCH(QStringList, command);
        // The column holds plain strings, so "-" stands in for a missing value and is turned into
        // nullopt here.
        const std::optional<QString> value = session == "-" ? std::nullopt : std::optional<QString>(session);
        QCOMPARE(Linux::fileManagerCommand(value, "/home/u/my file.txt", "/home/u"), command);
    }

    void linuxOpenFileFallsBackToXdgOpen()
    {
        auto launcher = std::make_shared<FakeLauncher>();
        Linux desktop(buildInfo(), launcher);
        QStringList opened;
        // Replaces the real opener and reports success, so an existing file is handled without the
        // launcher.
        desktop.setDesktopOpener([&](const QString& file) {
            opened.append(file);
            return true;
        });
        const QString file = m_dir.filePath("a file.txt");
        QFile(file).open(QIODevice::WriteOnly);
        desktop.openFileNow(file);
        QCOMPARE(opened, QStringList { file });
        desktop.openFileNow("https://example.org/a b");
        // The count covers both calls: one start in total means that the local file did not go
        // through xdg-open as well.
        QCOMPARE(launcher->started.size(), 1);
        QCOMPARE(launcher->started[0].program, QStringLiteral("xdg-open"));
        QCOMPARE(launcher->started[0].arguments, QStringList { "https://example.org/a b" });
        LogCapture logs;
        launcher->failing.append("xdg-open");
        desktop.openFileNow("https://example.org"); // logged, not thrown
        QCOMPARE(logs.count("Native open operation not successful"), 1);
    }

    void customCommandsKeepPathsWhole_data()
    {
        QTest::addColumn<QString>("commandTemplate");
        QTest::addColumn<QStringList>("words");
        // The path holds both blanks and quotes. Quotes written in the template are dropped, while
        // those inside the path must survive, so the path has to go in after the template is
        // split.
        const QString path = "/tmp/my \"odd\" folder";
        QTest::newRow("blanks collapse") << "  xterm   -e  bash " << QStringList { "xterm", "-e", "bash" };
        QTest::newRow("path with blanks is one word") << "nautilus %DIR" << QStringList { "nautilus", path };
        QTest::newRow("quoted placeholder") << "nautilus \"%DIR\"" << QStringList { "nautilus", path };
        QTest::newRow("placeholder inside a word") << "xfce4-terminal --working-directory=%DIR"
                                                   << QStringList { "xfce4-terminal", "--working-directory=" + path };
        QTest::newRow("leading blank") << " thunar %DIR" << QStringList { "thunar", path };
    }

    void customCommandsKeepPathsWhole()
    {
        QFETCH(QString, commandTemplate);
        QFETCH(QStringList, words);
        // The path must stay the same as the one the rows were built with.
        QCOMPARE(VeDesktop::commandWords(commandTemplate, "/tmp/my \"odd\" folder"), words);
    }

    void desktopServiceUsesCustomCommands()
    {
        auto launcher = std::make_shared<FakeLauncher>();
        Linux native(buildInfo(), launcher);
        FakeClipboard clipboard;
        VeDesktop desktop(native, clipboard, buildInfo());
        FakeDialogs dialogs;

        // The template has no %DIR, so the folder does not appear among the arguments. The
        // notification shows the words joined again with single blanks, not the template as typed.
        const auto terminal = preferences(true, "  xterm   -e  bash ", false, "");
        desktop.openConsole(QStringLiteral("/tmp/some folder"), terminal, dialogs);
        QCOMPARE(launcher->started.last().program, QStringLiteral("xterm"));
        QCOMPARE(launcher->started.last().arguments, QStringList({ "-e", "bash" }));
        QCOMPARE(dialogs.notifications.last(), QStringLiteral("Executing command \"xterm -e bash\"..."));

        // %DIR is the folder of the file for the file manager
        const auto browser = preferences(false, "", true, "thunar %DIR");
        desktop.openFolderAndSelectFile(QStringLiteral("/tmp/some folder/file.txt"), browser, dialogs);
        QCOMPARE(launcher->started.last().arguments, QStringList { "/tmp/some folder" });

        // a command that cannot start: the error notification, nothing thrown
        launcher->failing.append("missing-program");
        const auto failing = preferences(true, "missing-program %DIR", false, "");
        desktop.openConsole(QStringLiteral("/tmp"), failing, dialogs);
        QCOMPARE(dialogs.notifications.last(),
            QStringLiteral("Error occurred while executing the command \"missing-program /tmp\"."));
        // Blanks alone still count as a custom command and end in the error notification, unlike
        // the empty text further down, which falls back to the native file manager.
        const auto blanks = preferences(false, "", true, "   ");
        desktop.openFolderAndSelectFile(QStringLiteral("/tmp/x"), blanks, dialogs);
        QVERIFY(dialogs.notifications.last().startsWith("Error occurred while executing the command"));

        // absent paths: nothing at all
        const int before = launcher->started.size() + dialogs.notifications.size();
        desktop.openConsole(std::nullopt, terminal, dialogs);
        desktop.openFolderAndSelectFile(std::nullopt, browser, dialogs);
        QCOMPARE(launcher->started.size() + dialogs.notifications.size(), before);

        // an empty custom file manager: the native one, with a log line
        LogCapture logs;
        const auto empty = preferences(false, "", true, "");
        desktop.openFolderAndSelectFile(QStringLiteral("/tmp/x/y.txt"), empty, dialogs);
        QCOMPARE(logs.count("No custom file browser command defined"), 1);
        // Only a non-empty name is asked for, since the native file manager differs from one
        // desktop session to another.
        QCOMPARE(launcher->started.last().program.isEmpty(), false);
    }

    void browserFailureCopiesTheAddress()
    {
        auto launcher = std::make_shared<FakeLauncher>();
        // The macOS desktop opens addresses by starting /usr/bin/open, so listing that program as
        // failing is enough to make the browser fail.
        OSX native(buildInfo(), launcher);
        launcher->failing.append("/usr/bin/open");
        FakeClipboard clipboard;
        VeDesktop desktop(native, clipboard, buildInfo());
        FakeDialogs dialogs;
        desktop.openBrowserShowPopup("https://example.org/help", dialogs);
        QCOMPARE(clipboard.content, QStringLiteral("https://example.org/help"));
        QCOMPARE(dialogs.notifications, QStringList { "Could not open browser." });
        QCOMPARE(dialogs.errors.size(), 1);
        // FakeDialogs joins title and message with a bar. Neither text contains one, so the split
        // gives the title first and the message second.
        const QStringList parts = dialogs.errors[0].split("|");
        QCOMPARE(parts[0], QStringLiteral("Could not open browser."));
        QCOMPARE(parts[1].split("\n"),
            QStringList({ "Could not open browser.", "Please open https://example.org/help manually.",
                "The link has been copied to the clipboard." }));
    }

    void otherPlatformsCommands()
    {
        // Both desktops share one launcher, so the indexes below follow the order of the four
        // calls: two for macOS, then two for Windows.
        auto launcher = std::make_shared<FakeLauncher>();
        FakeDialogs dialogs;
        OSX mac(buildInfo(), launcher);
        mac.openConsole("/a b", dialogs);
        mac.openFolderAndSelectFile("/a b/c");
        Windows windows(buildInfo(), launcher);
        windows.openConsole("C:/a b", dialogs);
        windows.openFile("C:/a \"b\".txt", "");
        QCOMPARE(launcher->started[0].arguments, QStringList({ "-a", "Terminal", "/a b" }));
        QCOMPARE(launcher->started[1].arguments, QStringList({ "-R", "/a b/c" }));
        QCOMPARE(launcher->started[2].program, QStringLiteral("cmd.exe"));
        // The folder reaches cmd.exe as its working directory, so the blank in it needs no
        // quoting.
        QCOMPARE(launcher->started[2].workingDirectory, QStringLiteral("C:/a b"));
        // A name with blanks and quotes must still arrive as one argument.
        QCOMPARE(launcher->started[3].arguments.size(), 1);
    }

    // The terminal and the file manager are started with their output going
    // to the desktop's log at debug level.
    void linuxStartedProgramsOutputIsLogged()
    {
        auto launcher = std::make_shared<FakeLauncher>();
        Linux desktop(buildInfo(), launcher);
        const QString alternative = m_dir.filePath("x-terminal-emulator");
        QFile(alternative).open(QIODevice::WriteOnly);
        desktop.setTerminalAlternative(alternative);
        launcher->output["readlink"] = QStringList { "/usr/bin/tilix" };
        FakeDialogs dialogs;
        desktop.openConsole("/tmp", dialogs);
        desktop.openFolderAndSelectFile("/tmp/a file");
        QCOMPARE(launcher->started.size(), 2);
        // The lines are written at debug level and would be dropped at info, so the level is
        // lowered before they are fed in and set back to info for the tests that follow.
        orvanta::common::logging::setLevel(spdlog::level::debug);
        LogCapture logs;
        for (const Started& start : launcher->started) {
            // Stops the test with the program's name if no consumer was passed, before the next
            // line would call an empty one.
            QVERIFY2(start.output, qPrintable(start.program));
            start.output(start.program + QStringLiteral(": a line"));
        }
        orvanta::common::logging::setLevel(spdlog::level::info);
        QCOMPARE(logs.count("debug tilix: a line\n"), 1);
        QCOMPARE(logs.count("debug xdg-open: a line\n"), 1);
    }

    // Draining a stream: lines in order without their breaks (a last line
    // without one included), in UTF-8.
    void streamGobblerLines_data()
    {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("nothing") << QByteArray() << QStringList {};
        QTest::newRow("lines") << QByteArray("one\ntwo\n") << QStringList { "one", "two" };
        // A carriage return goes together with its line feed, and the bare line feed in the middle
        // yields an empty line instead of being skipped: three lines in all.
        QTest::newRow("crlf and empty") << QByteArray("a\r\n\nb\r\n") << QStringList { "a", "", "b" };
        QTest::newRow("no last break") << QByteArray("a\ntail") << QStringList { "a", "tail" };
        // The two letters after "gr" take two bytes each, so six bytes must become four
        // characters.
        QTest::newRow("utf-8") << QByteArray("gr\xc3\xbc\xc3\x9f\n")
                               << QStringList { QStringLiteral("gr\u00fc\u00df") };
        // A long line must come out whole, however many reads it takes to collect it.
        QTest::newRow("long") << QByteArray(10000, 'x') + "\n" << QStringList { QString(10000, u'x') };
    }

    void streamGobblerLines()
    {
        QFETCH(QByteArray, written);
        QFETCH(QStringList, lines);
        int ends[2];
        QCOMPARE(::pipe(ends), 0);
        // Everything is written before reading begins, so a row must fit into the pipe's buffer or
        // this call would block.
        QCOMPARE(::write(ends[1], written.constData(), size_t(written.size())), ssize_t(written.size()));
        ::close(ends[1]);
        QStringList got;
        StreamGobbler(ends[0], [&got](const QString& line) { got.append(line); }).run();
        QCOMPARE(got, lines);
    }

    // A read that fails ends the draining with the error in the log; a
    // quiet stream ends when its stop check says so.
    void streamGobblerFailureAndStop()
    {
        LogCapture logs;
        // A folder can be opened for reading, but reading from it as a file fails, which gives a
        // dependable read error.
        const int folder = ::open(qPrintable(m_dir.path()), O_RDONLY);
        QVERIFY(folder >= 0);
        StreamGobbler(folder, [](const QString&) { QFAIL("no line"); }).run();
        QCOMPARE(logs.count("error Error when reading process stream from external application: "), 1);

        int ends[2];
        QCOMPARE(::pipe(ends), 0);
        QCOMPARE(::write(ends[1], "partial", 7), ssize_t(7));
        int asked = 0;
        QStringList got;
        // The write end stays open during run(), so no end of stream can finish it; only the check
        // can, by answering true the second time it is asked. The text left without a line break
        // is still handed over.
        StreamGobbler(
            ends[0], [&got](const QString& line) { got.append(line); }, [&asked] { return ++asked == 2; })
            .run();
        ::close(ends[1]);
        QCOMPARE(asked, 2);
        QCOMPARE(got, QStringList { "partial" });
    }

    // A program started with an output consumer: both of its streams reach
    // it, it runs in the folder given, and a missing program fails to start.
    void launcherDrainsTheOutput()
    {
        QProcessLauncher launcher;
        // The consumer may be called from other threads, so adding a line and copying the list
        // both take the lock.
        std::mutex mutex;
        QStringList lines;
        const auto collect = [&](const QString& line) {
            std::lock_guard lock(mutex);
            lines.append(line);
        };
        const auto collected = [&] {
            std::lock_guard lock(mutex);
            return lines;
        };
        launcher.startDetached("sh", { "-c", "echo to out; echo to err >&2; pwd" }, m_dir.path(), collect);
        // The output arrives some time after the start, so the count is polled for up to 20
        // seconds.
        QTRY_COMPARE_WITH_TIMEOUT(collected().size(), 3, 20000);
        QStringList sorted = collected();
        // Nothing fixes the order between the two streams, so both lists are sorted before they
        // are compared.
        sorted.sort();
        // The temporary folder may be reached through a link, while pwd reports the real location,
        // hence the canonical path.
        QStringList expected { "to out", "to err", QDir(m_dir.path()).canonicalPath() };
        expected.sort();
        QCOMPARE(sorted, expected);
        // The failure comes out of the call itself as an IOException, the same type FakeLauncher
        // throws for its failing programs.
        QVERIFY_THROWS_EXCEPTION(IOException, launcher.startDetached("no-such-program-here", {}, QString(), collect));
    }
};

// Runs with a core application and no window system, which is why the clipboard and the dialogs
// are doubles.
QTEST_GUILESS_MAIN(DesktopTest)
#include "tst_Desktop.moc"
