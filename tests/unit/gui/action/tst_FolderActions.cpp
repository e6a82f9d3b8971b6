/*
 * Checks the actions that open a console or a folder for the configuration file and the logs.
 * Before a test, init() builds real preferences, cluster configuration and desktop services over a
 * recording native desktop, and bundles them in CoreServices. The actions get that bundle; the
 * tests run them and read the recorded paths, dialog messages and log lines. cleanup() takes the
 * services down in the reverse order, because they refer to each other.
 */
#include "common/buildinfo/BuildInfo.h"
#include "common/desktop/ClipBoardManager.h"
#include "common/desktop/VeDesktop.h"
#include "gui/action/OpenConsoleConfigPathAction.h"
#include "gui/action/OpenFolderConfigPathAction.h"
#include "gui/action/OpenLogsFolderAction.h"
#include "logic/cluster/ClusterConfigService.h"
#include "logic/injector/CoreServices.h"
#include "preferences/InternalPreferences.h"
#include "preferences/OrvantaPreferences.h"
#include "unit/common/support/LogCapture.h"
#include "unit/common/support/NullDialogService.h"
#include "unit/core/preferences/PreferencesTestSupport.h"
#include "unit/gui/support/RecordingDesktop.h"

#include <QtCore/QDir>
#include <QtTest/QTest>

using namespace orvanta;

namespace {

// VeDesktop takes a clipboard by reference; these tests do not look at it, so the content is
// dropped.
struct NoClipboard : common::desktop::ClipBoardManager
{
    void setContent(const QString&) override { }
};

// Keeps the error messages instead of opening a modal dialog, which would block the test until
// someone closed it.
struct RecordingDialogs : tests::NullDialogService
{
    void showErrorDialogAndWait(const QString& message, std::exception_ptr) override { errors << message; }
    QStringList errors;
};

} // namespace

class tst_FolderActions : public QObject
{
    Q_OBJECT

private:
    preferences::test::TestEnvironment m_env;
    common::buildinfo::BuildInfo m_buildInfo;
    std::unique_ptr<preferences::OrvantaPreferences> m_preferences;
    std::unique_ptr<logic::cluster::ClusterConfigService> m_clusters;
    std::unique_ptr<gui::test::RecordingDesktop> m_native;
    NoClipboard m_clipboard;
    std::unique_ptr<common::desktop::VeDesktop> m_desktop;
    RecordingDialogs m_dialogs;
    // Holds plain pointers to the members above, so it is filled after them and released before
    // them.
    std::unique_ptr<logic::injector::CoreServices> m_core;

private Q_SLOTS:
    void init()
    {
        m_preferences = std::make_unique<preferences::OrvantaPreferences>(m_env.environment);
        m_clusters = logic::cluster::ClusterConfigService::forPreferences(*m_preferences, QStringLiteral("1.0.0"));
        m_native = std::make_unique<gui::test::RecordingDesktop>(m_buildInfo);
        m_desktop = std::make_unique<common::desktop::VeDesktop>(*m_native, m_clipboard, m_buildInfo);
        // The dialogs object lives as long as the test class, so messages from an earlier test
        // have to be cleared by hand; the recording desktop is simply made anew.
        m_dialogs.errors.clear();
        m_core = std::make_unique<logic::injector::CoreServices>(logic::injector::CoreServices::builder()
                                                                     .preferencesService(m_preferences.get())
                                                                     .clusterConfigService(m_clusters.get())
                                                                     .veDesktop(m_desktop.get())
                                                                     .dialogService(&m_dialogs)
                                                                     .buildInfo(&m_buildInfo)
                                                                     .build());
    }

    void cleanup()
    {
        // The bundle goes first, then the desktop before the native desktop it refers to, and the
        // cluster service before the preferences it was made from.
        m_core.reset();
        m_desktop.reset();
        m_native.reset();
        m_clusters.reset();
        m_preferences.reset();
    }

    void theConfigFileFollowsPortableMode()
    {
        gui::action::OpenConsoleConfigPathAction console(*m_core);
        gui::action::OpenFolderConfigPathAction folder(*m_core);
        QVERIFY(console.isExecutable());

        console.execute();
        folder.execute();
        const QString userFile = m_clusters->getConfigFilePath(false);
        // A console needs a directory to start in, so it gets the file's parent, while the folder
        // action passes on the path of the file itself.
        QCOMPARE(m_native->consoles, QStringList { QFileInfo(userFile).absolutePath() });
        QCOMPARE(m_native->folders, QStringList { userFile });

        // The same two action objects are used again, so they must look up the mode in execute()
        // and not keep the path from their construction.
        m_preferences->getInternalPreferences().setMemoryStickMode(true);
        console.execute();
        folder.execute();
        const QString portableFile = m_clusters->getConfigFilePath(true);
        // With equal paths the two checks below would pass even if the mode were ignored.
        QVERIFY(portableFile != userFile);
        QCOMPARE(m_native->consoles.last(), QFileInfo(portableFile).absolutePath());
        QCOMPARE(m_native->folders.last(), portableFile);
    }

    void aDesktopFailureIsLoggedAndShown()
    {
        tests::LogCapture logs;
        // From here on the native desktop fails, and the actions must catch that: an exception
        // leaving execute() would end the test.
        m_native->failing = true;
        gui::action::OpenConsoleConfigPathAction console(*m_core);
        gui::action::OpenLogsFolderAction logsFolder(*m_core);
        console.execute();
        logsFolder.execute();
        QCOMPARE(logs.count("error Could not open console"), 1);
        QCOMPARE(logs.count("error Could not open logs folder"), 1);
        QCOMPARE(m_dialogs.errors, (QStringList { "Could not open console", "Could not open logs folder" }));
        // A failure does not disable the action, so the user can try again.
        QVERIFY(console.isExecutable());
    }
};

QTEST_MAIN(tst_FolderActions)
#include "tst_FolderActions.moc"
