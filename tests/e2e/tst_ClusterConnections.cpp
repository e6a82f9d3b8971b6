// A cluster as a user defines it: through the properties dialog, tested,
// saved (checked in clusters.yml and the keyring stand-in), connected and
// disconnected from the side pane and tool bar; a closed port; and one
// cluster per way of connecting, against the kit's listeners.

#include "common/preferences/ProxyPreferences.h"
#include "e2e/support/AppHarness.h"
#include "gui/connection/properties/ClusterPropertiesView.h"
#include "gui/navigator/ClusterGroupTreeView.h"
#include "gui/shell/MainToolBar.h"
#include "integration/support/KitEnvironment.h"
#include "logic/injector/Globals.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/support/EnumNames.h"
#include "preferences/OrvantaPreferences.h"
#include "pt/service/KafkaServicesValidation.h"
#include "widgets/controls/InfoCheckBoxField.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtNetwork/QTcpServer>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QTreeWidget>

using namespace orvanta;
using gui::connection::properties::ClusterPropertiesView;
using orvanta::tests::e2e::AppHarness;

namespace {

// What the user types into the dialog; empty entries are left alone.
struct Definition
{
    QString name;
    QString bootstrap;
    // Name of a BrokerSecurityType constant, which fill looks up in the combo box by value.
    QString protocol = QStringLiteral("PLAINTEXT");
    // Decides about SASL as a whole: when it is empty, fill enters neither the mechanism nor the
    // JAAS text.
    QString mechanism;
    QString jaas;
    QString truststore;
    // Name of a SupportedKeyType constant; the tests use JKS, P12 and PEM.
    QString truststoreType;
    QString truststorePassword;
    // A path here also makes fill tick the two-way TLS box; when it is empty, the key store's type
    // and password are ignored.
    QString keystore;
    QString keystoreType;
    QString keystorePassword;
    // The TLS host-name check; on unless a test turns it off.
    bool checkHostname = true;
};

// Gives a port on which nothing listens. Binding to port 0 lets the system pick a free one; its
// number is read while the server is open, and the server closes when the function returns. The
// port stays closed as long as no other process takes it in the meantime, so callers ask for it
// just before use.
int closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// Picks the item whose value is the named constant.
template <typename E> void selectConstant(QWidget& tab, const char* comboId, const QString& name)
{
    if (name.isEmpty()) {
        return;
    }
    auto* combo = tab.findChild<QComboBox*>(QString::fromLatin1(comboId));
    const auto value = model::support::enumFromName<E>(name);
    // A failed check here returns from this helper alone. Qt Test records the failure, but fill
    // goes on with the next field.
    QVERIFY2(combo && value, comboId);
    // The item is found by the enum value stored as its data, so the visible wording may change
    // without touching the tests. A value the combo box doesn't offer gives index -1 and leaves
    // nothing selected.
    combo->setCurrentIndex(combo->findData(int(*value)));
}

// Enters text into the field with this object name. An empty text returns before the lookup and
// keeps what the dialog shows; with any other text the field must exist, because the result of
// findChild is used directly.
void setText(QWidget& tab, const char* id, const QString& text)
{
    if (!text.isEmpty()) {
        tab.findChild<QLineEdit*>(QString::fromLatin1(id))->setText(text);
    }
}

// Enters a definition into an open dialog: first the name and the address, then the security tab.
// Empty entries mostly leave the dialog's own values in place, while the name, the address and the
// host-name check are written in any case.
void fill(ClusterPropertiesView& view, const Definition& definition)
{
    view.findChild<QLineEdit*>(QStringLiteral("clusterNameField"))->setText(definition.name);
    view.findChild<QLineEdit*>(QStringLiteral("bootstrapServersField"))->setText(definition.bootstrap);
    // The security fields are searched below this tab and not below the whole dialog, because the
    // Schema Registry tab uses some of the same object names, such as truststoreTypeCombo and
    // keystoreLocationField.
    QWidget& tab = *view.findChild<QWidget*>(QStringLiteral("securityPropertiesView"));
    selectConstant<model::kafka::enums::BrokerSecurityType>(tab, "securityTypeCombo", definition.protocol);
    if (!definition.mechanism.isEmpty()) {
        tab.findChild<QComboBox*>(QStringLiteral("saslMechanismCombo"))->setCurrentText(definition.mechanism);
        tab.findChild<QPlainTextEdit*>(QStringLiteral("jaasConfigField"))->setPlainText(definition.jaas);
    }
    // Set in both directions, since off is a choice of its own here and not an entry left out.
    tab.findChild<widgets::controls::InfoCheckBoxField*>(QStringLiteral("validateSslEndpointHostname"))
        ->getCheckBox()
        ->setChecked(definition.checkHostname);
    setText(tab, "truststoreLocationField", definition.truststore);
    selectConstant<model::kafka::enums::SupportedKeyType>(tab, "truststoreTypeCombo", definition.truststoreType);
    setText(tab, "truststorePasswordField", definition.truststorePassword);
    if (!definition.keystore.isEmpty()) {
        // The two-way box is ticked before the key store fields are filled, in the order a user
        // would go.
        tab.findChild<QCheckBox*>(QStringLiteral("twoWaySslCheck"))->setChecked(true);
        setText(tab, "keystoreLocationField", definition.keystore);
        selectConstant<model::kafka::enums::SupportedKeyType>(tab, "keystoreTypeCombo", definition.keystoreType);
        setText(tab, "keystorePasswordField", definition.keystorePassword);
    }
}

// Finds a button of the dialog by object name. The callers use the result without a check, so the
// name has to exist in the dialog.
QPushButton* button(ClusterPropertiesView& view, const char* id)
{
    return view.findChild<QPushButton*>(QString::fromLatin1(id));
}

// Lists the message boxes on screen as "title|text". Other top-level windows are passed over, so
// the result is empty when no message box is open.
QStringList visibleDialogs()
{
    QStringList texts;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(top);
        if (box && box->isVisible()) {
            texts << box->windowTitle() + u'|' + box->text();
        }
    }
    return texts;
}

