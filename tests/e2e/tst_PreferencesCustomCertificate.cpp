// A custom CA certificate through the preferences dialog: the kit's TLS
// registry is refused while only the application trust store's own entries
// are trusted; the kit's CA is added in the Network tab and saved, and after
// a restart in the same folders a cluster whose registry is the kit's TLS
// registry tests successfully, with no trust store of its own.

#include "common/preferences/SSLPreferences.h"
#include "e2e/support/AppHarness.h"
#include "gui/app/OrvantaGUI.h"
#include "gui/connection/properties/ClusterPropertiesView.h"
#include "gui/preferencesdialog/PreferencesDialogView.h"
#include "gui/shell/MainToolBar.h"
#include "gui/shell/OrvantaDialogService.h"
#include "integration/support/KitEnvironment.h"
#include "preferences/OrvantaPreferences.h"

#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <functional>

using namespace orvanta;
using gui::connection::properties::ClusterPropertiesView;
using gui::preferencesdialog::PreferencesDialogView;
using orvanta::tests::e2e::AppHarness;

namespace {

// Compared both ways: the answer before the CA is added must differ from this text, and the answer
// after the restart must equal it. It has to match the application's wording exactly.
const QString kSuccess = QStringLiteral("A connection was successfully made!");

QString kit(const char* key)
{
    return orvanta::tests::KitEnvironment::instance().value(QString::fromLatin1(key));
}

// What an independent tool prints, or "" when it failed.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // Joins error output to standard output, so the caller's listing may also hold the tool's
    // warnings; the checks below therefore search the text rather than compare it whole.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // The limit is in milliseconds, two minutes. The wait also fails when the program could not be
    // started, and the exit status and code mean something only once it has finished, hence the
    // order.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAll());
}

} // namespace

