// The admin client service's settings and failures, with a stand-in for the
// Kafka client that records what it was made with.

#include "kafka/rdkafka/Futures.h"
#include "kafka/rdkafka/IllegalStateException.h"
#include "kafka/rdkafka/KafkaException.h"
#include "model/cluster/ClusterContext.h"
#include "preferences/KafkaPreferences.h"
#include "pt/service/AdminClientService.h"
#include "pt/service/KafkaServicesValidation.h"

#include <QtTest/QTest>

using namespace orvanta::pt::service;
using orvanta::kafka::rdkafka::Futures;
using orvanta::kafka::rdkafka::IllegalStateException;
using orvanta::kafka::rdkafka::KafkaAdminHandle;
using orvanta::kafka::rdkafka::KafkaClientConfig;
using orvanta::kafka::rdkafka::KafkaException;
using orvanta::model::cluster::ClusterContext;

// Qt Test runs the private slots one by one, and a slot ending in _data supplies the rows for the
// slot of the same name. Failures inside a future reach the test as exceptions when Futures::take
// unwraps it.
class tst_AdminClientService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clientsTakeTheCurrentPreferences()
    {
        // The 4000 and 14000 given here come back below as the request and API timeouts of the
        // first client.
        orvanta::preferences::KafkaPreferences preferences(4000, 14000, 1000, 100, 500, 1500, 4000);
        QList<KafkaClientConfig> made;
        // The factory stores the config before it throws, so a failed creation still leaves
        // something to check. It holds made by reference, so made must be declared before the
        // service and outlive it.
        AdminClientService service(
            &preferences, [&made](KafkaClientConfig config) -> std::shared_ptr<KafkaAdminHandle> {
                made.append(config);
                throw KafkaException(RD_KAFKA_RESP_ERR__TRANSPORT, QStringLiteral("unreachable"));
            });
        ClusterContext cluster;
        cluster.getClusterProperties().setName("prod");
        cluster.getClusterProperties().setBootstrapServers("broker:9092");

        try {
            Futures::take(service.get(cluster));
            QFAIL("no exception");
        } catch (const IllegalStateException& failure) {
            QCOMPARE(failure.message(),
                QStringLiteral("Error while creating AdminClient for Cluster ") + cluster.getIdName());
            // The transport error code appears in the text as NetworkException, followed by the
            // message given to the factory.
            QVERIFY(
                KafkaServicesValidation::rootCauseText(failure.cause()).startsWith("NetworkException: unreachable"));
        }
        QVERIFY(!service.isCached(cluster));
        // The service keeps a pointer to the preferences, so changing them after its construction
        // must affect the next client it makes.
        preferences.setKafkaRequestTimeout(7000);
        preferences.setKafkaApiTimeout(21000);
        QVERIFY_THROWS_EXCEPTION(IllegalStateException, Futures::take(service.get(cluster)));

        QCOMPARE(made.size(), 2); // the failure is not remembered
        QCOMPARE(made[0].requestTimeout().count(), 4000);
        QCOMPARE(made[0].apiTimeout().count(), 14000);
        QCOMPARE(made[1].requestTimeout().count(), 7000);
        QCOMPARE(made[1].apiTimeout().count(), 21000);
        QCOMPARE(made[0].value("bootstrap.servers"), QStringLiteral("broker:9092"));
        QCOMPARE(made[0].value("allow.auto.create.topics"), QStringLiteral("false"));
        // Only the last number is captured. The two ids are compared with each other, so the test
        // does not depend on where the counting starts.
        const QRegularExpression id(QStringLiteral("^orvanta-ui-admin-\\d+-(\\d+)$"));
        const auto first = id.match(made[0].clientId()), second = id.match(made[1].clientId());
        QVERIFY2(first.hasMatch(), qPrintable(made[0].clientId()));
        // If the second id did not match, its capture would be empty and convert to 0, which can
        // never equal a non-negative number plus one, so the comparison would still fail.
        QCOMPARE(second.captured(1).toLongLong(), first.captured(1).toLongLong() + 1);
    }

    // With null preferences and no factory passed, the bad truststore path must surface from the
    // future as the root cause under an IllegalStateException.
    void unusableSettingsFailTheGet()
    {
        AdminClientService service(nullptr);
        ClusterContext cluster;
        orvanta::model::cluster::ClusterSecurity security(orvanta::model::kafka::enums::BrokerSecurityType::SSL,
            orvanta::model::kafka::enums::SupportedKeyType::JKS, orvanta::model::kafka::enums::SupportedKeyType::P12);
        security.setTruststoreLocation(QStringLiteral("/nonexistent/trust.p12"));
        cluster.getClusterProperties().setSecurity(security);
        try {
            Futures::take(service.get(cluster));
            QFAIL("no exception");
        } catch (const IllegalStateException& failure) {
            QVERIFY(KafkaServicesValidation::rootCauseText(failure.cause()).contains("/nonexistent/trust.p12"));
        }
    }

    void validationProperties()
    {
        orvanta::model::cluster::ClusterProperties cluster;
        const auto properties = KafkaServicesValidation::validationProperties("h:1", cluster);
        QCOMPARE(properties.value("bootstrap.servers"), QStringLiteral("h:1"));
        QCOMPARE(properties.value("retries"), QStringLiteral("1"));
        QCOMPARE(properties.value("request.timeout.ms"), QStringLiteral("5000"));
        QCOMPARE(properties.value("default.api.timeout.ms"), QStringLiteral("5000"));
        // Only the prefix is checked, so the rest of the id may vary.
        QVERIFY(properties.value("client.id").startsWith("orvanta-client-validation-"));
        QCOMPARE(properties.value("security.protocol"), QStringLiteral("PLAINTEXT"));
    }

    void bootstrapServers_data()
    {
        QTest::addColumn<QString>("servers");
        QTest::addColumn<bool>("valid");
        QTest::newRow("one") << "localhost:9092" << true;
        // A space after the comma is accepted, and 65535 is the highest valid port.
        QTest::newRow("several") << "a:1, b.example.com:65535" << true;
        // The brackets separate the colons of the address from the one before the port.
        QTest::newRow("ipv6") << "[::1]:9092" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank") << "  " << false;
        QTest::newRow("no port") << "localhost" << false;
        QTest::newRow("port zero") << "localhost:0" << false;
        QTest::newRow("port too big") << "localhost:70000" << false;
        QTest::newRow("blank inside") << "local host:1" << false;
    }
    void bootstrapServers()
    {
        QFETCH(QString, servers);
        QFETCH(bool, valid);
        // A valid row passes when the call simply returns; an exception escaping from it fails the
        // test.
        if (valid)
            KafkaServicesValidation::checkBootstrapServers(servers);
        else
            QVERIFY_THROWS_EXCEPTION(KafkaException, KafkaServicesValidation::checkBootstrapServers(servers));
    }

    void brokerConfigReadFailures()
    {
        // Nothing listens on port 1: every request times out.
        KafkaAdminHandle handle(KafkaClientConfig::fromJavaProperties(
            { { "bootstrap.servers", "127.0.0.1:1" }, { "default.api.timeout.ms", "1000" } }));
        // Without the third argument the timeout is swallowed and gives an empty result; passing
        // true makes the same timeout reach the caller.
        QVERIFY(Futures::take(ReactiveAdminClient::loadBrokersConfig(handle, { 1 })).isEmpty());
        try {
            Futures::take(ReactiveAdminClient::loadBrokersConfig(handle, { 1 }, true));
            QFAIL("no exception");
        } catch (const KafkaException& failure) {
            QVERIFY2(failure.isTimeout(), qPrintable(failure.message()));
        }
    }

    // A factory returning null must give a result that carries the error, not an exception out of
    // take.
    void registryTestWithoutClient()
    {
        const auto result = Futures::take(KafkaServicesValidation().validateSchemaRegistry([] { return nullptr; }));
        // The fallbacks make an absent flag or message fail the checks.
        QVERIFY(result.getError().value_or(false));
        QVERIFY(result.getErrorMessage().value_or("").startsWith("Error creating Schema Registry client: "));
    }
};

// The guiless main provides a core application without needing a display. As the Q_OBJECT class is
// defined in a source file, its moc code has to be included after it.
QTEST_GUILESS_MAIN(tst_AdminClientService)
#include "tst_AdminClientService.moc"
