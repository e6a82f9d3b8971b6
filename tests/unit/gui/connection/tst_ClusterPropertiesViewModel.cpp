/*
 * Qt Test cases drive the view model of a cluster properties dialog without widgets. Values go in
 * through a ClusterContext or the tabs' setters, and come back out through validity flags,
 * messages, the saved result and the context handed to a connection test. Connection tests go to
 * FakeConnection, which stands in for the facade and records its call, while dialogs end up in the
 * fixture's list instead of on screen. Each test builds its own view models; only the temporary
 * file is shared, and initTestCase must open it before its name is used. The asynchronous tests
 * need the event loop to turn before an answer can be checked.
 */
#include "gui/connection/properties/ClusterPropertiesViewModel.h"
#include "gui/connection/properties/general/GeneralPropertiesViewModel.h"
#include "gui/connection/properties/schemaregistry/SchemaRegistryPropertiesViewModel.h"
#include "gui/connection/properties/security/SecurityPropertiesViewModel.h"
#include "logic/cluster/JaasTemplates.h"
#include "logic/kafka/ConnectionFacade.h"
#include "unit/gui/support/PanelFixture.h"

#include <QtCore/QSemaphore>
#include <QtCore/QTemporaryFile>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <memory>
#include <mutex>

using namespace orvanta;
using gui::connection::properties::ClusterPropertiesViewModel;
using gui::connection::properties::security::SecurityPropertiesViewModel;
using model::cluster::ClusterContext;
using model::kafka::enums::BrokerSecurityType;
using model::kafka::enums::SupportedKeyType;

namespace {

// Answers both tests with `answer` and keeps the context it was given; with
// `hold` set, a test waits until the semaphore is released.
struct FakeConnection : logic::kafka::ConnectionFacade
{
    logic::kafka::KafkaResult<bool> testConnection(const ClusterContext& cluster) override
    {
        return record(QStringLiteral("kafka"), cluster);
    }
    logic::kafka::KafkaResult<bool> testSchemaRegistry(const ClusterContext& cluster) override
    {
        return record(QStringLiteral("registry"), cluster);
    }
    logic::kafka::KafkaResult<bool> record(const QString& which, const ClusterContext& cluster)
    {
        // The wait comes before the lock, so a held call does not keep the mutex, and calls stays
        // empty until the semaphore is released.
        if (hold) {
            hold->acquire();
        }
        const std::lock_guard lock(mutex);
        calls << which;
        // The context is copied, so a test can still inspect it after the view model that built it
        // is gone.
        tested = cluster;
        return answer;
    }

    logic::kafka::KafkaResult<bool> answer = logic::kafka::KafkaResult<bool>::success(true);
    // Not owned. The semaphore has to outlive any call that may still be waiting on it.
    QSemaphore* hold = nullptr;
    std::mutex mutex;
    QStringList calls;
    // Empty until the first call has been recorded, so check calls before dereferencing it.
    std::optional<ClusterContext> tested;
};

// Builds a context that is valid only because of its switches: the key store path and the registry
// URL are both bad, but two-way SSL and the registry are off. The trust store does count under
// SASL_SSL, so the caller must pass the path of an existing file.
ClusterContext secured(const QString& truststore)
{
    ClusterContext context;
    auto& properties = context.getClusterProperties();
    properties.setName(QStringLiteral("prod"));
    properties.setBootstrapServers(QStringLiteral("b1:9093"));
    properties.setDefaultKeySerde(QStringLiteral("Long"));
    auto& security = properties.security();
    security.setSecurityType(BrokerSecurityType::SASL_SSL);
    security.setJaasConfig(QStringLiteral("jaas;"));
    // Matches neither mechanism set by the JAAS examples, which shows that loading keeps a
    // mechanism it finds rather than replacing it.
    security.setSaslType(QStringLiteral("CUSTOM"));
    security.setTruststoreLocation(truststore);
    security.setTruststoreKeyType(SupportedKeyType::PEM);
    security.setTruststorePassword(QStringLiteral("kept"));
    security.setKeystoreLocation(QStringLiteral("/nonexistent/k.p12"));
    security.setTwoWaySslEnabled(false);
    auto& registry = properties.confluentSchemaRegistrySecurity();
    registry.setUseSchemaRegistry(false);
    registry.setSchemaRegistryUrl(QStringLiteral("not a url"));
    registry.setBasicAuthUserPass(QStringLiteral("u:p"));
    return context;
}

} // namespace