// The two slots run in two processes. A plain run does the first slot, which starts this test
// again for the second one; the root variable in the environment tells each slot whether it is its
// turn.
class TestPreferencesCustomCertificate : public QObject
{
    Q_OBJECT

private:
    // Runs the steps on the cluster properties dialog once it shows.
    static void onPropertiesDialog(const std::function<void(ClusterPropertiesView&)>& steps)
    {
        // Parented to the application because it must outlive this call: the dialog opens only
        // after the caller triggers the action, and the timer can still fire inside a modal
        // dialog's own event loop.
        auto* poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, steps] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* view = qobject_cast<ClusterPropertiesView*>(top);
                if (view != nullptr && view->isVisible()) {
                    // Stopped before the steps run, because they wait for answers and a further
                    // timeout during that wait would start them a second time. The timer is the
                    // sender of the signal being handled, so it is deleted later and not at once.
                    poll->stop();
                    poll->deleteLater();
                    steps(*view);
                    // Leaves the loop at once: the steps close the dialog, so the remaining
                    // pointers of the list may no longer be valid.
                    return;
                }
            }
        });
        poll->start(20);
    }

    // "New Connection" for a cluster whose registry is the kit's TLS
    // registry, trust store left empty, and "Test Schema Registry": the
    // answer the application gave.
    QString testTlsRegistry()
    {
        // Stays empty until the steps have an outcome; the wait at the end of this method watches
        // for that.
        QString answer;
        onPropertiesDialog([this, &answer](ClusterPropertiesView& view) {
            view.findChild<QLineEdit*>(QStringLiteral("clusterNameField"))->setText(QStringLiteral("tls-registry"));
            view.findChild<QLineEdit*>(QStringLiteral("bootstrapServersField"))->setText(kit("KAFKA_PLAINTEXT"));
            view.findChild<QTabWidget*>(QStringLiteral("tabPane"))->setCurrentIndex(2);
            QWidget& tab = *view.findChild<QWidget*>(QStringLiteral("schemaRegistryPropertiesView"));
            tab.findChild<QCheckBox*>(QStringLiteral("useSchemaRegistryCheck"))->setChecked(true);
            tab.findChild<QLineEdit*>(QStringLiteral("schemaRegistryUrlField"))
                ->setText(kit("SCHEMA_REGISTRY_TLS_URL"));
            tab.findChild<QCheckBox*>(QStringLiteral("validateHostnameCheck"))->setChecked(true);
            auto* test = view.findChild<QPushButton*>(QStringLiteral("testSchemaRegistryButton"));
            // Problems are handed back as the answer's text, since a QVERIFY in here would return
            // from the lambda alone and not from the test.
            if (!test->isVisible() || !test->isEnabled()) {
                answer = QStringLiteral("Test Schema Registry not offered");
                view.reject();
                return;
            }
            // With a trust store of its own the cluster could succeed without the application's
            // store, and the answer would prove nothing about the preferences.
            if (!tab.findChild<QLineEdit*>(QStringLiteral("truststoreLocationField"))->text().isEmpty()) {
                answer = QStringLiteral("the cluster has a trust store of its own");
                view.reject();
                return;
            }
            // Taken before the click, so it is the index of the next answer: with 3 dialogs
            // answered so far, the new one is at(3).
            const qsizetype answered = m_app.answeredDialogs().size();
            // Set up before the click, because a modal message box could keep click() from
            // returning.
            m_app.answerNextDialog(QStringLiteral("OK"), std::chrono::seconds(60));
            test->click();
            AppHarness::waitFor([&] { return m_app.answeredDialogs().size() > answered; }, std::chrono::seconds(60));
            answer = m_app.answeredDialogs().size() > answered ? m_app.answeredDialogs().at(answered)
                                                               : QStringLiteral("no answer");
            view.reject();
        });
        // Triggered after the poll is running, as the call may not return before the dialog
        // closes. The wait that follows allows 90 seconds, more than the 60 the steps may spend on
        // an answer.
        AppHarness::find<gui::shell::MainToolBar>(QStringLiteral("mainToolBar"))->newConnectionAction()->trigger();
        AppHarness::waitFor([&answer] { return !answer.isEmpty(); }, std::chrono::seconds(90));
        return answer;
    }

    QAction* preferencesEntry() const
    {
        // Matches the visible text exactly, so a changed label or an added mnemonic makes this
        // return null.
        for (QAction* action : m_app.mainWindow()->findChildren<QAction*>()) {
            if (action->text() == QStringLiteral("Preferences"))
                return action;
        }
        return nullptr;
    }

