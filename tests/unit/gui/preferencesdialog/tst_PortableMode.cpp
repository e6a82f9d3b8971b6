// Switching portable mode: the decisions for the trust store and the cluster
// definitions, the move of the definitions with their passwords there and
// back, the question that can cancel, and a failed move that leaves the mode
// and every file as they were.

#include "PreferencesFixture.h"
#include "common/desktop/ClipBoardManager.h"
#include "common/desktop/VeDesktop.h"
#include "gui/icon/OrvantaIconView.h"
#include "gui/preferencesdialog/MemoryStickDialogView.h"
#include "gui/preferencesdialog/PreferencesDialogView.h"
#include "gui/preferencesdialog/PreferencesDialogViewModel.h"
#include "gui/theme/ThemeScene.h"
#include "logic/cluster/ClusterConfigService.h"
#include "logic/cluster/PortableModeSwitch.h"
#include "logic/state/OrvantaStateManager.h"
#include "preferences/InternalPreferences.h"
#include "preferences/KafkaPreferences.h"
#include "unit/common/support/LogCapture.h"
#include "unit/gui/support/RecordingDesktop.h"
#include "unit/gui/theme/ThemeCheck.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

using namespace orvanta;
using logic::cluster::ClusterConfigService;
using logic::cluster::FileCopyOrReplace;
using logic::cluster::PortableModeSwitch;

namespace {

// Creates the folders on the way and replaces the content if the file exists, so a second call can
// turn "same" into "other". The file is closed on return, which lets the next line measure or read
// it.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Gives an empty array both for an empty file and for one that cannot be opened, so tests that ask
// whether a file is there use QFile::exists.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One cluster with its JAAS text in plain sight, as it stands before any save has moved it. The
// text must occur nowhere else in the definition, because tests search the raw file for it.
const QByteArray kSecretCluster
    = "{ \"version\" : \"1.0\", \"clusters\" : [ { \"id\" : \"c-1\", \"clusterProperties\" : {\n"
      "  \"name\" : \"secure\", \"bootstrapServers\" : \"b:9093\",\n"
      "  \"security\" : { \"securityType\" : \"SASL_SSL\", \"jaasConfig\" : \"jaas-secret\" } } } ] }";

// The name serves as the id too, and there is no security part, so no secret is involved. It is
// put into the JSON as it is: a quote or backslash in it would break the text.
QByteArray clusterNamed(const char* name)
{
    return QByteArray("{ \"version\" : \"1.0\", \"clusters\" : [ { \"id\" : \"") + name
        + "\", \"clusterProperties\" : { \"name\" : \"" + name + "\", \"bootstrapServers\" : \"b:9092\" } } ] }";
}

QStringList namesOf(const QList<orvanta::model::cluster::ClusterContext>& clusters)
{
    QStringList names;
    for (const auto& cluster : clusters)
        names << cluster.getClusterProperties().getName();
    return names;
}

// The base is complete before `clusters` is built, which is what lets the service take its folders
// from the environment and its Kafka preferences from the store.
struct SwitchFixture : prefstest::Fixture
{
    // The definitions' keyring is the environment's unless one is given.
    explicit SwitchFixture(std::shared_ptr<preferences::Keyring> keyring = nullptr)
        : clusters(QStringLiteral("9.9.9"), environment.environment.binaryDirectory,
            environment.environment.clusterConfigDirectory, &preferences->getKafkaPreferences(),
            keyring ? std::move(keyring) : std::shared_ptr<preferences::Keyring>(environment.keyring))
    {
        // The base has already built a core without a cluster service; this second build puts in
        // the one that exists only now.
        rebuildCore(&clusters);
    }
    // Throughout these tests false stands for the standard place and true for the one beside the
    // executable.
    QString standardClusters() const { return clusters.getConfigFilePath(false); }
    QString portableClusters() const { return clusters.getConfigFilePath(true); }
    // The one saved cluster's JAAS text, read from the mode's place.
    QString jaasIn(bool portable)
    {
        const auto saved = clusters.getSavedClusterConfigs(portable);
        // With any count but one the answer is a marker that carries the count, so that a failed
        // comparison shows it. A cluster without JAAS text gives an empty string.
        if (saved.size() != 1)
            return QStringLiteral("<%1 clusters>").arg(saved.size());
        return saved[0].getClusterProperties().getSecurity().getJaasConfig().value_or(QString());
    }