class tst_ClusterPropertiesViewModel : public QObject
{
    Q_OBJECT

private:
    // A member, so the file stays on disk for the whole run; QTemporaryFile removes it when the
    // test object is destroyed.
    QTemporaryFile m_existing;

private Q_SLOTS:
    // Qt Test runs this once before the other slots. The file has no name until it is opened, and
    // an empty path would count as no file at all, so a failure here has to stop the run.
    void initTestCase() { QVERIFY(m_existing.open()); }

    // Loaded values reach the tabs; Save writes the edits into a copy with the
    // same identity and keeps what no tab shows; a test context is new.
    void loadEditAndSave()
    {
        gui::test::PanelFixture f;
        const ClusterContext opened = secured(m_existing.fileName());
        ClusterPropertiesViewModel vm(
            gui::connection::ConnectionServices::from(f.services().build()), opened, gui::async::TaskRunner());
        QCOMPARE(vm.title(), QStringLiteral("prod - Cluster properties"));
        auto* security = vm.security();
        QCOMPARE(security->securityType(), BrokerSecurityType::SASL_SSL);
        QCOMPARE(security->saslType(), QStringLiteral("CUSTOM"));
        QVERIFY(!security->truststorePasswordShown());
        // The missing key store file raises no complaint because two-way SSL is off.
        QVERIFY(security->isValid());
        QVERIFY(vm.schemaRegistry()->isValid());

        // The two fields treat spaces differently: the name is saved exactly as typed, " prod 2 ",
        // while "  b2:9093 " is saved as "b2:9093".
        vm.general()->setName(QStringLiteral(" prod 2 "));
        vm.general()->setBootstrapServers(QStringLiteral("  b2:9093 "));
        security->setSecurityType(BrokerSecurityType::PLAINTEXT);
        // The title keeps the name the dialog was opened with and does not follow edits.
        QCOMPARE(vm.title(), QStringLiteral("prod - Cluster properties"));
        QVERIFY(vm.save());
        const auto& saved = vm.result()->getClusterProperties();
        QCOMPARE(vm.result()->getId(), opened.getId());
        QCOMPARE(saved.getName(), QStringLiteral(" prod 2 "));
        QCOMPARE(saved.getBootstrapServers(), QStringLiteral("b2:9093"));
        QCOMPARE(saved.getDefaultKeySerde(), QStringLiteral("Long"));
        // Hidden sections keep their values.
        QCOMPARE(saved.getSecurity().getSecurityType(), BrokerSecurityType::PLAINTEXT);
        QCOMPARE(saved.getSecurity().getJaasConfig(), QStringLiteral("jaas;"));
        QCOMPARE(saved.getSecurity().getTruststorePassword(), QStringLiteral("kept"));
        QCOMPARE(saved.getConfluentSchemaRegistrySecurity().getSchemaRegistryUrl(), QStringLiteral("not a url"));
        QCOMPARE(saved.getConfluentSchemaRegistrySecurity().getBasicAuthUserPass(), QStringLiteral("u:p"));
        // The caller's context still has its old name, so neither editing nor saving wrote through
        // to it.
        QCOMPARE(opened.getClusterProperties().getName(), QStringLiteral("prod"));
        QVERIFY(vm.populateTestClusterContext().getId() != opened.getId());
        QCOMPARE(vm.populateTestClusterContext().getClusterProperties().getName(), QStringLiteral(" prod 2 "));
        // Cancel also drops a result that an earlier Save has already produced.
        vm.cancel();
        QVERIFY(!vm.result());
    }