private Q_SLOTS:
    void kitCaAddedInTheNetworkTabTrustedAfterARestart()
    {
        if (qEnvironmentVariableIsSet(AppHarness::kRootVariable))
            QSKIP("the restarted half runs alone");
        KIT_VALUE(registry, "SCHEMA_REGISTRY_TLS_URL");
        Q_UNUSED(registry);
        const QString ca = kit("KAFKA_SSL_CA_PEM");
        QVERIFY(QFileInfo::exists(ca));
        // Asked for before the start, because the second process needs these folders after stop();
        // this slot removes them itself at the end.
        m_app.keepFolders();
        QVERIFY(m_app.start());

        // The control: the kit's CA is in neither the application's store nor the platform's.
        const QString before = testTlsRegistry();
        QVERIFY2(before != kSuccess && !before.isEmpty() && before != QStringLiteral("no answer"), qPrintable(before));

        // No row count is -1, so the comparison after the dialog fails if the steps never reached
        // the table.
        int listed = -1;
        bool closedOnSave = false;
        QVERIFY(m_app.inDialogOf<PreferencesDialogView>(preferencesEntry(), [&](PreferencesDialogView& view) {
            view.findChild<QListWidget*>(QStringLiteral("preferenceTabList"))->setCurrentRow(1);
            m_app.onNextDialog<QFileDialog>([ca](QFileDialog& chooser) {
                if (auto* name = chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    name->setText(ca);
                chooser.selectFile(ca);
                // QFileDialog declares accept() protected, while QDialog has it public; the
                // virtual call through the base still reaches the file dialog's own version.
                static_cast<QDialog&>(chooser).accept();
            });
            QTest::mouseClick(view.findChild<QPushButton*>(QStringLiteral("addCertificate")), Qt::LeftButton);
            auto* table = view.findChild<QTableView*>(QStringLiteral("customCertificatesTable"));
            AppHarness::waitFor([table] { return table->model()->rowCount() > 0; });
            listed = table->model()->rowCount();
            // Saving warns that the certificates take effect after a restart.
            m_app.answerNextDialog(QStringLiteral("OK"), std::chrono::seconds(30));
            // Saving may destroy the dialog, which would leave the reference dangling; the guarded
            // pointer turns null instead, and null or hidden both count as closed.
            QPointer<PreferencesDialogView> guard(&view);
            QTest::mouseClick(view.findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
            AppHarness::waitFor([guard] { return !guard || !guard->isVisible(); });
            closedOnSave = !guard || !guard->isVisible();
        }));
        QCOMPARE(listed, 1);
        QVERIFY(closedOnSave);
        QVERIFY2(!m_app.answeredDialogs().isEmpty()
                && m_app.answeredDialogs().last().contains(QStringLiteral("restart Orvanta")),
            qPrintable(m_app.answeredDialogs().join(u'|')));

        // keytool finds the kit's CA in the application trust store as a custom entry.
        const QString truststore
            = preferences::OrvantaPreferences::getInstance().getSSLPreferences().getTruststorePath();
        // The tool prints a label, "=" and the fingerprint; the part after the first "=" is kept
        // without its line end. A failed run gives "", which must be refused here because
        // contains("") holds for every listing.
        const QString fingerprint = run(QStringLiteral("openssl"),
            { QStringLiteral("x509"), QStringLiteral("-in"), ca, QStringLiteral("-noout"),
                QStringLiteral("-fingerprint"), QStringLiteral("-sha256") })
                                        .section(u'=', 1)
                                        .trimmed();
        QVERIFY(!fingerprint.isEmpty());
        const QString listing = run(QStringLiteral("keytool"),
            { QStringLiteral("-list"), QStringLiteral("-keystore"), truststore, QStringLiteral("-storepass"),
                QStringLiteral("plumvoxe") });
        QVERIFY2(listing.contains(fingerprint, Qt::CaseInsensitive), qPrintable(listing.right(2000)));
        QVERIFY2(listing.contains(QStringLiteral("[custom]"), Qt::CaseInsensitive), qPrintable(listing.right(2000)));

        // Read before the stop; the application is then shut down first, so that two processes do
        // not use the same folders at once.
        const QString root = m_app.rootPath();
        m_app.stop();

        QString output;
        // The name must equal that of the slot below; being a string, it is not checked by the
        // compiler when the slot is renamed.
        const bool passed = AppHarness::runInFolders(
            QStringLiteral("restartedTrustsTheKitCa"), root, QProcessEnvironment::systemEnvironment(), output);
        // Comes before the check, since a failing QVERIFY2 returns and would leave the folders
        // behind.
        QDir(root).removeRecursively();
        QVERIFY2(passed, qPrintable(output.right(4000)));
    }

    void restartedTrustsTheKitCa()
    {
        if (!qEnvironmentVariableIsSet(AppHarness::kRootVariable))
            QSKIP("runs as the restarted half of the test above");
        QVERIFY(m_app.start());
        // The same steps as the control in the first half, so the difference in the answer comes
        // from the saved CA and the restart.
        QCOMPARE(testTlsRegistry(), kSuccess);
        m_app.stop();
    }

private:
    AppHarness m_app;
};

QTEST_MAIN(TestPreferencesCustomCertificate)
#include "tst_PreferencesCustomCertificate.moc"
