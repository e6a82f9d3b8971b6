// The composition root against the kit's broker: the services the injector
// makes and wires, used through the core bundle's facade as the user
// interface uses them; kcat reads back what they wrote.

#include "integration/support/RdKafkaTestKit.h"
#include "logic/injector/CoreServices.h"
#include "logic/injector/ServiceInjector.h"
#include "logic/kafka/KafkaWrapperService.h"
#include "model/cluster/ClusterContext.h"
#include "preferences/OrvantaPreferences.h"
#include "pt/emitter/PollingSettings.h"
#include "pt/service/AdminClientService.h"
#include "pt/service/DeserializationService.h"
#include "pt/service/StatisticsCache.h"
#include "unit/core/preferences/PreferencesTestSupport.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using namespace orvanta;
using logic::injector::CoreServices;
using logic::injector::ServiceInjector;
using logic::kafka::SeekOptions;
using orvanta::model::cluster::ClusterContext;

// The temporary directory is a member so that it outlives the test function and is removed only
// when the test object goes.
class tst_CompositionRoot : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;

private Q_SLOTS:
    // Runs after the test function, when the injector made there has already been destroyed.
    void cleanupTestCase() { QVERIFY(orvanta::tests::waitForClientCloses()); }

    void initTestCase()
    {
        // Whatever the services keep per user goes to a folder of the test's own.
        QVERIFY(m_home.isValid());
        // These variables apply to the whole process and must be set before the injector makes any
        // service that looks up its folders; initTestCase runs early enough for that. qputenv
        // takes bytes, so the paths are encoded as file names.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("config"))));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("cache"))));
    }

    void injectedServicesWorkAgainstTheBroker()
    {
        KIT_VALUE(bootstrap, "KAFKA_PLAINTEXT");
        // The order of these three matters. Each is built on the one before, and destruction runs
        // in reverse, so the preferences still exist while the injector is torn down.
        preferences::test::TestEnvironment environment;
        preferences::OrvantaPreferences preferences(environment.environment);
        // The injector receives a function that returns a reference to the local preferences, not
        // a copy.
        ServiceInjector injector([&preferences]() -> preferences::OrvantaPreferences& { return preferences; });
        const CoreServices& core = injector.getCoreServices();
        logic::kafka::KafkaWrapperService* facade = core.getKafkaWrapperService();
        QVERIFY(facade);

        ClusterContext cluster;
        cluster.setId(QStringLiteral("composition-root"));
        cluster.getClusterProperties().setName(QStringLiteral("kit"));
        cluster.getClusterProperties().setBootstrapServers(bootstrap);
        cluster.setPollingSettings(pt::emitter::PollingSettings::create(cluster, 1000));
        // Registers the cluster with the deserialization service once its id and properties are
        // complete; writing and reading messages comes later.
        core.getDeserializationService()->add(cluster);

        const auto connection = facade->testConnection(cluster);
        QVERIFY2(connection.isSuccess(), qPrintable(connection.getErrorMessage().value_or(QString())));
        // This call has to come before the cache look-up, as it collects the statistics that are
        // expected there.
        const auto statistics = facade->getStatistics(cluster);
        QVERIFY2(statistics.isSuccess(), qPrintable(statistics.getErrorMessage().value_or(QString())));
        // The statistics reached the cache the bundle shares with the other services.
        QVERIFY(core.getStatisticsCache()->get(cluster).getStatus() == pt::model::ServerStatusDTO::ONLINE);

        const QString topic = tests::uniqueTopic(QStringLiteral("composition-root"));
        // With a single partition there is one defined order, so the message of the facade gets
        // offset 0 and the one from kcat offset 1.
        const auto created = facade->createTopic(
            cluster, pt::model::TopicCreationDTO::builder().name(topic).partitions(1).replicationFactor(1).build());
        QVERIFY2(created.isSuccess(), qPrintable(created.getErrorMessage().value_or(QString())));

        // Written through the bundle, read by kcat; written by kcat, read through the bundle.
        const QString raw = QStringLiteral("String (raw)");
        const auto sent
            = facade->sendMessage(cluster, topic, 0, {}, QStringLiteral("k1"), QStringLiteral("v1"), raw, raw);
        QVERIFY2(sent.isSuccess(), qPrintable(sent.getErrorMessage().value_or(QString())));
        QCOMPARE(tests::kcatConsume(bootstrap, topic, 0), QStringList { QStringLiteral("k1|v1|0|") });
        QVERIFY(tests::kcatProduce(bootstrap, topic, 0, { "k2|v2" }));
        pt::model::SerdeDescriptionDTO serde;
        serde.setName(raw);
        // Reading from the earliest offset takes in both messages, whichever side wrote them.
        const auto page = facade->getMessages(SeekOptions::builder()
                                                  .pollingModeType(pt::model::PollingModeDTO::EARLIEST)
                                                  .keySerde(serde)
                                                  .valueSerde(serde)
                                                  .build(),
            cluster, *created.getValue(), true);
        QVERIFY2(page.isSuccess(), qPrintable(page.getErrorMessage().value_or(QString())));
        // A message without a key adds an empty string, so it shows up as a difference in the
        // comparison.
        QStringList keys;
        for (const auto& event : page.getValue()->getMessages())
            keys << event.getMessage()->getKey().value_or(QString());
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(keys, (QStringList { QStringLiteral("k1"), QStringLiteral("k2") }));

        QVERIFY(facade->deleteTopic(cluster, topic).isSuccess());
        // Closes the admin clients while the services still exist, ahead of the wait in
        // cleanupTestCase.
        core.getAdminClientService()->close();
    }
};

QTEST_GUILESS_MAIN(tst_CompositionRoot)
#include "tst_CompositionRoot.moc"