    // The protocol and the two-way switch decide which sections show and
    // which of their fields count for validity.
    void protocolSections_data()
    {
        // The protocol travels through the table as an int and is cast back to the enum in the
        // test.
        QTest::addColumn<int>("protocol");
        QTest::addColumn<bool>("twoWay");
        QTest::addColumn<bool>("ssl");
        QTest::addColumn<bool>("keyStore");
        QTest::addColumn<bool>("sasl");
        QTest::addColumn<QStringList>("messages");
        const QString missing = QStringLiteral("The specified file does not exist");
        const QString jaas = QStringLiteral("Please enter JAAS config.");
        // Two-way SSL alone does not bring up the key store section; the protocol must use SSL as
        // well.
        QTest::newRow("plaintext, two-way on")
            << int(BrokerSecurityType::PLAINTEXT) << true << false << false << false << QStringList();
        QTest::newRow("ssl") << int(BrokerSecurityType::SSL) << false << true << false << false
                             << QStringList { missing };
        // The same text is expected twice, once for the trust store and once for the key store,
        // since both paths are missing.
        QTest::newRow("ssl, two-way") << int(BrokerSecurityType::SSL) << true << true << true << false
                                      << QStringList { missing, missing };
        QTest::newRow("sasl plaintext") << int(BrokerSecurityType::SASL_PLAINTEXT) << true << false << false << true
                                        << QStringList { jaas };
        // The order matters because whole lists are compared: the JAAS message comes first, then
        // the two store files.
        QTest::newRow("sasl ssl, two-way") << int(BrokerSecurityType::SASL_SSL) << true << true << true << true
                                           << QStringList { jaas, missing, missing };
    }
    void protocolSections()
    {
        QFETCH(int, protocol);
        QFETCH(bool, twoWay);
        SecurityPropertiesViewModel vm({});
        // Both paths are bad in every row, so the messages show exactly which sections are being
        // counted.
        vm.setTruststoreLocation(QStringLiteral("/nonexistent/ca.pem"));
        vm.setKeystoreLocation(QStringLiteral("/nonexistent/k.p12"));
        vm.setTwoWaySslEnabled(twoWay);
        // Created after the setters above, so it sees only signals caused by the protocol change.
        QSignalSpy sections(&vm, &SecurityPropertiesViewModel::sectionsChanged);
        vm.setSecurityType(BrokerSecurityType(protocol));
        QFETCH(bool, ssl);
        QFETCH(bool, keyStore);
        QFETCH(bool, sasl);
        QFETCH(QStringList, messages);
        QCOMPARE(vm.sslSectionShown(), ssl);
        QCOMPARE(vm.keyStoreSectionShown(), keyStore);
        QCOMPARE(vm.saslSectionShown(), sasl);
        QCOMPARE(vm.validationMessages(), messages);
        // The plaintext row expects no signal, and every other row at least one. Emitting on a
        // call that changes nothing would break the first row.
        QCOMPARE(sections.isEmpty(), BrokerSecurityType(protocol) == BrokerSecurityType::PLAINTEXT);
        // A JAAS text and existing (or no) store files make every protocol valid.
        vm.setJaasConfig(QStringLiteral("x required;"));
        vm.setTruststoreLocation(m_existing.fileName());
        // An empty path means no store and is accepted, even in the rows where two-way SSL shows
        // the key store section.
        vm.setKeystoreLocation(QString());
        QVERIFY(vm.isValid());
    }