// Waits until some label named notificationText shows exactly this text. Windows and labels are
// collected anew on each poll, so a notification that appears during the wait is found. A text
// that merely contains the wanted words doesn't count.
bool notificationShown(const QString& text)
{
    return AppHarness::waitFor([&text] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            for (auto* label : top->findChildren<QLabel*>(QStringLiteral("notificationText"))) {
                if (label->text() == text) {
                    return true;
                }
            }
        }
        return false;
    });
}

// Reads the stored clusters as raw bytes. A file that can't be opened gives an empty array, so the
// function can be polled before the first save and its results compared before and after a step.
QByteArray clustersFile(AppHarness& app)
{
    QFile file(app.dataPath(QStringLiteral("data/config/clusters.yml")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The tests share one running application, and the clusters they save stay in its list. So the
// tests compare counts with a number taken beforehand. The exception is the first test, which
// takes its cluster to be row 0 of the tree and therefore has to run before another test saves
// one.
class TestClusterConnections : public QObject
{
    Q_OBJECT

private:
    AppHarness m_app;

    gui::shell::MainToolBar* toolBar()
    {
        return AppHarness::find<gui::shell::MainToolBar>(QStringLiteral("mainToolBar"));
    }
    QTreeView* tree() { return AppHarness::find<QTreeView>(QStringLiteral("clusterTree")); }

    // Defines a cluster through "New Connection", tests it when asked and
    // saves it; true when the list holds it afterwards.
    bool defineAndSave(const Definition& definition, bool test)
    {
        // The list may already hold clusters of earlier tests, so success is measured as one more
        // than this number.
        const qsizetype before = AppHarness::store().getAllClusterConfigs().size();
        QStringList problems;
        // The steps are registered before the action is triggered, as they have to be ready when
        // the dialog shows. Problems are collected as text because a QVERIFY inside the lambda
        // would leave just the lambda, and the caller would not learn of it.
        AppHarness::whenShown<ClusterPropertiesView>([this, definition, test, &problems](ClusterPropertiesView& view) {
            fill(view, definition);
            if (test) {
                // The answer is arranged before the click, so that the message box finds it
                // waiting however soon it appears.
                m_app.answerNextDialog(QStringLiteral("OK"), std::chrono::seconds(60));
                // Answers of earlier tests stay in the list. With two of them there, the wait
                // below ends when the list holds a third, and last() is then the answer to this
                // click.
                const qsizetype answered = m_app.answeredDialogs().size();
                button(view, "testConnectionButton")->click();
                if (!AppHarness::waitFor(
                        [&] { return m_app.answeredDialogs().size() > answered; }, std::chrono::seconds(60))) {
                    problems << QStringLiteral("no test answer");
                } else if (m_app.answeredDialogs().last() != QStringLiteral("A connection was successfully made!")) {
                    problems << m_app.answeredDialogs().last();
                }
            }
            // A disabled Save means that the dialog doesn't accept the definition. The dialog is
            // closed here so that it doesn't stay open into the next step.
            if (!button(view, "saveButton")->isEnabled()) {
                problems << QStringLiteral("Save disabled");
                view.reject();
                return;
            }
            button(view, "saveButton")->click();
        });
        toolBar()->newConnectionAction()->trigger();
        // After a refused definition the count doesn't rise and this wait runs to its end; the
        // collected problems then tell why.
        const bool saved
            = AppHarness::waitFor([before] { return AppHarness::store().getAllClusterConfigs().size() == before + 1; });
        if (!problems.isEmpty()) {
            qWarning() << problems;
            return false;
        }
        return saved;
    }

    // Connects through the tool bar, which acts on the active cluster. After defineAndSave that
    // should be the new one; if another cluster or none is active, the result is false at once and
    // no wrong cluster gets connected.
    bool connectActive(const QString& name)
    {
        const auto active = AppHarness::store().activeClusterProperty().get();
        if (!active || active->getClusterProperties().getName() != name) {
            return false;
        }
        toolBar()->connectAction()->trigger();
        // The lambda holds its own copy of the active cluster, so the wait keeps watching this one
        // even if another becomes active meanwhile.
        return AppHarness::waitFor(
            [active] { return active->getSuccessfulConnect()->get(); }, std::chrono::seconds(60));
    }

    // Disconnects the active cluster, which has to exist, and confirms the question that follows.
    // Returns true once the connection flag has gone back to false.
    bool disconnectActive()
    {
        const auto active = AppHarness::store().activeClusterProperty().get();
        // The question's answer is arranged before the action is triggered, as with the connection
        // test.
        m_app.answerNextDialog(QStringLiteral("Disconnect"));
        toolBar()->disconnectAction()->trigger();
        return AppHarness::waitFor([active] { return !active->getSuccessfulConnect()->get(); });
    }

private Q_SLOTS:
    void initTestCase()
    {
        KIT_VALUE(bootstrap, "KAFKA_PLAINTEXT");
        Q_UNUSED(bootstrap);
        QVERIFY(m_app.start());
        // The tree is looked up again on each poll, so it may still be under construction when
        // start returns.
        QVERIFY(AppHarness::waitFor([this] { return tree() != nullptr; }));
    }

    // Define, test, save, connect, disconnect: the way every user starts.
    void defineTestSaveConnectDisconnect()
    {
        KIT_VALUE(bootstrap, "KAFKA_SASL_PLAINTEXT");
        KIT_VALUE(user, "KAFKA_PLAIN_USER");
        KIT_VALUE(password, "KAFKA_PLAIN_PASSWORD");
        Definition definition;
        definition.name = QStringLiteral("first");
        definition.bootstrap = bootstrap;
        definition.protocol = QStringLiteral("SASL_PLAINTEXT");
        definition.mechanism = QStringLiteral("PLAIN");
        // A JAAS entry is the login module, a control flag and its options, closed by a semicolon.
        // Both values go into one arg call, so a percent sign with a digit inside the user name
        // isn't taken for the next placeholder.
        definition.jaas = QStringLiteral(
            "org.apache.kafka.common.security.plain.PlainLoginModule required\nusername=\"%1\"\npassword=\"%2\";\n")
                              .arg(user, password);
        QVERIFY(defineAndSave(definition, true));

        // Stored: the definition in the file, the JAAS text in the keyring only.
        QVERIFY(AppHarness::waitFor([this] { return clustersFile(m_app).contains("first"); }));
        // Read again after the wait, so the checks below look at a file that is known to hold the
        // new cluster; on a file not yet written, the check for the missing password would prove
        // nothing.
        const QByteArray file = clustersFile(m_app);
        QVERIFY(file.contains(bootstrap.toUtf8()));
        QVERIFY(!file.contains(password.toUtf8()));
        const QStringList secrets = m_app.keyringSecrets();
        // The password is searched as a part of each secret, because what goes into the keyring is
        // the whole JAAS text around it.
        QVERIFY2(std::any_of(secrets.begin(), secrets.end(),
                     [&password](const QString& secret) { return secret.contains(password); }),
            qPrintable(secrets.join(u'\n') + u'\n' + QString::fromUtf8(file)));

        // The new cluster is selected and active; the tool bar offers Connect.
        QCOMPARE(AppHarness::store().activeClusterProperty().get()->getClusterProperties().getName(),
            QStringLiteral("first"));
        QVERIFY(toolBar()->connectAction()->isEnabled());
        QVERIFY(!toolBar()->disconnectAction()->isEnabled());
        QVERIFY(toolBar()->editConnectionAction()->isEnabled());

        QVERIFY(connectActive(QStringLiteral("first")));
        // notificationShown compares the label's full text, so the comma at the end belongs to the
        // expected words.
        QVERIFY(notificationShown(QStringLiteral("Connected to first,")));
        // This is the first cluster of the run, hence row 0. The index is used until the end of
        // the test, which works because no cluster is added or removed on the way.
        const QModelIndex row = tree()->model()->index(0, 0);
        QVERIFY(AppHarness::waitFor([this, row] { return tree()->isExpanded(row); }));
        QVERIFY(!toolBar()->connectAction()->isEnabled());
        QVERIFY(toolBar()->disconnectAction()->isEnabled());
        // While the cluster is connected, its definition can't be edited; after the disconnect the
        // action is checked to be back.
        QVERIFY(!toolBar()->editConnectionAction()->isEnabled());

        // The Overview section: the kit's one broker, online, secrets masked.
        tree()->setCurrentIndex(tree()->model()->index(0, 0, row));
        QWidget* overview = nullptr;
        // The lambda also stores what it finds, so after a successful wait the pointer refers to
        // the visible view that the following checks search.
        QVERIFY(AppHarness::waitFor([&overview] {
            overview = AppHarness::find<QWidget>(QStringLiteral("overviewView"));
            return overview && overview->isVisible();
        }));
        // Collects the texts of all labels below a card. contains on a string list asks for an
        // equal entry, so "1" isn't satisfied by a label that reads "10". A card that isn't there
        // gives an empty list.
        auto cardText = [overview](const char* id) {
            QStringList texts;
            if (auto* card = overview->findChild<QWidget*>(QString::fromLatin1(id))) {
                for (auto* label : card->findChildren<QLabel*>()) {
                    texts << label->text();
                }
            }
            return texts;
        };
        // The view may be visible before its data has arrived, so the first card is polled; the
        // cards after it are read once.
        QVERIFY2(AppHarness::waitFor([&] { return cardText("brokerCountCard").contains(QStringLiteral("1")); }),
            qPrintable(cardText("brokerCountCard").join(u',')));
        QVERIFY(cardText("statusCard").contains(QStringLiteral("online")));
        QVERIFY(cardText("hasKafkaConnectCard").contains(QStringLiteral("(support coming soon)")));
        auto* configTree = overview->findChild<QTreeWidget*>(QStringLiteral("clusterConfigTree"));
        QVERIFY(configTree);
        // findItems searches the first column unless told otherwise, and without MatchRecursive it
        // would look at the top-level items alone.
        const auto masked = configTree->findItems(QStringLiteral("******"), Qt::MatchExactly | Qt::MatchRecursive);
        QVERIFY(!masked.isEmpty());
        // Searched as a part of the text, since the password would stand in the middle of a longer
        // JAAS value.
        QVERIFY(configTree->findItems(password, Qt::MatchContains | Qt::MatchRecursive).isEmpty());

        // Cancelling the question keeps the connection.
        m_app.answerNextDialog(QStringLiteral("Cancel"));
        toolBar()->disconnectAction()->trigger();
        // The flag is still set, which shows that the question was not taken for a yes.
        QVERIFY(AppHarness::store().activeClusterProperty().get()->getSuccessfulConnect()->get());

        QVERIFY(disconnectActive());
        QVERIFY(notificationShown(QStringLiteral("Disconnected from first")));
        QVERIFY(AppHarness::waitFor([this, row] { return !tree()->isExpanded(row); }));
        // Closing the cluster's tab on disconnect leaves no cluster active;
        // selecting the row again offers Edit Connection.
        tree()->setCurrentIndex(row);
        // The selection makes the cluster active again, and the two actions below are read once
        // that has happened.
        QVERIFY(AppHarness::waitFor([] { return AppHarness::store().activeClusterProperty().get().has_value(); }));
        QVERIFY(toolBar()->editConnectionAction()->isEnabled());
        QVERIFY(toolBar()->connectAction()->isEnabled());
    }

    // A closed port: the test shows exactly one error dialog and Cancel
    // saves nothing; connecting a saved cluster there fails once, collapsed.
    void closedPortGivesOneErrorAndSavesNothing()
    {
        // Both the file's bytes and the number of clusters are kept, so that a definition which
        // reaches just one of the two is noticed as well.
        const QByteArray fileBefore = clustersFile(m_app);
        const qsizetype before = AppHarness::store().getAllClusterConfigs().size();
        QStringList seen;
        bool tested = false;
        // The lambda writes to locals of this test by reference. That works because the test waits
        // for tested before it reads them, and the 120 seconds of that wait cover the 90 for the
        // answer and the short pause after it.
        AppHarness::whenShown<ClusterPropertiesView>([this, &seen, &tested](ClusterPropertiesView& view) {
            Definition definition;
            definition.name = QStringLiteral("closed");
            definition.bootstrap = QStringLiteral("127.0.0.1:%1").arg(closedPort());
            fill(view, definition);
            // Marks where this test's answers begin in the list that all tests share.
            const qsizetype answered = m_app.answeredDialogs().size();
            m_app.answerNextDialog(QStringLiteral("OK"), std::chrono::seconds(90));
            button(view, "testConnectionButton")->click();
            AppHarness::waitFor([&] { return m_app.answeredDialogs().size() > answered; }, std::chrono::seconds(90));
            // Keeps what has been answered since the click. With two older answers in the list,
            // mid(2) gives the third and any that follow it.
            seen = m_app.answeredDialogs().mid(answered);
            // No second dialog follows.
            QTest::qWait(1500);
            // A second box that is still open has not been answered and so isn't in the list
            // above; adding it here makes the count 2 and the test fail.
            seen << visibleDialogs();
            view.reject();
            tested = true;
        });
        toolBar()->newConnectionAction()->trigger();
        // The dialog opens without a nested loop: its steps end later.
        QVERIFY(AppHarness::waitFor([&tested] { return tested; }, std::chrono::seconds(120)));
        QCOMPARE(seen.size(), 1);
        QVERIFY2(seen.first().contains(QStringLiteral("Connection refused")), qPrintable(seen.first()));
        // Gives a late save the time to show up before the list and the file are compared with
        // their earlier state.
        QTest::qWait(300);
        QCOMPARE(AppHarness::store().getAllClusterConfigs().size(), before);
        QCOMPARE(clustersFile(m_app), fileBefore);

        // Connecting a saved cluster there: one error dialog, not connected, collapsed.
        Definition saved;
        saved.name = QStringLiteral("closed-saved");
        saved.bootstrap = QStringLiteral("127.0.0.1:%1").arg(closedPort());
        // Saved without a test, since saving doesn't need a broker that answers.
        QVERIFY(defineAndSave(saved, false));
        const auto active = AppHarness::store().activeClusterProperty().get();
        QVERIFY(active);
        // Counts from here once more: the answers of the dialog's own test are already in the
        // list.
        const qsizetype answered = m_app.answeredDialogs().size();
        m_app.answerNextDialog(QStringLiteral("OK"), std::chrono::seconds(90));
        toolBar()->connectAction()->trigger();
        QVERIFY(
            AppHarness::waitFor([&] { return m_app.answeredDialogs().size() > answered; }, std::chrono::seconds(90)));
        // The pause lets a second error dialog appear, if there is one. Its absence is then
        // checked twice: by the number of answers and by the boxes still on screen.
        QTest::qWait(1500);
        QCOMPARE(m_app.answeredDialogs().size(), answered + 1);
        QVERIFY(visibleDialogs().isEmpty());
        QVERIFY(m_app.answeredDialogs().last().contains(QStringLiteral("Connection refused")));
        // Reads the copy taken before the attempt, so the result belongs to the cluster that was
        // asked to connect.
        QVERIFY(!active->getSuccessfulConnect()->get());
        // The cluster saved last is looked up as the last top-level row: with two clusters in the
        // store it is row 1.
        const QModelIndex row = tree()->model()->index(int(AppHarness::store().getAllClusterConfigs().size()) - 1, 0);
        QVERIFY(!tree()->isExpanded(row));
        QVERIFY(toolBar()->connectAction()->isEnabled());
    }

    // The listener is the name of a kit value and not an address. An empty one stands for a closed
    // port, and the mechanism is then not used. The expected words are looked for without regard
    // to case.
    void fatalErrorsShowAtOnce_data()
    {
        QTest::addColumn<QString>("listener");
        QTest::addColumn<QString>("mechanism");
        QTest::addColumn<QString>("expected");
        QTest::newRow("SCRAM-SHA-256 wrong password") << "KAFKA_SASL_PLAINTEXT"
                                                      << "SCRAM-SHA-256"
                                                      << "Authentication failed";
        QTest::newRow("PLAIN wrong password") << "KAFKA_SASL_PLAINTEXT"
                                              << "PLAIN"
                                              << "Authentication failed";
        QTest::newRow("closed port") << ""
                                     << ""
                                     << "Connection refused";
    }

    // A refused login or a closed port ends the test as soon as librdkafka
    // tells, well before the request time-out; the dialog starts with the
    // cause's own words, not with class names.
    void fatalErrorsShowAtOnce()
    {
        // A time-out far beyond the bound below: an answer that waited for it
        // could not pass.
        pt::service::KafkaServicesValidation::setTimeout(std::chrono::minutes(4));
        // A failed QVERIFY returns from the test at once, and a plain call at its end would then
        // be skipped. The time-out is set through a static function and holds for later
        // connections too, so the guard puts the default back on each way out.
        const auto usualTimeout = qScopeGuard([] {
            pt::service::KafkaServicesValidation::setTimeout(
                std::chrono::milliseconds(pt::service::KafkaServicesValidation::DefaultTimeoutMs));
        });
        QFETCH(QString, listener);
        QFETCH(QString, mechanism);
        QFETCH(QString, expected);
        const auto& kit = orvanta::tests::KitEnvironment::instance();
        Definition definition;
        definition.name = QStringLiteral("fatal");
        if (listener.isEmpty()) {
            definition.bootstrap = QStringLiteral("127.0.0.1:%1").arg(closedPort());
        } else {
            definition.bootstrap = kit.value(listener);
            definition.protocol = QStringLiteral("SASL_PLAINTEXT");
            definition.mechanism = mechanism;
            // The user is one the kit names for this mechanism and just the password is wrong, so
            // the answer has to come from the refused login.
            const QString user
                = kit.value(mechanism == QStringLiteral("PLAIN") ? QStringLiteral("KAFKA_PLAIN_USER")
                                                                 : QStringLiteral("KAFKA_SCRAM_SHA_256_USER"));
            const QString module = mechanism == QStringLiteral("PLAIN")
                ? QStringLiteral("org.apache.kafka.common.security.plain.PlainLoginModule")
                : QStringLiteral("org.apache.kafka.common.security.scram.ScramLoginModule");
            definition.jaas
                = QStringLiteral("%1 required\nusername=\"%2\"\npassword=\"not-the-password\";\n").arg(module, user);
        }
        // Stays -1 when no dialog is answered, which the check below tells apart from a very quick
        // answer of 0 ms.
        qint64 elapsed = -1;
        QString shown;
        bool tested = false;
        AppHarness::whenShown<ClusterPropertiesView>(
            [this, definition, &elapsed, &shown, &tested](ClusterPropertiesView& view) {
                fill(view, definition);
                const qsizetype answered = m_app.answeredDialogs().size();
                m_app.answerNextDialog(QStringLiteral("OK"), std::chrono::seconds(60));
                QElapsedTimer timer;
                // Started directly before the click, so that the time for filling in the form
                // isn't counted.
                timer.start();
                button(view, "testConnectionButton")->click();
                if (AppHarness::waitFor(
                        [&] { return m_app.answeredDialogs().size() > answered; }, std::chrono::seconds(60))) {
                    elapsed = timer.elapsed();
                    // Taken from the answered dialogs because the box itself is already closed at
                    // this point.
                    shown = m_app.answeredDialogs().last();
                }
                view.reject();
                tested = true;
            });
        toolBar()->newConnectionAction()->trigger();
        // The dialog opens without a nested loop: its steps end later.
        QVERIFY(AppHarness::waitFor([&tested] { return tested; }, std::chrono::seconds(120)));
        QVERIFY2(elapsed >= 0, "no error dialog");
        qInfo("From Test to the error dialog: %lld ms", elapsed);
        // The header, then the cause's own message first.
        const QStringList lines = shown.split(u'\n');
        // The number of lines is checked first in the same condition, so at(0) is not reached for
        // an empty answer and at(1) below is known to exist.
        QVERIFY2(lines.size() >= 2 && lines.at(0) == QStringLiteral("Error connecting"), qPrintable(shown));
        QVERIFY2(lines.at(1).contains(expected, Qt::CaseInsensitive), qPrintable(shown));
        // Just the cause's line is held to this rule; the text after it isn't searched for class
        // names.
        QVERIFY2(!lines.at(1).contains(QStringLiteral("Exception")), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("Error connecting to cluster")), qPrintable(shown));
        QVERIFY2(elapsed < 60000, qPrintable(QString::number(elapsed)));
    }

    void tlsConnectionTest_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("truststore"); // kit key of a PEM trust store; none: the application's
        QTest::addColumn<bool>("checkHostname");
        QTest::addColumn<QString>("failure"); // empty: the test succeeds
        // The broker's certificate names localhost and 127.0.0.1; "127.1" is
        // the same address under a name it does not hold.
        QTest::newRow("trusted, name in the certificate") << "localhost"
                                                          << "KAFKA_SSL_CA_PEM" << true << "";
        QTest::newRow("certificate of a CA the trust store does not hold")
            << "127.0.0.1"
            << "KAFKA_SSL_UNTRUSTED_CA_PEM" << true << "certificate verify failed";
        QTest::newRow("no trust store: the application's, without the kit's CA")
            << "127.0.0.1"
            << "" << true << "certificate verify failed";
        QTest::newRow("host-name mismatch, check on") << "127.1"
                                                      << "KAFKA_SSL_CA_PEM" << true << "certificate verify failed";
        // Same address and same trust store as in the row before. The outcome differs through the
        // host-name check alone, which shows that the box in the dialog reaches the connection.
        QTest::newRow("host-name mismatch, check off") << "127.1"
                                                       << "KAFKA_SSL_CA_PEM" << false << "";
    }

    // The dialog's Test against the kit's TLS listener: what the user is told.
    void tlsConnectionTest()
    {
        QFETCH(QString, host);
        QFETCH(QString, truststore);
        QFETCH(bool, checkHostname);
        QFETCH(QString, failure);
        const auto& kit = orvanta::tests::KitEnvironment::instance();
        const QString address = kit.require(QStringLiteral("KAFKA_SSL"));
        // A failure recorded inside a called function doesn't end the calling test, so it is asked
        // for here before an unusable address goes into the dialog.
        if (QTest::currentTestFailed())
            return;
        Definition definition;
        definition.name = QStringLiteral("tls test");
        // Takes the port from the kit's address and the host from the row. The colon is part of
        // what mid returns: "127.1" and "localhost:9093" give "127.1:9093".
        definition.bootstrap = host + address.mid(address.lastIndexOf(u':'));
        definition.protocol = QStringLiteral("SSL");
        definition.checkHostname = checkHostname;
        // Without a trust store both path and type stay empty, so fill leaves these fields as the
        // dialog offers them. A PEM file of certificates needs no password, so none is set.
        if (!truststore.isEmpty()) {
            definition.truststore = kit.value(truststore);
            definition.truststoreType = QStringLiteral("PEM");
        }
        QString shown;
        bool tested = false;
        // The definition is copied into the lambda, while the answer and the end mark are written
        // back by reference for the checks after the wait.
        AppHarness::whenShown<ClusterPropertiesView>([this, definition, &shown, &tested](ClusterPropertiesView& view) {
            fill(view, definition);
            const qsizetype answered = m_app.answeredDialogs().size();
            m_app.answerNextDialog(QStringLiteral("OK"), std::chrono::seconds(90));
            button(view, "testConnectionButton")->click();
            if (AppHarness::waitFor(
                    [&] { return m_app.answeredDialogs().size() > answered; }, std::chrono::seconds(90))) {
                shown = m_app.answeredDialogs().last();
            }
            // The dialog is closed without saving, whatever the answer, so the rows of this test
            // add no clusters to the list.
            view.reject();
            tested = true;
        });
        toolBar()->newConnectionAction()->trigger();
        QVERIFY(AppHarness::waitFor([&tested] { return tested; }, std::chrono::seconds(120)));
        // An empty text means that no dialog was answered within the 90 seconds. It is reported by
        // itself, so that it isn't mistaken for a wrong message.
        QVERIFY2(!shown.isEmpty(), "no answer to the test");
        if (failure.isEmpty()) {
            QCOMPARE(shown, QStringLiteral("A connection was successfully made!"));
        } else {
            const QStringList lines = shown.split(u'\n');
            QVERIFY2(lines.size() >= 2 && lines.at(0) == QStringLiteral("Error connecting"), qPrintable(shown));
            // The second line holds the cause; a match further down in the text would not count.
            QVERIFY2(lines.at(1).contains(failure), qPrintable(shown));
        }
    }

    // The rows hold the names of kit values, which securityKinds looks up when it runs. Columns
    // that don't apply to a kind are empty, and the matching part of the definition then stays
    // empty too. The row's name also becomes the name of the saved cluster, so it has to be
    // unique.
    void securityKinds_data()
    {
        QTest::addColumn<QString>("listener");
        QTest::addColumn<QString>("protocol");
        QTest::addColumn<QString>("mechanism");
        // A stem to which "_USER" and "_PASSWORD" are added: "KAFKA_PLAIN" leads to
        // KAFKA_PLAIN_USER and KAFKA_PLAIN_PASSWORD.
        QTest::addColumn<QString>("userKey");
        QTest::addColumn<QString>("truststoreKey");
        QTest::addColumn<QString>("truststoreType");
        QTest::addColumn<QString>("keystoreKey");
        QTest::addColumn<QString>("keystoreType");
        const QString scram = QStringLiteral("org.apache.kafka.common.security.scram.ScramLoginModule");
        QTest::newRow("PLAINTEXT") << "KAFKA_PLAINTEXT"
                                   << "PLAINTEXT"
                                   << ""
                                   << ""
                                   << ""
                                   << ""
                                   << ""
                                   << "";
        QTest::newRow("SASL_PLAINTEXT PLAIN") << "KAFKA_SASL_PLAINTEXT"
                                              << "SASL_PLAINTEXT"
                                              << "PLAIN"
                                              << "KAFKA_PLAIN"
                                              << ""
                                              << ""
                                              << ""
                                              << "";
        QTest::newRow("SASL_SSL PLAIN JKS trust") << "KAFKA_SASL_SSL"
                                                  << "SASL_SSL"
                                                  << "PLAIN"
                                                  << "KAFKA_PLAIN"
                                                  << "KAFKA_SSL_TRUSTSTORE_JKS"
                                                  << "JKS"
                                                  << ""
                                                  << "";
        // The trust store and the key store have different types in this row, so each has to be
        // opened with the type chosen for it.
        QTest::newRow("mutual TLS JKS key store") << "KAFKA_SSL"
                                                  << "SSL"
                                                  << ""
                                                  << ""
                                                  << "KAFKA_SSL_TRUSTSTORE_P12"
                                                  << "P12"
                                                  << "KAFKA_SSL_CLIENT_JKS"
                                                  << "JKS";
        QTest::newRow("SASL_PLAINTEXT SCRAM-SHA-256") << "KAFKA_SASL_PLAINTEXT"
                                                      << "SASL_PLAINTEXT"
                                                      << "SCRAM-SHA-256"
                                                      << "KAFKA_SCRAM_SHA_256"
                                                      << ""
                                                      << ""
                                                      << ""
                                                      << "";
        QTest::newRow("SASL_SSL SCRAM-SHA-512 PEM trust") << "KAFKA_SASL_SSL"
                                                          << "SASL_SSL"
                                                          << "SCRAM-SHA-512"
                                                          << "KAFKA_SCRAM_SHA_512"
                                                          << "KAFKA_SSL_CA_PEM"
                                                          << "PEM"
                                                          << ""
                                                          << "";
        QTest::newRow("SSL PEM trust") << "KAFKA_SSL"
                                       << "SSL"
                                       << ""
                                       << ""
                                       << "KAFKA_SSL_CA_PEM"
                                       << "PEM"
                                       << ""
                                       << "";
        QTest::newRow("SSL PKCS12 trust") << "KAFKA_SSL"
                                          << "SSL"
                                          << ""
                                          << ""
                                          << "KAFKA_SSL_TRUSTSTORE_P12"
                                          << "P12"
                                          << ""
                                          << "";
        QTest::newRow("SSL JKS trust") << "KAFKA_SSL"
                                       << "SSL"
                                       << ""
                                       << ""
                                       << "KAFKA_SSL_TRUSTSTORE_JKS"
                                       << "JKS"
                                       << ""
                                       << "";
        QTest::newRow("mutual TLS PKCS12 key store") << "KAFKA_SSL"
                                                     << "SSL"
                                                     << ""
                                                     << ""
                                                     << "KAFKA_SSL_CA_PEM"
                                                     << "PEM"
                                                     << "KAFKA_SSL_CLIENT_P12"
                                                     << "P12";
        Q_UNUSED(scram);
    }

    // Each kind, defined through the dialog, connects to its listener.
    void securityKinds()
    {
        QFETCH(QString, listener);
        QFETCH(QString, protocol);
        QFETCH(QString, mechanism);
        QFETCH(QString, userKey);
        QFETCH(QString, truststoreKey);
        QFETCH(QString, truststoreType);
        QFETCH(QString, keystoreKey);
        QFETCH(QString, keystoreType);
        const auto& kit = orvanta::tests::KitEnvironment::instance();
        Definition definition;
        // connectActive compares this name with that of the active cluster, so a distinct name per
        // row shows that the cluster just saved is the one being connected.
        definition.name = QString::fromLatin1(QTest::currentDataTag());
        definition.bootstrap = kit.value(listener);
        definition.protocol = protocol;
        if (!mechanism.isEmpty()) {
            // PLAIN has a login module of its own, while both SCRAM variants share one and differ
            // in the mechanism alone.
            const QString module = mechanism == QStringLiteral("PLAIN")
                ? QStringLiteral("org.apache.kafka.common.security.plain.PlainLoginModule")
                : QStringLiteral("org.apache.kafka.common.security.scram.ScramLoginModule");
            definition.mechanism = mechanism;
            // All three values go in with one arg call, so a percent sign in a password isn't read
            // as a placeholder.
            definition.jaas = QStringLiteral("%1 required\nusername=\"%2\"\npassword=\"%3\";\n")
                                  .arg(module, kit.value(userKey + QStringLiteral("_USER")),
                                      kit.value(userKey + QStringLiteral("_PASSWORD")));
        }
        if (!truststoreKey.isEmpty()) {
            definition.truststore = kit.value(truststoreKey);
            definition.truststoreType = truststoreType;
            // PEM trust stores are entered without a password. The JKS and PKCS#12 stores of the
            // kit share one, which the key store below uses as well.
            definition.truststorePassword = truststoreType == QStringLiteral("PEM")
                ? QString()
                : kit.value(QStringLiteral("KAFKA_SSL_STORE_PASSWORD"));
        }
        if (!keystoreKey.isEmpty()) {
            definition.keystore = kit.value(keystoreKey);
            definition.keystoreType = keystoreType;
            definition.keystorePassword = kit.value(QStringLiteral("KAFKA_SSL_STORE_PASSWORD"));
        }
        // Stops a row without an address before the dialog opens, where the cause would be harder
        // to see.
        QVERIFY(!definition.bootstrap.isEmpty());
        // The three steps build on each other: saving makes the cluster active, connecting and
        // disconnecting work on the active one. The disconnect at the end leaves nothing connected
        // for the next row.
        QVERIFY(defineAndSave(definition, false));
        QVERIFY(connectActive(definition.name));
        QVERIFY(disconnectActive());
    }

    // Most rows come in pairs that differ in one setting, one that should succeed and one that
    // should fail. That ties the outcome to the setting and not to a registry that happens to be
    // down.
    void schemaRegistryTest_data()
    {
        QTest::addColumn<QString>("urlKey");
        QTest::addColumn<bool>("ipInsteadOfLocalhost");
        QTest::addColumn<bool>("basicAuth");
        QTest::addColumn<QString>("truststore"); // kit key of a PEM trust store
        QTest::addColumn<bool>("validateHostname");
        QTest::addColumn<QString>("keystore"); // kit key of a PKCS#12 key store
        // Either the name of a kit value or a literal password. An empty entry means that the
        // proxy isn't used.
        QTest::addColumn<QString>("proxyPassword"); // through the proxy when set
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("plain URL") << "SCHEMA_REGISTRY_URL" << false << false << "" << true << ""
                                   << "" << true;
        QTest::newRow("basic auth, password with a colon")
            << "SCHEMA_REGISTRY_BASIC_URL" << false << true << "" << true << ""
            << "" << true;
        QTest::newRow("basic auth left out") << "SCHEMA_REGISTRY_BASIC_URL" << false << false << "" << true << ""
                                             << "" << false;
        QTest::newRow("TLS at localhost with the kit CA")
            << "SCHEMA_REGISTRY_TLS_URL" << false << false << "KAFKA_SSL_CA_PEM" << true << ""
            << "" << true;
        QTest::newRow("TLS without the kit CA") << "SCHEMA_REGISTRY_TLS_URL" << false << false << "" << true << ""
                                                << "" << false;
        // The kit's CA is trusted here, so what fails is the name in the certificate; the next row
        // turns just that check off and succeeds.
        QTest::newRow("TLS at 127.0.0.1 fails the host-name check")
            << "SCHEMA_REGISTRY_TLS_URL" << true << false << "KAFKA_SSL_CA_PEM" << true << ""
            << "" << false;
        QTest::newRow("TLS at 127.0.0.1 with SSL Validation off")
            << "SCHEMA_REGISTRY_TLS_URL" << true << false << "KAFKA_SSL_CA_PEM" << false << ""
            << "" << true;
        QTest::newRow("mutual TLS") << "SCHEMA_REGISTRY_MTLS_URL" << false << false << "KAFKA_SSL_CA_PEM" << true
                                    << "KAFKA_SSL_CLIENT_P12"
                                    << "" << true;
        // Differs from the row above in the missing client certificate alone, which the registry
        // is expected to insist on.
        QTest::newRow("mutual TLS without a key store")
            << "SCHEMA_REGISTRY_MTLS_URL" << false << false << "KAFKA_SSL_CA_PEM" << true << ""
            << "" << false;
        QTest::newRow("through the proxy") << "SCHEMA_REGISTRY_URL" << false << false << "" << true << ""
                                           << "SCHEMA_REGISTRY_PROXY_PASSWORD" << true;
        // This password doesn't begin with "SCHEMA_", so schemaRegistryTest enters it as it
        // stands.
        QTest::newRow("through the proxy with a wrong password")
            << "SCHEMA_REGISTRY_URL" << false << false << "" << true << ""
            << "wrong" << false;
    }

    // "Test Schema Registry" with the values on screen, against the kit's registry.
    void schemaRegistryTest()
    {
        QFETCH(QString, urlKey);
        QFETCH(bool, ipInsteadOfLocalhost);
        QFETCH(bool, basicAuth);
        QFETCH(QString, truststore);
        QFETCH(bool, validateHostname);
        QFETCH(QString, keystore);
        QFETCH(QString, proxyPassword);
        QFETCH(bool, succeeds);
        const auto& kit = orvanta::tests::KitEnvironment::instance();
        QString url = kit.require(urlKey);
        if (QTest::currentTestFailed())
            return;
        if (ipInsteadOfLocalhost) {
            // Swaps the host name and leaves the scheme and the port of the URL alone, so the
            // request goes to the same kind of endpoint under another name.
            url.replace(QStringLiteral("localhost"), QStringLiteral("127.0.0.1"));
        }
        // The proxy's address and login live in the application's preferences and not in the
        // dialog, which has just a box to use them. They are set before the dialog opens.
        auto& proxy = AppHarness::preferenceStore().getProxyPreferences();
        proxy.setUseProxy(!proxyPassword.isEmpty());
        proxy.setHostname(kit.value(QStringLiteral("SCHEMA_REGISTRY_PROXY_HOST")));
        proxy.setPort(kit.value(QStringLiteral("SCHEMA_REGISTRY_PROXY_PORT")));
        proxy.setUseAuthentication(true);
        proxy.setUsername(kit.value(QStringLiteral("SCHEMA_REGISTRY_PROXY_USER")));
        // A kit name is replaced by its value and any other text is used literally, which is how
        // the row with the wrong password gets through.
        proxy.setPassword(
            proxyPassword.startsWith(QStringLiteral("SCHEMA_")) ? kit.value(proxyPassword) : proxyPassword);

        // Empty means that the steps are still running. Both ways out of the lambda leave a text
        // here, even when no dialog was answered, so the wait below can use it as its end mark.
        QString answer;
        AppHarness::whenShown<ClusterPropertiesView>([&](ClusterPropertiesView& view) {
            Definition definition;
            definition.name = QStringLiteral("registry");
            definition.bootstrap = kit.value(QStringLiteral("KAFKA_PLAINTEXT"));
            fill(view, definition);
            // Brings the Schema Registry tab to the front before its fields are filled, as a user
            // would; the button used further down has to be visible.
            view.findChild<QTabWidget*>(QStringLiteral("tabPane"))->setCurrentIndex(2);
            QWidget& tab = *view.findChild<QWidget*>(QStringLiteral("schemaRegistryPropertiesView"));
            tab.findChild<QCheckBox*>(QStringLiteral("useSchemaRegistryCheck"))->setChecked(true);
            setText(tab, "schemaRegistryUrlField", url);
            // Follows the same condition as the preference set above, so the box and the
            // preference agree in each row.
            tab.findChild<QCheckBox*>(QStringLiteral("useProxyCheck"))->setChecked(!proxyPassword.isEmpty());
            if (basicAuth) {
                // User and password share one field with a colon between them. Under HTTP basic
                // authentication a user name can't hold a colon, so the first one ends it and a
                // password may hold more.
                setText(tab, "basicAuthUserPassField",
                    kit.value(QStringLiteral("SCHEMA_REGISTRY_BASIC_USER")) + u':'
                        + kit.value(QStringLiteral("SCHEMA_REGISTRY_BASIC_PASSWORD")));
            }
            if (!truststore.isEmpty()) {
                selectConstant<model::kafka::enums::SupportedKeyType>(
                    tab, "truststoreTypeCombo", QStringLiteral("PEM"));
                setText(tab, "truststoreLocationField", kit.value(truststore));
            }
            // Set in each row, on or off, so the result doesn't depend on the dialog's default.
            tab.findChild<QCheckBox*>(QStringLiteral("validateHostnameCheck"))->setChecked(validateHostname);
            if (!keystore.isEmpty()) {
                tab.findChild<QCheckBox*>(QStringLiteral("twoWaySslCheck"))->setChecked(true);
                selectConstant<model::kafka::enums::SupportedKeyType>(tab, "keystoreTypeCombo", QStringLiteral("P12"));
                setText(tab, "keystoreLocationField", kit.value(keystore));
                setText(tab, "keystorePasswordField", kit.value(QStringLiteral("KAFKA_SSL_STORE_PASSWORD")));
            }
            auto* test = button(view, "testSchemaRegistryButton");
            // A hidden or disabled button would swallow the click and the wait would run its full
            // time. The text set here ends the test at once and names the cause.
            if (!test->isVisible() || !test->isEnabled()) {
                answer = QStringLiteral("Test Schema Registry not offered");
                view.reject();
                return;
            }
            const qsizetype answered = m_app.answeredDialogs().size();
            m_app.answerNextDialog(QStringLiteral("OK"), std::chrono::seconds(60));
            test->click();
            // The dialog's busy mask covers it while the test runs.
            auto* mask = view.findChild<QWidget*>(QStringLiteral("maskerPane"));
            // Read straight after the click, before the wait below lets further events run;
            // afterwards the test may be over and the mask gone.
            const bool masked = mask != nullptr && mask->isVisible();
            AppHarness::waitFor([&] { return m_app.answeredDialogs().size() > answered; }, std::chrono::seconds(60));
            // Takes the first answer after the click and not the last one in the list, so a later
            // dialog can't hide it.
            answer = m_app.answeredDialogs().size() > answered ? m_app.answeredDialogs().at(answered)
                                                               : QStringLiteral("no answer");
            // The added words make the answer differ from the success text, so a row that should
            // succeed fails on the comparison. Rows that expect a failure are caught by the
            // separate check for these words.
            if (!masked) {
                answer += QStringLiteral(" (no busy mask)");
            }
            view.reject();
        });
        toolBar()->newConnectionAction()->trigger();
        // The 90 seconds are longer than the 60 the steps may spend on the answer, so a missing
        // answer is reported by its own text.
        QVERIFY(AppHarness::waitFor([&answer] { return !answer.isEmpty(); }, std::chrono::seconds(90)));
        // Switched off before the comparisons, since a failed one leaves the function and the
        // preference would stay on for whatever runs next.
        proxy.setUseProxy(false);
        // Compares two truth values: a row that expects a failure accepts any text but the success
        // message.
        QCOMPARE(answer == QStringLiteral("A connection was successfully made!"), succeeds);
        QVERIFY2(!answer.contains(QStringLiteral("busy mask")), qPrintable(answer));
        // Secrets stay out of the error text.
        QVERIFY2(!answer.contains(kit.value(QStringLiteral("SCHEMA_REGISTRY_BASIC_PASSWORD"))), qPrintable(answer));
    }

    // Runs once after all tests, failed ones included. The application is stopped first and the
    // listener's server manager after it.
    void cleanupTestCase()
    {
        m_app.stop();
        // The listener thread must not outlive the run's logging.
        logic::injector::Globals::instance().getRemoteListenerServerManager().stop();
    }
};

QTEST_MAIN(TestClusterConnections)
#include "tst_ClusterConnections.moc"
