// Portable mode through the preferences dialog with a cluster defined: on and
// back again, the cluster and its password are found after each switch, and
// a Cancel in the question switches nothing. Then the settings are exported,
// reset and imported again through the dialog's buttons.

#include "e2e/support/AppHarness.h"
#include "gui/app/OrvantaGUI.h"
#include "gui/preferencesdialog/KafkaTab.h"
#include "gui/preferencesdialog/MemoryStickDialogView.h"
#include "gui/preferencesdialog/PreferencesDialogView.h"
#include "gui/preferencesdialog/PreferencesDialogViewModel.h"
#include "gui/shell/OrvantaDialogService.h"
#include "logic/cluster/ClusterConfigService.h"
#include "logic/injector/ServiceInjector.h"
#include "logic/state/OrvantaStateManager.h"
#include "preferences/InternalPreferences.h"
#include "preferences/KafkaPreferences.h"
#include "preferences/OrvantaPreferences.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <functional>

using namespace orvanta;
using gui::preferencesdialog::MemoryStickDialogView;
using gui::preferencesdialog::PreferencesDialogView;
using orvanta::tests::e2e::AppHarness;
using preferences::OrvantaPreferences;

namespace {

// JSON is also valid YAML, so this text can serve as the content of clusters.yml. The password
// stands in it in plain text, which gives the first save something to move into the keyring. The
// port is never contacted by a test step: the tests define the cluster but do not connect it.
const QByteArray kCluster = "{ \"version\" : \"1.0\", \"clusters\" : [ { \"id\" : \"c-1\", \"clusterProperties\" : {\n"
                            "  \"name\" : \"secured\", \"bootstrapServers\" : \"localhost:1\",\n"
                            "  \"security\" : { \"securityType\" : \"SASL_PLAINTEXT\", \"saslMechanism\" : \"PLAIN\",\n"
                            "    \"jaasConfig\" : \"org.apache.kafka.common.security.plain.PlainLoginModule required "
                            "username=\\\"u\\\" password=\\\"portable-secret\\\";\" } } } ] }";

// An unreadable file gives a marker and not an empty text, so that a failure message shows the
// difference.
QByteArray fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QString shownJaas()
{
    const auto clusters = AppHarness::store().getAllClusterConfigs().items();
    // With no cluster or several, the count is returned in place of the login text, for example
    // "<2 clusters>". The callers look for the password in the result, so a lost or doubled
    // cluster fails the same check.
    if (clusters.size() != 1)
        return QStringLiteral("<%1 clusters>").arg(clusters.size());
    return clusters[0].getClusterProperties().getSecurity().getJaasConfig().value_or(QString());
}

} // namespace