    // The registry switch: off, nothing of the tab counts; on, the URL and
    // the store paths do, and the registry test is offered on its own tab.
    void registrySwitchAndButtons()
    {
        gui::test::PanelFixture f;
        // Without a context to open, the title has no name prefix and the required fields start
        // out empty.
        ClusterPropertiesViewModel vm(
            gui::connection::ConnectionServices::from(f.services().build()), std::nullopt, gui::async::TaskRunner());
        QCOMPARE(vm.title(), QStringLiteral("Cluster properties"));
        QVERIFY(!vm.saveEnabled());
        QVERIFY(!vm.testConnectionEnabled());
        // The dialog shows one message at a time, prefixed with the tab it comes from.
        QCOMPARE(vm.validationMessage(), QStringLiteral("General: Please enter a name for the cluster."));
        vm.general()->setName(QStringLiteral("n"));
        // A bare host without a port is enough for the bootstrap servers.
        vm.general()->setBootstrapServers(QStringLiteral("h"));
        QVERIFY(vm.saveEnabled());
        QVERIFY(vm.validationMessage().isEmpty());

        auto* registry = vm.schemaRegistry();
        registry->setSchemaRegistryUrl(QStringLiteral("ftp://r"));
        registry->setTruststoreLocation(QStringLiteral("/nonexistent/ca.pem"));
        QVERIFY(!registry->sslSectionShown());
        QVERIFY(registry->isValid());
        QVERIFY(!vm.testSchemaRegistryEnabled());
        // The spy watches the dialog's view model, not the tab, so it proves that a change on a
        // tab is passed on to the dialog.
        QSignalSpy state(&vm, &ClusterPropertiesViewModel::stateChanged);
        registry->setUseSchemaRegistry(true);
        QVERIFY(!state.isEmpty());
        QVERIFY(registry->sslSectionShown());
        QCOMPARE(registry->validationMessages(),
            (QStringList { QStringLiteral("Please enter a valid Schema Registry URL."),
                QStringLiteral("The specified file does not exist") }));
        // The tab reports two problems here, but the dialog shows only the first, the one about
        // the URL.
        QCOMPARE(vm.validationMessage(), QStringLiteral("Schema Registry: Please enter a valid Schema Registry URL."));
        // An invalid registry tab stops Save, not the Kafka test.
        QVERIFY(!vm.saveEnabled());
        QVERIFY(vm.testConnectionEnabled());
        QVERIFY(!vm.testSchemaRegistryEnabled());
        // Credentials belong in the basic-authentication field, not in an address.
        registry->setTruststoreLocation(QString());
        registry->setSchemaRegistryUrl(QStringLiteral("https://bob:pw@r2:8081"));
        QCOMPARE(registry->validationMessages(),
            QStringList { QStringLiteral(
                "The URL must not hold a user name or password: enter them as User:password under Basic Auth.") });
        QVERIFY(!vm.saveEnabled());
        // The surrounding spaces do not make the URL invalid, and the saved value at the end of
        // the test is without them.
        registry->setSchemaRegistryUrl(QStringLiteral(" http://r:8081 "));
        QVERIFY(vm.saveEnabled());
        QVERIFY(vm.testSchemaRegistryEnabled());
        // Enabled and visible are separate states: the registry test is already allowed here, but
        // its button appears only once tab 2 is current.
        QVERIFY(!vm.testSchemaRegistryVisible());
        vm.setCurrentTab(2);
        QVERIFY(vm.testSchemaRegistryVisible());
        QVERIFY(vm.save());
        QCOMPARE(vm.result()->getClusterProperties().getConfluentSchemaRegistrySecurity().getSchemaRegistryUrl(),
            QStringLiteral("http://r:8081"));
    }

    // Each example replaces the whole text and selects its mechanism.
    void jaasExamples()
    {
        SecurityPropertiesViewModel vm({});
        vm.setJaasConfig(QStringLiteral("typed"));
        vm.applyJaasExample(SecurityPropertiesViewModel::JaasExample::SCRAM);
        QCOMPARE(vm.jaasConfig(), logic::cluster::JaasTemplates::scram());
        QCOMPARE(vm.saslType(), QStringLiteral("SCRAM-SHA-256"));
        // Applied on top of the SCRAM example, so both the text and the mechanism must change
        // again.
        vm.applyJaasExample(SecurityPropertiesViewModel::JaasExample::PLAIN);
        QCOMPARE(vm.jaasConfig(), logic::cluster::JaasTemplates::plain());
        QCOMPARE(vm.saslType(), QStringLiteral("PLAIN"));
    }