    ClusterConfigService clusters;
};

} // namespace

class TestPortableMode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Goes through four cases a copy can meet: equal files, differing files, no origin, and origin
    // and destination being one file. Of these, only the differing files need the user's word.
    void decisions()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("a/clusters.yml"));
        const QString b = dir.filePath(QStringLiteral("b/clusters.yml"));
        writeAll(a, "same");
        writeAll(b, "same");
        FileCopyOrReplace identical(a, b, QStringLiteral("d"));
        QVERIFY(!identical.overwriteDecisionRequired);
        QVERIFY(identical.overwriteAllowed);
        // The 5 expected below is the length of "other". Until someone chooses, overwriting is not
        // allowed.
        writeAll(b, "other");
        FileCopyOrReplace differing(a, b, QStringLiteral("d"));
        QVERIFY(differing.overwriteDecisionRequired);
        QVERIFY(!differing.overwriteAllowed);
        QCOMPARE(differing.destinationSize, 5);
        // `b` exists and has content, but with no origin there is nothing to copy over it and so
        // nothing to decide.
        FileCopyOrReplace missing(dir.filePath(QStringLiteral("none/clusters.yml")), b, QStringLiteral("d"));
        QVERIFY(!missing.originExists);
        QVERIFY(!missing.overwriteDecisionRequired);
        FileCopyOrReplace self(a, a, QStringLiteral("d"));
        QVERIFY(!self.overwriteDecisionRequired);
        // By now `b` has 5 bytes, yet 4 is expected: sizes and flags are taken when the object is
        // made and do not follow the file.
        QCOMPARE(identical.toString(),
            QStringLiteral("FileCopyOrReplace(origin=%1, destination=%2, fileName=clusters.yml, fileDescription=d, "
                           "overwriteDecisionRequired=false, originExists=true, destinationExists=true, originSize=4, "
                           "destinationSize=4, overwriteAllowed=true)")
                .arg(a, b));
    }

    void theClusterAndItsPasswordsMoveThereAndBack()
    {
        SwitchFixture f;
        writeAll(f.standardClusters(), kSecretCluster);
        // A save moves the secret into the keyring, out of the file.
        const auto loaded = f.clusters.getSavedClusterConfigs(false);
        f.clusters.updateConfigFileWithClusterContext(false, loaded.at(0), ClusterConfigService::Operation::SAVE);
        QVERIFY(!readAll(f.standardClusters()).contains("jaas-secret"));

        PortableModeSwitch on(
            true, f.environment.environment.binaryDirectory, f.environment.environment.sslDirectory, f.clusters);
        QCOMPARE(on.newLocations(), QStringList { QFileInfo(f.portableClusters()).absolutePath() });
        QString error;
        QVERIFY2(on.execute(&error), qPrintable(error));
        QCOMPARE(f.jaasIn(true), QStringLiteral("jaas-secret"));
        // Beside the executable the secret is in the file, which only its owner reads.
        QVERIFY(readAll(f.portableClusters()).contains("jaas-secret"));
        // Masking with both read bits and comparing with an empty set demands that neither is on.
        QCOMPARE(QFileInfo(f.portableClusters()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
            QFileDevice::Permissions());

        PortableModeSwitch off(
            false, f.environment.environment.binaryDirectory, f.environment.environment.sslDirectory, f.clusters);
        QVERIFY2(off.execute(&error), qPrintable(error));
        QCOMPARE(f.jaasIn(false), QStringLiteral("jaas-secret"));
        QVERIFY(!readAll(f.standardClusters()).contains("jaas-secret"));
    }

    void aDifferingFileIsKeptUnlessChosen()
    {
        SwitchFixture f;
        writeAll(f.standardClusters(), kSecretCluster);
        const QByteArray theirs = "{ \"version\" : \"1.0\", \"clusters\" : [ ] }";
        writeAll(f.portableClusters(), theirs);
        PortableModeSwitch on(
            true, f.environment.environment.binaryDirectory, f.environment.environment.sslDirectory, f.clusters);
        // Entry 1 is the cluster definitions. Both places have a file and the two differ, so a
        // decision is due, and this test leaves it unanswered.
        QVERIFY(on.decisions().at(1).overwriteDecisionRequired);
        QString error;
        // An unanswered decision is no error: the move succeeds and passes over that file.
        QVERIFY(on.execute(&error));
        QCOMPARE(readAll(f.portableClusters()), theirs);
    }

    // A click anywhere on a file's row flips its box once; "Show" reveals the
    // new place through the desktop layer, and a failure there is logged only.
    void theQuestionsRowsAndShowButton()
    {
        SwitchFixture f;
        writeAll(f.standardClusters(), kSecretCluster);
        writeAll(f.portableClusters(), "{ \"version\" : \"1.0\", \"clusters\" : [ ] }");
        PortableModeSwitch modeSwitch(
            true, f.environment.environment.binaryDirectory, f.environment.environment.sslDirectory, f.clusters);
        const common::buildinfo::BuildInfo buildInfo;
        gui::test::RecordingDesktop native(buildInfo);
        struct : common::desktop::ClipBoardManager
        {
            void setContent(const QString&) override { }
        } clipboard;
        common::desktop::VeDesktop desktop(native, clipboard, buildInfo);
        const auto core = logic::injector::CoreServices::builder()
                              .dialogService(&f.dialogs)
                              .preferencesService(f.preferences.get())
                              .veDesktop(&desktop)
                              .build();
        gui::preferencesdialog::MemoryStickDialogView dialog(
            modeSwitch, gui::preferencesdialog::PreferencesServices::from(core));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        auto* row = dialog.findChild<QWidget*>(QStringLiteral("fileRow_clusters.yml"));
        auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("checkbox_clusters.yml"));
        QVERIFY(row && box);
        // Only the cluster definitions were written to both places, so the trust store has nothing
        // to ask about and gets no row.
        QVERIFY(!dialog.findChild<QWidget*>(QStringLiteral("fileRow_ve_truststore.jks")));
        // A reference, not a copy, so that the checks in the loop see what the dialog writes into
        // the switch's own decision.
        const FileCopyOrReplace& decision = modeSwitch.decisions().at(1);
        QVERIFY(decision.overwriteDecisionRequired && !decision.overwriteAllowed);
        // Finds a label by the start of its text, null if there is none, which the loop checks
        // before clicking. The return type is spelled out because QLabel* and nullptr would not
        // deduce to one.
        const auto labelWith = [row](const QString& start) -> QWidget* {
            for (QLabel* label : row->findChildren<QLabel*>()) {
                if (label->text().startsWith(start))
                    return label;
            }
            return nullptr;
        };
        // An empty point means the middle of the target. The last entry clicks the row itself, 5
        // pixels from its left edge at the height of the box.
        const QList<std::pair<QWidget*, QPoint>> clicks {
            { labelWith(QStringLiteral("clusters.yml")), {} },
            { labelWith(QStringLiteral("A YAML configuration file")), {} },
            { labelWith(QStringLiteral("will overwrite")), {} },
            { labelWith(QDir::toNativeSeparators(f.standardClusters())), {} },
            { box, {} },
            { row, QPoint(5, box->geometry().center().y()) },
        };
        // The expected state turns over with each click: on after the first, off after the sixth.
        // A click handled by both a label and its row would flip the box twice and fail here.
        bool checked = false;
        for (const auto& [target, at] : clicks) {
            QVERIFY(target);
            QTest::mouseClick(target, Qt::LeftButton, {}, at.isNull() ? target->rect().center() : at);
            checked = !checked;
            QCOMPARE(box->isChecked(), checked);
            QCOMPARE(decision.overwriteAllowed, checked);
            QCOMPARE(dialog.selectedCount(), checked ? 1 : 0);
        }

        auto* show = dialog.findChild<QPushButton*>(QStringLiteral("showButton"));
        QVERIFY(show);
        show->click();
        QCOMPARE(native.folders, QStringList { QDir(modeSwitch.newLocations().first()).absolutePath() });
        // Capture starts after the click that worked, so it holds the log of the failing one
        // alone.
        tests::LogCapture logs;
        native.failing = true;
        show->click();
        QCOMPARE(logs.count("warning Could not open folder: No terminal here"), 1);
        QVERIFY(f.dialogs.shown.isEmpty());
    }

    // The warning beside the duplicates is the red warning glyph of 25 pixels,
    // lighter on the dark window, never the text colour.
    void theDuplicatesWarningIsRed_data() { colourcheck::addLooks(); }

    void theDuplicatesWarningIsRed()
    {
        QFETCH(QString, look);
        SwitchFixture f;
        writeAll(f.standardClusters(), kSecretCluster);
        writeAll(f.portableClusters(), "{ \"version\" : \"1.0\", \"clusters\" : [ ] }");
        PortableModeSwitch modeSwitch(
            true, f.environment.environment.binaryDirectory, f.environment.environment.sslDirectory, f.clusters);
        gui::theme::ThemeScene scene(qApp);
        scene.setStylesheets(colourcheck::sheetsOf(look));
        {
            // Lives in a block of its own so that it is gone before the application's look is put
            // back.
            gui::preferencesdialog::MemoryStickDialogView dialog(
                modeSwitch, gui::preferencesdialog::PreferencesServices::from(f.core));
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            auto* warning = dialog.findChild<gui::icon::OrvantaIconView*>(QStringLiteral("warningIcon"));
            QVERIFY(warning && warning->isVisible());
            QCOMPARE(warning->glyphConstant(), gui::icon::OrvantaIcons::WARNING);
            QCOMPARE(warning->iconSize(), 25);
            // Taken from the scene, so that one test serves the different looks. The light look is
            // also pinned to a fixed value, so that there the icon and the palette cannot drift
            // together unnoticed.
            const QColor red = scene.palette().value(QStringLiteral("-tw-overwrite-warning"));
            if (look == QLatin1String("light"))
                QCOMPARE(red, QColor(0xeb, 0x0e, 0x0e));
            QCOMPARE(warning->iconColor(), red);
            QVERIFY(colourcheck::pixelsOf(warning->grab().toImage(), red) > 0);
            const QColor text = dialog.palette().color(QPalette::WindowText);
            QCOMPARE(colourcheck::pixelsOf(warning->grab().toImage(), text), 0);
        }
        // The stylesheet and palette belong to the application, not the dialog; left in place they
        // would colour the tests that follow.
        qApp->setStyleSheet(QString());
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    void saveWithTheSwitchMovesAndReloadsTheList()
    {
        SwitchFixture f;
        writeAll(f.standardClusters(), kSecretCluster);
        gui::preferencesdialog::PreferencesDialogView dialog(gui::preferencesdialog::PreferencesServices::from(f.core));
        auto& vm = dialog.getViewModel();
        QVERIFY(vm.memoryStickModeAllowed());
        int asked = 0;
        // Takes the place of the question to the user and answers at once. The counter shows that
        // one save asks once.
        vm.setSwitchConfirmation([&asked](PortableModeSwitch&, const std::function<void(bool)>& answer) {
            ++asked;
            answer(true);
        });
        vm.setMemoryStick(true);
        QCOMPARE(prefstest::save(vm), prefstest::Saved::Stored);
        QCOMPARE(asked, 1);
        QVERIFY(f.preferences->getInternalPreferences().memoryStickMode());
        QCOMPARE(f.state.getAllClusterConfigs().size(), 1);
        QVERIFY(QFile::exists(f.portableClusters()));
        QVERIFY(QFile::exists(
            QDir(f.environment.environment.binaryDirectory).filePath(QStringLiteral("ve_truststore.jks"))));
        QVERIFY(QFile::exists(f.preferences->getPrefsXmlPath()));
        QCOMPARE(f.dialogs.notifications, QStringList { QStringLiteral("Preferences recorded.") });

        vm.setMemoryStick(false);
        QCOMPARE(prefstest::save(vm), prefstest::Saved::Stored);
        QVERIFY(!f.preferences->getInternalPreferences().memoryStickMode());
        QCOMPARE(f.state.getAllClusterConfigs().size(), 1);
        QCOMPARE(f.jaasIn(false), QStringLiteral("jaas-secret"));
    }

    // Save returns at once: while the switch waits for the keyring the
    // dialog is masked and the event loop turns; it closes when the save is done.
    void saveWaitsForTheKeyringOffTheGuiThread()
    {
        // The wrapper passes calls on to a keyring in memory until hold(true). It is given to the
        // cluster service alone; the preferences keep the environment's own.
        auto keyring = std::make_shared<prefstest::HeldKeyring>(std::make_shared<preferences::test::InMemoryKeyring>());
        SwitchFixture f(keyring);
        writeAll(f.standardClusters(), kSecretCluster);
        const auto loaded = f.clusters.getSavedClusterConfigs(false);
        // Has to come before the keyring is held: this call runs on the test's own thread and
        // would wait there.
        f.clusters.updateConfigFileWithClusterContext(false, loaded.at(0), ClusterConfigService::Operation::SAVE);
        QVERIFY(!readAll(f.standardClusters()).contains("jaas-secret"));

        gui::preferencesdialog::PreferencesDialogView dialog(gui::preferencesdialog::PreferencesServices::from(f.core));
        auto& vm = dialog.getViewModel();
        vm.setSwitchConfirmation([](PortableModeSwitch&, const std::function<void(bool)>& answer) { answer(true); });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        vm.setMemoryStick(true);
        keyring->hold(true);
        // The button is clicked instead of calling prefstest::save, which would not return until
        // the save had ended and leave no moment to look at the waiting state.
        dialog.findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
        QVERIFY(vm.storing());
        // One caller is now stopped inside the keyring. It gets there on another thread in its own
        // time, hence the retry.
        QTRY_COMPARE(keyring->waiting(), 1);

        // A timer can fire only if the event loop turns, so this shows that the window stays alive
        // while the caller is still waiting.
        bool fired = false;
        QTimer::singleShot(10, &dialog, [&fired] { fired = true; });
        QTRY_VERIFY(fired);
        QCOMPARE(keyring->waiting(), 1);
        QVERIFY(dialog.isVisible());
        QVERIFY(!f.preferences->getInternalPreferences().memoryStickMode());

        // From here the store runs to its end by itself. The hold has to be shorter than the
        // keyring's bound of 20 seconds, after which callers go on anyway.
        keyring->hold(false);
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(f.preferences->getInternalPreferences().memoryStickMode());
        QCOMPARE(f.jaasIn(true), QStringLiteral("jaas-secret"));
        QCOMPARE(f.state.getAllClusterConfigs().size(), 1);
        QCOMPARE(f.dialogs.notifications, QStringList { QStringLiteral("Preferences recorded.") });
    }

    // An imported portable-mode setting never switches the mode: the list
    // shown, the file a save writes and the portable preferences file stay
    // those of the mode in force.
    void anImportNeverSwitchesTheMode_data()
    {
        // The column is the mode in force; the file imported later says the opposite. With both
        // rows, neither value can pass merely by being the default.
        QTest::addColumn<bool>("portable");
        QTest::newRow("portable, file says not") << true;
        QTest::newRow("not portable, file says portable") << false;
    }
    void anImportNeverSwitchesTheMode()
    {
        QFETCH(bool, portable);
        SwitchFixture f;
        writeAll(f.standardClusters(), clusterNamed("standard"));
        writeAll(f.portableClusters(), clusterNamed("portable"));
        const QString shownName = portable ? QStringLiteral("portable") : QStringLiteral("standard");
        auto& internal = f.preferences->getInternalPreferences();
        internal.setMemoryStickMode(portable);
        QVERIFY(f.preferences->flush());
        QCOMPARE(QFile::exists(f.preferences->getPrefsXmlPath()), portable);
        f.state.getAllClusterConfigs().setAll(f.clusters.getSavedClusterConfigs(internal.memoryStickMode()));

        const QString file = f.environment.path(QStringLiteral("other-mode.xml"));
        {
            // A second store of its own writes the file to import, so the store under test does
            // not see these values before. The file lies in the first environment's folder and so
            // outlasts this one.
            preferences::test::TestEnvironment other;
            preferences::OrvantaPreferences source(other.environment);
            source.putBoolean(preferences::OrvantaPreferences::MEMORY_STICK_MODE, !portable);
            // Travels along as proof that the import took effect: without it, an import that did
            // nothing would pass every check of the mode.
            source.putInt(preferences::OrvantaPreferences::KAFKA_API_TIMEOUT, 20000);
            source.exportPreferences(file);
        }
        gui::preferencesdialog::PreferencesDialogView dialog(gui::preferencesdialog::PreferencesServices::from(f.core));
        auto& vm = dialog.getViewModel();
        int asked = 0;
        vm.setSwitchConfirmation([&asked](PortableModeSwitch&, const std::function<void(bool)>& answer) {
            ++asked;
            answer(true);
        });
        // Answers the import's file chooser; with nothing queued it would get no file.
        f.dialogs.files.enqueue(file);
        QVERIFY(prefstest::importFile(vm));
        QCOMPARE(f.preferences->getInt(preferences::OrvantaPreferences::KAFKA_API_TIMEOUT), 20000);
        QCOMPARE(internal.memoryStickMode(), portable);
        QCOMPARE(vm.memoryStick(), portable);
        QCOMPARE(prefstest::save(vm), prefstest::Saved::Stored);
        QCOMPARE(asked, 0);
        QCOMPARE(internal.memoryStickMode(), portable);
        QCOMPARE(f.preferences->getBoolean(preferences::OrvantaPreferences::MEMORY_STICK_MODE), portable);
        QCOMPARE(QFile::exists(f.preferences->getPrefsXmlPath()), portable);

        // A save of the cluster shown goes to the file the list came from.
        QCOMPARE(namesOf(f.state.getAllClusterConfigs().items()), QStringList { shownName });
        auto shown = f.state.getAllClusterConfigs().at(0);
        shown.getClusterProperties().setBootstrapServers(QStringLiteral("changed:9092"));
        // The place comes from the mode in force, not from the test's own flag: had the import
        // turned it, the change would land in the other file.
        f.clusters.updateConfigFileWithClusterContext(
            internal.memoryStickMode(), shown, ClusterConfigService::Operation::SAVE);
        const auto written = f.clusters.getSavedClusterConfigs(portable);
        QCOMPARE(namesOf(written), QStringList { shownName });
        QCOMPARE(written.at(0).getClusterProperties().getBootstrapServers(), QStringLiteral("changed:9092"));
        // The other mode's file still holds its own cluster alone, so the save did not reach it.
        QCOMPARE(namesOf(f.clusters.getSavedClusterConfigs(!portable)),
            QStringList { portable ? QStringLiteral("standard") : QStringLiteral("portable") });
    }

    // A reset of every setting keeps the mode in force; only the switch changes it.
    void aResetKeepsPortableMode()
    {
        SwitchFixture f;
        writeAll(f.portableClusters(), clusterNamed("portable"));
        auto& internal = f.preferences->getInternalPreferences();
        internal.setMemoryStickMode(true);
        // An ordinary setting beside the mode: the reset must clear this one and spare the other.
        f.preferences->putInt(preferences::OrvantaPreferences::KAFKA_API_TIMEOUT, 20000);
        QVERIFY(f.preferences->flush());
        QVERIFY(QFile::exists(f.preferences->getPrefsXmlPath()));

        gui::preferencesdialog::PreferencesDialogView dialog(gui::preferencesdialog::PreferencesServices::from(f.core));
        auto& vm = dialog.getViewModel();
        QVERIFY(prefstest::resetAll(vm));
        QVERIFY(!f.preferences->getPreferences().contains(preferences::OrvantaPreferences::KAFKA_API_TIMEOUT));
        // The mode is checked in three places: the setting in force, the dialog's own switch and
        // the stored value.
        QVERIFY(internal.memoryStickMode());
        QVERIFY(vm.memoryStick());
        QVERIFY(f.preferences->getBoolean(preferences::OrvantaPreferences::MEMORY_STICK_MODE));
        QVERIFY(f.preferences->flush());
        QVERIFY(QFile::exists(f.preferences->getPrefsXmlPath()));
        QCOMPARE(namesOf(f.clusters.getSavedClusterConfigs(internal.memoryStickMode())), QStringList { "portable" });
    }

    void declinedSwitchStoresNothing()
    {
        SwitchFixture f;
        gui::preferencesdialog::PreferencesDialogView dialog(gui::preferencesdialog::PreferencesServices::from(f.core));
        auto& vm = dialog.getViewModel();
        // No is an answer too: the save ends with its signal, as not stored, and does not run into
        // the time limit.
        vm.setSwitchConfirmation([](PortableModeSwitch&, const std::function<void(bool)>& answer) { answer(false); });
        vm.setMemoryStick(true);
        QCOMPARE(prefstest::save(vm), prefstest::Saved::NotStored);
        QVERIFY(!f.preferences->getInternalPreferences().memoryStickMode());
        QVERIFY(f.dialogs.notifications.isEmpty());
        QVERIFY(!QFile::exists(f.portableClusters()));
    }

    void aFailedMoveRollsBackAndSaysSo()
    {
        SwitchFixture f;
        writeAll(f.standardClusters(), kSecretCluster);
        const QString standardStore
            = QDir(f.environment.environment.sslDirectory).filePath(QStringLiteral("ve_truststore.jks"));
        // A trust store at the standard place gives the copy something to do, so that it can fail.
        writeAll(standardStore, "trust store bytes");
        // The portable trust store's place is taken by a folder: the copy the
        // user chose to make fails.
        QDir(f.environment.environment.binaryDirectory).mkpath(QStringLiteral("ve_truststore.jks"));
        gui::preferencesdialog::PreferencesDialogView dialog(gui::preferencesdialog::PreferencesServices::from(f.core));
        auto& vm = dialog.getViewModel();
        vm.setSwitchConfirmation([](PortableModeSwitch& modeSwitch, const std::function<void(bool)>& answer) {
            // By reference, so that the answers reach the switch itself. Every overwrite is
            // allowed here, which makes sure the blocked copy is tried and not passed over.
            for (FileCopyOrReplace& decision : modeSwitch.decisions())
                decision.overwriteAllowed = true;
            answer(true);
        });
        vm.setMemoryStick(true);
        QCOMPARE(prefstest::save(vm), prefstest::Saved::NotStored);
        QVERIFY(!f.preferences->getInternalPreferences().memoryStickMode());
        // The dialog's switch was set to true before the save and has to fall back with the mode.
        QVERIFY(!vm.memoryStick());
        // Copying the definitions was allowed too, yet none may stay behind when another file
        // fails.
        QVERIFY(!QFile::exists(f.portableClusters()));
        QCOMPARE(f.dialogs.shown.last().kind, QStringLiteral("error"));
        QVERIFY(f.dialogs.shown.last().message.startsWith(
            QStringLiteral("Could not copy file(s); Check logs for more details.")));
        QVERIFY(f.dialogs.notifications.isEmpty());
        QCOMPARE(f.jaasIn(false), QStringLiteral("jaas-secret"));
    }
};

QTEST_MAIN(TestPortableMode)
#include "tst_PortableMode.moc"