// The two tests share one running application and depend on their order, which Qt Test takes from
// the declarations. The first starts it and switches portable mode on and off again; the second
// carries on in the standard mode that leaves and stops it. Both work inside the dialog through
// inPreferencesDialog, and prepare the answer to a further dialog before the click that opens it.
class TestPortableModeSwitch : public QObject
{
    Q_OBJECT

private:
    void answerFileChooser(const QString& path)
    {
        bool ran = false;
        // The chooser opens after this function has returned, and onNextDialog is given a bare
        // pointer. The flag therefore lives on the heap, and m_flags keeps it alive.
        auto flag = std::make_shared<bool>(false);
        m_app.onNextDialog<QFileDialog>(
            [path](QFileDialog& chooser) {
                chooser.selectFile(path);
                // For the export the file does not exist yet, so the path is also put into the
                // name field of Qt's own chooser, from which accept() takes it.
                if (auto* name = chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    name->setText(path);
                // accept() is protected in QFileDialog but public in QDialog, hence the cast. The
                // call is virtual, so the chooser's own version still runs.
                static_cast<QDialog&>(chooser).accept();
            },
            flag.get());
        Q_UNUSED(ran);
        m_flags.append(flag);
    }

    bool inPreferencesDialog(const std::function<void(PreferencesDialogView&)>& steps)
    {
        // The entry is found by its visible text. With several matches the last one is used, and
        // with none the pointer stays null.
        QAction* entry = nullptr;
        for (QAction* action : m_app.mainWindow()->findChildren<QAction*>()) {
            if (action->text() == QStringLiteral("Preferences"))
                entry = action;
        }
        return m_app.inDialogOf<PreferencesDialogView>(entry, steps);
    }

    // Flips the toggle and saves; the question is answered with the button,
    // and the save is waited for.
    bool switchMode(const QString& answer, bool* dialogStayedOpen = nullptr)
    {
        bool asked = false;
        // The dialog's steps run first and "&& asked" is read after them, so the result is true
        // only if the question really came up. It does not tell whether the mode changed.
        return inPreferencesDialog([&](PreferencesDialogView& view) {
            m_app.onNextDialog<MemoryStickDialogView>(
                [answer](MemoryStickDialogView& question) {
                    QTest::mouseClick(question.findChild<QPushButton*>(answer), Qt::LeftButton);
                },
                &asked);
            // A successful save closes the dialog and may destroy it. The guard then turns null,
            // where the reference would dangle.
            QPointer<PreferencesDialogView> guard(&view);
            QTest::mouseClick(view.findChild<QToolButton*>(QStringLiteral("memoryStickMode")), Qt::LeftButton);
            QTest::mouseClick(view.findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
            // storing() is also false before a save has begun, so the wait asks for the question
            // first. A dialog that is gone counts as finished.
            AppHarness::waitFor([&asked, guard] { return asked && (!guard || !guard->getViewModel().storing()); },
                std::chrono::seconds(60));
            if (dialogStayedOpen)
                *dialogStayedOpen = guard && guard->isVisible();
        }) && asked;
    }

private Q_SLOTS:
    void onAndBackWithTheClusterAndItsPassword()
    {
        AppHarness::Options options;
        options.clustersFile = kCluster;
        QVERIFY(m_app.start(options));
        QTRY_COMPARE(AppHarness::store().getAllClusterConfigs().size(), 1);
        QVERIFY(shownJaas().contains(QStringLiteral("portable-secret")));
        auto& internal = OrvantaPreferences::getInstance().getInternalPreferences();
        // The portable file lies beside the executable and the standard one in the data folder.
        // Each switch below is judged by what these two hold.
        const QString portableFile = m_app.dataPath(QStringLiteral("bin/clusters.yml"));
        const QString standardFile = m_app.dataPath(QStringLiteral("data/config/clusters.yml"));
        // Saved once: the password goes to the keyring, the file names it only.
        AppHarness::services().getClusterConfigService().updateConfigFileWithClusterContext(false,
            AppHarness::store().getAllClusterConfigs().items().at(0),
            logic::cluster::ClusterConfigService::Operation::SAVE);
        QVERIFY2(!fileText(standardFile).contains("portable-secret"), fileText(standardFile).constData());
        QVERIFY(m_app.keyringSecrets().join(u'\n').contains(QStringLiteral("portable-secret")));

        bool stayedOpen = false;
        // True here means only that the question was asked and answered with Cancel; the checks
        // that follow show that nothing was switched.
        QVERIFY(switchMode(QStringLiteral("cancelButton"), &stayedOpen));
        QVERIFY(stayedOpen);
        QVERIFY(!internal.memoryStickMode());
        QVERIFY(!QFileInfo::exists(portableFile));

        QVERIFY(switchMode(QStringLiteral("continueButton")));
        QVERIFY(internal.memoryStickMode());
        QVERIFY(QFileInfo::exists(portableFile));
        // Keeps only the read rights of group and others, which must be absent. Mode 0600 leaves
        // nothing, while 0644 leaves both flags and fails.
        QCOMPARE(QFileInfo(portableFile).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
            QFileDevice::Permissions());
        // The file beside the executable travels without the keyring: it
        // holds the definition and its password.
        const QByteArray portable = fileText(portableFile);
        // Searched for piece by piece, so the check does not depend on the layout in which the
        // file is written.
        for (const char* part : { "c-1", "secured", "localhost:1", "portable-secret" })
            QVERIFY2(portable.contains(part), portable.constData());
        QVERIFY(QFileInfo::exists(m_app.dataPath(QStringLiteral("bin/ve_truststore.jks"))));
        // The preferences file exists while portable mode is on; after the switch back the same
        // path must be empty.
        QVERIFY(QFileInfo::exists(OrvantaPreferences::getInstance().getPrefsXmlPath()));
        QCOMPARE(AppHarness::store().getAllClusterConfigs().size(), 1);
        QVERIFY(shownJaas().contains(QStringLiteral("portable-secret")));

        // The button is a toggle, so the same steps now lead back to the standard mode.
        QVERIFY(switchMode(QStringLiteral("continueButton")));
        QVERIFY(!internal.memoryStickMode());
        QVERIFY(!QFileInfo::exists(OrvantaPreferences::getInstance().getPrefsXmlPath()));
        QCOMPARE(AppHarness::store().getAllClusterConfigs().size(), 1);
        QVERIFY(shownJaas().contains(QStringLiteral("portable-secret")));
        // Back in the standard place: the definition in the file, its
        // password in the keyring again.
        const QByteArray standard = fileText(standardFile);
        for (const char* part : { "c-1", "secured", "localhost:1" })
            QVERIFY2(standard.contains(part), standard.constData());
        QVERIFY2(!standard.contains("portable-secret"), standard.constData());
        QVERIFY(m_app.keyringSecrets().join(u'\n').contains(QStringLiteral("portable-secret")));
    }

    void exportResetImport()
    {
        auto& kafka = OrvantaPreferences::getInstance().getKafkaPreferences();
        const QString file = m_app.dataPath(QStringLiteral("home/exported.xml"));
        // A failed check inside the lambda leaves only the lambda, and the test function goes on.
        // The values are therefore kept in members and compared after the dialog has closed.
        QVERIFY(inPreferencesDialog([&](PreferencesDialogView& view) {
            // Row 2 is the tab that holds the Kafka time-outs.
            view.findChild<QListWidget*>(QStringLiteral("preferenceTabList"))->setCurrentRow(2);
            auto* api = view.findChild<QLineEdit*>(QStringLiteral("apiTimeout"));
            api->setFocus();
            api->selectAll();
            QTest::keyClicks(api, QStringLiteral("25000"));
            // Prepared before the click below, as the chooser opens in the course of it.
            answerFileChooser(file);
            // Each job writes in the background (the export after the save);
            // the dialog is masked until it has ended.
            const auto ended
                = [&view] { return AppHarness::waitFor([&view] { return !view.getViewModel().storing(); }); };
            QTest::mouseClick(view.findChild<QToolButton*>(QStringLiteral("exportButton")), Qt::LeftButton);
            // The file can exist before the job has ended, so its appearance is waited for first
            // and the end of the job after it.
            QVERIFY(AppHarness::waitFor([&file] { return QFileInfo::exists(file); }));
            QVERIFY(ended());

            // The reset brings up two dialogs, a question and then a message. Both answers are
            // set, in this order, before the click.
            m_app.answerNextDialog(QStringLiteral("Reset preferences"));
            m_app.answerNextDialog(QStringLiteral("OK"));
            QTest::mouseClick(view.findChild<QToolButton*>(QStringLiteral("resetPreferences")), Qt::LeftButton);
            QVERIFY(ended());
            // Read from the open tab's view model, to show that the reset reached the fields and
            // not only the store.
            m_resetTimeout = view.kafkaTab().viewModel().apiTimeout();

            // The imported time-out takes effect at once: no restart question.
            answerFileChooser(file);
            QTest::mouseClick(view.findChild<QToolButton*>(QStringLiteral("importButton")), Qt::LeftButton);
            QVERIFY(ended());
            m_importedTimeout = view.kafkaTab().viewModel().apiTimeout();
        }));
        QVERIFY(QFileInfo::exists(file));
        // The value goes from 25000, typed and exported, to 14000 after the reset and back to
        // 25000 by the import. As the reset value differs from the exported one, the last step can
        // only come from the file.
        QCOMPARE(m_resetTimeout, QStringLiteral("14000"));
        QCOMPARE(m_importedTimeout, QStringLiteral("25000"));
        QCOMPARE(OrvantaPreferences::getInstance().getInt(OrvantaPreferences::KAFKA_API_TIMEOUT), 25000);
        QCOMPARE(kafka.kafkaApiTimeout(), 25000);
        // The two answers given to the reset are the least that must be here.
        QVERIFY(m_app.answeredDialogs().size() >= 2);
        m_app.stop();
    }

private:
    AppHarness m_app;
    // Filled by answerFileChooser and not emptied while the tests run, so a pointer handed out
    // there stays valid until the object is destroyed.
    QList<std::shared_ptr<bool>> m_flags;
    QString m_resetTimeout;
    QString m_importedTimeout;
};

QTEST_MAIN(TestPortableModeSwitch)
#include "tst_PortableModeSwitch.moc"