    // Both tests run on a new context with the values of the tabs and report
    // through the dialog service; the buttons are off while one runs.
    void connectionTests_data()
    {
        QTest::addColumn<bool>("registry");
        QTest::addColumn<bool>("value");
        // The failure's text; empty: the test ends with the value.
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        const QString success = QStringLiteral("Connection success");
        const QString made = QStringLiteral("A connection was successfully made!");
        const QString error = QStringLiteral("Error connecting");
        QTest::newRow("kafka succeeds") << false << true << QString() << QStringLiteral("information") << success
                                        << made;
        QTest::newRow("registry succeeds")
            << true << true << QString() << QStringLiteral("information") << success << made;
        // The call itself succeeds but answers false. There is no failure text to show, so a
        // general message is expected.
        QTest::newRow("neither") << false << false << QString() << QStringLiteral("error") << error
                                 << QStringLiteral("The connection test did not succeed.");
        // The failure's own text must reach the dialog unchanged. The value column is not used in
        // this row.
        QTest::newRow("fails") << true << false << QStringLiteral("Broker down") << QStringLiteral("error") << error
                               << QStringLiteral("Broker down");
    }
    void connectionTests()
    {
        QFETCH(bool, registry);
        gui::test::PanelFixture f;
        FakeConnection connection;
        QFETCH(bool, value);
        QFETCH(QString, failure);
        using Result = logic::kafka::KafkaResult<bool>;
        connection.answer = failure.isEmpty() ? Result::success(value) : Result::failure(failure, nullptr);
        const ClusterContext opened = secured(m_existing.fileName());
        const auto services
            = gui::connection::ConnectionServices::from(f.services().connectionFacade(&connection).build());
        // The runner gets the executor from the services, so the call runs apart from the test,
        // and its end can be awaited.
        ClusterPropertiesViewModel vm(
            services, opened, gui::async::TaskRunner(services.tasks(), gui::async::Mask::None));
        // The opened context has the registry off and a bad URL, so both are set right here;
        // otherwise the registry test would not be enabled.
        vm.schemaRegistry()->setUseSchemaRegistry(true);
        vm.schemaRegistry()->setSchemaRegistryUrl(QStringLiteral("http://r:8081"));
        vm.general()->setName(QStringLiteral("on screen"));
        registry ? vm.testSchemaRegistry() : vm.testConnection();
        // Checked straight after the start, before the event loop has turned. QTRY_VERIFY below
        // then processes events until the test has ended.
        QVERIFY(vm.testRunning());
        QVERIFY(!vm.testConnectionEnabled());
        QVERIFY(!vm.testSchemaRegistryEnabled());
        QTRY_VERIFY(!vm.testRunning());
        QVERIFY(vm.testConnectionEnabled());
        // Comparing the whole list proves that exactly one call was made and that it was the
        // chosen one. It also ensures that tested is set before the next line reads it.
        QCOMPARE(connection.calls, QStringList { registry ? QStringLiteral("registry") : QStringLiteral("kafka") });
        QVERIFY(connection.tested->getId() != opened.getId());
        QCOMPARE(connection.tested->getClusterProperties().getName(), QStringLiteral("on screen"));
        // QCOMPARE leaves the test on a mismatch, so first() below is never reached with an empty
        // list.
        QCOMPARE(f.dialogs.shown.size(), 1);
        QTEST(f.dialogs.shown.first().kind, "kind");
        QTEST(f.dialogs.shown.first().title, "title");
        QTEST(f.dialogs.shown.first().message, "message");
        // A connection test must not act like Save: the result stays empty.
        QVERIFY(!vm.result());
    }

    // A test that ends after the dialog is gone shows nothing.
    void noAnswerAfterClose()
    {
        gui::test::PanelFixture f;
        FakeConnection connection;
        // Starts with no permits, so the worker blocks in record() until release() is called.
        QSemaphore hold;
        connection.hold = &hold;
        const auto services
            = gui::connection::ConnectionServices::from(f.services().connectionFacade(&connection).build());
        auto vm = std::make_unique<ClusterPropertiesViewModel>(
            services, secured(m_existing.fileName()), gui::async::TaskRunner(services.tasks(), gui::async::Mask::None));
        vm->testConnection();
        // Destroys the view model while its test is still waiting. Releasing the semaphore first
        // could let the answer arrive before the close, and the case would go untested.
        vm.reset();
        hold.release();
        // This proves only that the fake was called, not that its answer has been passed on.
        QTRY_COMPARE(connection.calls.size(), 1);
        // Waiting for the executor to finish means that whatever the worker posts has been posted.
        // The two calls below then deliver it, so an empty dialog list is a real outcome and not
        // just an early look.
        f.executor.shutdown();
        QVERIFY(f.executor.awaitTermination(std::chrono::seconds(10)));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(f.dialogs.shown.isEmpty());
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included here,
// after the class.
QTEST_MAIN(tst_ClusterPropertiesViewModel)
#include "tst_ClusterPropertiesViewModel.moc"
