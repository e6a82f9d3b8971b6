// The admin services against the kit's broker: clients per cluster on every
// listener, cluster facts, broker and topic operations, consumer groups and the
// connection tests with their failure messages.

#include "common/event/VeEventBus.h"
#include "integration/support/KitEnvironment.h"
#include "integration/support/RdKafkaTestKit.h"
#include "kafka/rdkafka/Futures.h"
#include "kafka/rdkafka/IllegalStateException.h"
#include "kafka/rdkafka/KafkaAdminHandle.h"
#include "kafka/rdkafka/RdKafkaHandles.h"
#include "model/cluster/ClusterContext.h"
#include "model/exception/IllegalEntityStateException.h"
#include "model/exception/NotFoundException.h"
#include "pt/service/AdminClientService.h"
#include "pt/service/BrokerService.h"
#include "pt/service/ClusterService.h"
#include "pt/service/ClustersStatisticsScheduler.h"
#include "pt/service/FeatureService.h"
#include "pt/service/KafkaServicesValidation.h"
#include "pt/service/StatisticsCache.h"
#include "pt/service/StatisticsService.h"

#include <QtCore/QUuid>
#include <QtNetwork/QHostInfo>
#include <QtTest/QTest>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace orvanta::pt::service;
using orvanta::kafka::rdkafka::Futures;
using orvanta::model::cluster::ClusterContext;
using orvanta::model::cluster::ClusterProperties;
using orvanta::model::cluster::ClusterSecurity;
using orvanta::model::kafka::enums::BrokerSecurityType;
using orvanta::model::kafka::enums::SupportedKeyType;
using orvanta::tests::KitEnvironment;
namespace kafka = orvanta::pt::model::kafka;

// Exercises the admin, statistics, broker and connection-test services against a running broker
// whose addresses and credentials come from the kit. Helpers turn kit values into cluster
// settings, contextOf() wraps those in a context, and await() turns each future into its value.
// The slots share one client and one topic and depend on running in the order they are declared:
// topicLifecycle() creates the topic, consumerGroups() and statisticsAndBrokers() use it, and
// deleteTopic() removes it.
Q_DECLARE_METATYPE(ClusterProperties)

namespace {

QString kit(const char* key)
{
    return KitEnvironment::instance().value(QString::fromLatin1(key));
}

// Takes the names of kit entries, not the credentials themselves, and looks them up. The module is
// given relative to Kafka's security package, for example "scram.ScramLoginModule". All three
// values are inserted in one pass, so a percent sign in a password is not taken for a placeholder.
QString jaas(const char* module, const char* userKey, const char* passwordKey)
{
    return QStringLiteral("org.apache.kafka.common.security.%1 required username=\"%2\" password=\"%3\";")
        .arg(QString::fromLatin1(module), kit(userKey), kit(passwordKey));
}

ClusterProperties cluster(const QString& name, const QString& bootstrap, const ClusterSecurity& security)
{
    ClusterProperties properties;
    properties.setName(name);
    properties.setBootstrapServers(bootstrap);
    properties.setSecurity(security);
    return properties;
}

ClusterProperties plaintext()
{
    return cluster("plain", kit("KAFKA_PLAINTEXT"), ClusterSecurity());
}

// Takes the password itself instead of a kit key, so that connectionTestFailures() can pass a
// wrong one with otherwise identical settings.
ClusterProperties saslPlain(const QString& password)
{
    ClusterSecurity security(BrokerSecurityType::SASL_PLAINTEXT, SupportedKeyType::JKS, SupportedKeyType::JKS);
    security.setSaslType(QStringLiteral("PLAIN"));
    security.setJaasConfig(QStringLiteral("org.apache.kafka.common.security.plain.PlainLoginModule required "
                                          "username=\"%1\" password=\"%2\";")
                               .arg(kit("KAFKA_PLAIN_USER"), password));
    return cluster("sasl-plain", kit("KAFKA_SASL_PLAINTEXT"), security);
}

// Sets up trust only. A caller that wants mutual TLS adds the key store afterwards.
ClusterSecurity tls(BrokerSecurityType type, SupportedKeyType trustType, const QString& trustStore)
{
    ClusterSecurity security(type, SupportedKeyType::JKS, trustType);
    security.setTruststoreLocation(trustStore);
    // A PEM file holds plain certificates and has no store password.
    if (trustType != SupportedKeyType::PEM)
        security.setTruststorePassword(kit("KAFKA_SSL_STORE_PASSWORD"));
    return security;
}

// Blocks until the future ends. A failure comes out as an exception on the test's own thread,
// which the tests that expect one rely on.
template <typename T> T await(QFuture<T> future)
{
    return Futures::take(future);
}

// Every call makes a context with an identity of its own, even for equal settings.
// oneClientPerCluster() depends on that.
ClusterContext contextOf(const ClusterProperties& properties)
{
    ClusterContext context;
    context.setClusterProperties(properties);
    return context;
}

} // namespace

class tst_AdminServices : public QObject
{
    Q_OBJECT

    AdminClientService m_service { nullptr };
    ClusterContext m_plain = contextOf(plaintext());
    // Fetched once in initTestCase() and used by the slots that follow. It belongs to m_plain.
    std::shared_ptr<ReactiveAdminClient> m_client;
    // Eight random characters keep runs that share a broker from touching each other's topic. The
    // group name is derived from it too.
    QString m_topic = QStringLiteral("orvanta-admin-") + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);

private Q_SLOTS:
    void initTestCase()
    {
        KIT_VALUE(address, "KAFKA_PLAINTEXT");
        Q_UNUSED(address);
        // A loaded machine slows TLS: a connection test that succeeds gets
        // time, and one that fails must still fail at once, well inside it.
        KafkaServicesValidation::setTimeout(std::chrono::seconds(30));
        // If the broker cannot be reached, this throws here, before any slot has started to work
        // on the topic.
        m_client = await(m_service.get(m_plain));
        QVERIFY(m_client);
    }

    void cleanupTestCase()
    {
        // Closing comes first, because the wait below is for the closes it sets off.
        m_service.close();
        QVERIFY(orvanta::tests::waitForClientCloses());
    }

    // Checks the client cache by comparing addresses, not settings: the same context must give the
    // same object, and another context another one.
    void oneClientPerCluster()
    {
        QCOMPARE(await(m_service.get(m_plain)).get(), m_client.get());
        // Same name, another identity: another client.
        ClusterContext twin = contextOf(plaintext());
        auto other = await(m_service.get(twin));
        QVERIFY(other.get() != m_client.get());
        // Concurrent first gets share the stored client.
        ClusterContext fresh = contextOf(plaintext());
        // Both requests are started before either is awaited; awaiting the first one here would
        // leave nothing concurrent to test.
        auto a = m_service.get(fresh);
        auto b = m_service.get(fresh);
        QCOMPARE(await(a).get(), await(b).get());
        const QString firstId = await(m_service.get(fresh))->adminClient().config().clientId();
        QVERIFY(firstId.startsWith("orvanta-ui-admin-"));
        // After removal the next request has to build a new client, which the id shows.
        m_service.remove(fresh);
        QVERIFY(!m_service.isCached(fresh));
        const QString secondId = await(m_service.get(fresh))->adminClient().config().clientId();
        // The last part of the id is compared as a number, since as text "10" would sort before
        // "9".
        QVERIFY(secondId.section('-', -1).toLongLong() > firstId.section('-', -1).toLongLong());
        // Leaves only the shared client in the cache for the slots that follow.
        m_service.remove(fresh);
        m_service.remove(twin);
    }

    // Each row pairs one listener with one way of logging in or one store format, so that a
    // failure points to a single combination.
    void everyListenerAndStoreFormat_data()
    {
        // A custom type in a data column needs the metatype declaration near the top.
        QTest::addColumn<ClusterProperties>("properties");
        QTest::newRow("sasl plain") << saslPlain(kit("KAFKA_PLAIN_PASSWORD"));
        ClusterSecurity scram(BrokerSecurityType::SASL_PLAINTEXT, SupportedKeyType::JKS, SupportedKeyType::JKS);
        // The spaces are part of the case: the row passes only if the mechanism name is still
        // recognised with them around it.
        scram.setSaslType(QStringLiteral(" SCRAM-SHA-256 "));
        scram.setJaasConfig(jaas("scram.ScramLoginModule", "KAFKA_SCRAM_SHA_256_USER", "KAFKA_SCRAM_SHA_256_PASSWORD"));
        QTest::newRow("sasl scram-256") << cluster("scram", kit("KAFKA_SASL_PLAINTEXT"), scram);
        QTest::newRow("ssl jks trust") << cluster("ssl", kit("KAFKA_SSL"),
            tls(BrokerSecurityType::SSL, SupportedKeyType::JKS, kit("KAFKA_SSL_TRUSTSTORE_JKS")));
        // Combines two store formats, a P12 trust store with a JKS key store, both opened with the
        // same password.
        ClusterSecurity mutual = tls(BrokerSecurityType::SSL, SupportedKeyType::P12, kit("KAFKA_SSL_TRUSTSTORE_P12"));
        mutual.setTwoWaySslEnabled(true);
        mutual.setKeystoreKeyType(SupportedKeyType::JKS);
        mutual.setKeystoreLocation(kit("KAFKA_SSL_CLIENT_JKS"));
        mutual.setKeystorePassword(kit("KAFKA_SSL_STORE_PASSWORD"));
        QTest::newRow("ssl mutual jks key store") << cluster("mutual", kit("KAFKA_SSL"), mutual);
        // Runs SCRAM inside TLS, with trust taken from a PEM file, so both layers must be right
        // for the row to pass.
        ClusterSecurity saslSsl = tls(BrokerSecurityType::SASL_SSL, SupportedKeyType::PEM, kit("KAFKA_SSL_CA_PEM"));
        saslSsl.setSaslType(QStringLiteral("SCRAM-SHA-512"));
        saslSsl.setJaasConfig(
            jaas("scram.ScramLoginModule", "KAFKA_SCRAM_SHA_512_USER", "KAFKA_SCRAM_SHA_512_PASSWORD"));
        QTest::newRow("sasl ssl pem") << cluster("sasl-ssl", kit("KAFKA_SASL_SSL"), saslSsl);
    }

    // Sends each set of settings down two paths, the cached admin client and the stand-alone
    // connection test, and expects both to work.
    void everyListenerAndStoreFormat()
    {
        QFETCH(ClusterProperties, properties);
        ClusterContext context = contextOf(properties);
        auto client = await(m_service.get(context));
        const auto description = await(client->describeCluster());
        // A missing id becomes an empty string and fails the comparison with a readable message,
        // instead of an empty optional being read.
        QCOMPARE(description.clusterId.value_or(QString()), kit("KAFKA_CLUSTER_ID"));
        QCOMPARE(description.nodes.size(), 1);
        // The listing with internal topics holds every topic of the plain listing.
        // Other tests make and delete topics meanwhile, so only topics listed
        // before and after it count.
        const auto before = await(client->listTopics(false));
        const auto withInternal = await(client->listTopics(true));
        const auto after = await(client->listTopics(false));
        for (const auto& topic : before) {
            // A topic deleted between the listings is missing from the last one and is skipped.
            // One created in between is not in the first and is never looked at.
            if (after.contains(topic))
                QVERIFY2(withInternal.contains(topic), qPrintable(topic));
        }
        const auto configs = await(ReactiveAdminClient::loadBrokersConfig(client->adminClient(), { 1 }));
        // value(1) is an empty list if the broker is missing from the answer, so that case fails
        // here too.
        QVERIFY(configs.value(1).size() > 50);
        // The connection test passes with the same settings.
        const auto validation
            = await(KafkaServicesValidation().validateClusterConnection(properties.getBootstrapServers(), properties));
        // A result without a verdict counts as an error, so the test cannot pass on an empty
        // answer.
        QVERIFY2(!validation.getError().value_or(true), qPrintable(validation.getErrorMessage().value_or("")));
        m_service.remove(context);
    }

    // Checks what the client has learned about the cluster, then refreshes it and expects the same
    // facts again.
    void clusterFacts()
    {
        const ConfigRelatedInfo facts = m_client->configRelatedInfo();
        // Only the first two parts of the version are compared, so 1.2.3 in the kit is checked as
        // 1.2.
        QVERIFY2(facts.version.startsWith(kit("KAFKA_VERSION").section('.', 0, 1)), qPrintable(facts.version));
        QVERIFY(facts.topicDeletionIsAllowed);
        QVERIFY(facts.features.contains(SupportedFeature::INCREMENTAL_ALTER_CONFIGS));
        QVERIFY(facts.features.contains(SupportedFeature::CONFIG_DOCUMENTATION_RETRIEVAL));
        QVERIFY(facts.features.contains(SupportedFeature::AUTHORIZED_SECURITY_ENABLED)); // the kit runs an authorizer
        const auto description = await(m_client->describeCluster());
        QVERIFY(description.controller.has_value());
        QVERIFY(description.authorizedOperations.has_value());
        QVERIFY(description.authorizedOperations->contains(kafka::AclOperation::ALTER));
        await(m_client->updateInternalStats(description.controller));
        QCOMPARE(m_client->configRelatedInfo(), facts);
        QVERIFY(!await(m_client->describeLogDirs({ 1 })).value(1).isEmpty());
    }

    // Takes one topic through creation, configuration, added partitions, records and record
    // deletion. It leaves the topic in place with four partitions, which later slots count on.
    void topicLifecycle()
    {
        await(m_client->createTopic(m_topic, 3, std::nullopt, { { "retention.ms", "3600000" } }));
        // The broker may confirm a creation before its metadata shows the topic, so the lookup is
        // repeated for up to 15 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(await(m_client->describeTopic(m_topic)).has_value(), 15000);
        const auto description = *await(m_client->describeTopic(m_topic));
        QCOMPARE(description.partitions.size(), 3);
        QVERIFY(description.partitions.first().leader.has_value());
        // A single lookup of an unknown name gives an empty optional, not an exception.
        QVERIFY(!await(m_client->describeTopic(m_topic + "-missing")).has_value());
        // Unknown names drop out of a batch; the known one stays.
        const auto both = await(m_client->describeTopics(QList<QString> { m_topic, m_topic + "-missing" }));
        QCOMPARE(both.keys(), (QList<QString> { m_topic }));

        // Reads the configuration from the broker on every call, so the retrying checks below see
        // fresh values. It returns nothing if the topic has no entry of that name.
        auto entryOf = [&](const QString& name) -> std::optional<kafka::ConfigEntry> {
            const auto configs = await(m_client->getTopicsConfig({ m_topic }, true));
            for (const kafka::ConfigEntry& entry : configs.value(m_topic)) {
                if (entry.name == name)
                    return entry;
            }
            return std::nullopt;
        };
        auto retention = entryOf("retention.ms");
        QVERIFY(retention);
        QCOMPARE(retention->value, std::optional<QString>("3600000"));
        QVERIFY(retention->source == kafka::ConfigEntry::ConfigSource::DYNAMIC_TOPIC_CONFIG);
        QVERIFY(retention->documentation.has_value());
        QVERIFY(!retention->synonyms.isEmpty());

        // Incremental change: retention.ms left out returns to the default, the change applies.
        await(m_client->updateTopicConfig(m_topic, { { "cleanup.policy", QString("compact") } }));
        // The broker applies a change a moment after it answers.
        QTRY_COMPARE_WITH_TIMEOUT(entryOf("cleanup.policy")->value, std::optional<QString>("compact"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(
            entryOf("retention.ms")->source != kafka::ConfigEntry::ConfigSource::DYNAMIC_TOPIC_CONFIG, 10000);
        // An empty map takes back the remaining override, and cleanup.policy returns to "delete".
        await(m_client->updateTopicConfig(m_topic, {}));
        QTRY_COMPARE_WITH_TIMEOUT(entryOf("cleanup.policy")->value, std::optional<QString>("delete"), 10000);

        // Four is the new total, not the number to add: the topic grows from three partitions to
        // four.
        await(m_client->createPartitions({ { m_topic, NewPartitions { 4, {} } } }));
        QTRY_COMPARE_WITH_TIMEOUT(await(m_client->describeTopic(m_topic))->partitions.size(), 4, 15000);

        // Ten records go to partition 0 and take offsets 0 to 9, so its latest offset is 10.
        produce(m_topic, 10);
        // Partition 9 does not exist. With false as the last argument it is left out of the answer
        // and the call does not fail.
        const auto latest = await(m_client->listOffsets(
            QList<kafka::TopicPartition> { { m_topic, 0 }, { m_topic, 9 } }, kafka::OffsetSpec::latest(), false));
        QCOMPARE(latest.value({ m_topic, 0 }), 10);
        QVERIFY(!latest.contains({ m_topic, 9 })); // no such partition
        const auto earliest = *await(m_client->listTopicOffsets(m_topic, kafka::OffsetSpec::earliest(), true));
        QCOMPARE(earliest.size(), 4);
        QVERIFY(!await(m_client->listTopicOffsets(m_topic + "-missing", kafka::OffsetSpec::latest(), true)));
        // Asks for the first offset an hour ahead. No record is that new, so the partitions drop
        // out of the result.
        const auto future = await(m_client->listOffsets(QList<kafka::TopicDescription> { description },
            kafka::OffsetSpec::forTimestamp(QDateTime::currentMSecsSinceEpoch() + 3600000)));
        QVERIFY(future.isEmpty()); // no record after that time

        // Deletes the records before offset 4, that is 0 to 3, which makes 4 the earliest offset.
        await(m_client->deleteRecords({ { { m_topic, 0 }, 4 } }));
        QCOMPARE(
            await(m_client->listOffsetsUnsafe({ { m_topic, 0 } }, kafka::OffsetSpec::earliest())).value({ m_topic, 0 }),
            4);
        // Offset 999 lies beyond the end of the partition at 10, so the broker refuses it.
        QVERIFY_THROWS_EXCEPTION(std::exception, await(m_client->deleteRecords({ { { m_topic, 0 }, 999 } })));
    }

    // Creates a group only by setting offsets for it, without any consumer. It therefore exists
    // but has no members, which is why its state is EMPTY. Needs the topic from topicLifecycle().
    void consumerGroups()
    {
        const QString group = m_topic + "-group";
        await(m_client->alterConsumerGroupOffsets(group, { { { m_topic, 0 }, 7 }, { { m_topic, 1 }, 0 } }));
        // A committed offset guarantees the offsets topic: listed as internal only.
        QVERIFY(await(m_client->listTopics(true)).contains("__consumer_offsets"));
        QVERIFY(!await(m_client->listTopics(false)).contains("__consumer_offsets"));
        QVERIFY(await(m_client->listConsumerGroupNames()).contains(group));
        const auto described = await(m_client->describeConsumerGroups({ group }));
        QVERIFY(described.value(group).state == kafka::ConsumerGroupState::EMPTY);
        // The group is named twice and comes with an unknown one: the duplicate does no harm, and
        // the group without offsets is absent from the table.
        const GroupOffsetsTable table
            = await(m_client->listConsumerGroupOffsets({ group, group, "orvanta-none" }, std::nullopt));
        QCOMPARE(table.value(group).value({ m_topic, 0 }), 7);
        QVERIFY(!table.contains("orvanta-none"));
        // Partition 1 was committed at 0 and is returned, while partition 2 was never committed
        // and is not. An offset of 0 is thus kept apart from no offset.
        const GroupOffsetsTable only = await(m_client->listConsumerGroupOffsets(
            { group }, QList<kafka::TopicPartition> { { m_topic, 1 }, { m_topic, 2 } }));
        QCOMPARE(only.value(group).keys(), (QList<kafka::TopicPartition> { { m_topic, 1 } }));

        await(m_client->deleteConsumerGroups({ group }));
        // Caught by hand because the message is checked as well as the type. Any other exception
        // leaves the slot and fails it.
        try {
            await(m_client->deleteConsumerGroups({ group }));
            QFAIL("no exception");
        } catch (const orvanta::pt::exception::NotFoundException& failure) {
            QCOMPARE(failure.message(), QStringLiteral("The group id does not exist"));
        }
    }

    // Refreshes one reachable and one unreachable cluster together, then reads the results back
    // through the cache and the services built on it. It expects the topic with four partitions
    // and the offsets topic that the two slots before it left behind.
    void statisticsAndBrokers()
    {
        StatisticsCache cache;
        FeatureService features;
        StatisticsService statistics(m_service, features, cache);
        auto plain = std::make_shared<ClusterContext>(m_plain);
        // Nothing is expected to listen on port 1, so this cluster stands for one that is down.
        auto down = std::make_shared<ClusterContext>(contextOf(cluster("down", "127.0.0.1:1", ClusterSecurity())));
        // Both contexts are marked as connected before the refresh. The down one is marked too, so
        // it is refreshed and yields an OFFLINE snapshot.
        plain->getSuccessfulConnect()->set(true);
        down->getSuccessfulConnect()->set(true);
        QList<orvanta::pt::model::Statistics> events;
        std::mutex mutex;
        orvanta::common::event::VeEventBus::subscribe<ClustersStatisticsScheduler::StatsUpdatedEvent>(
            this, [&](const ClustersStatisticsScheduler::StatsUpdatedEvent& event) {
                // The events can arrive on other threads, so the list is guarded.
                std::lock_guard lock(mutex);
                events.append(event.statistics);
            });
        ClustersStatisticsScheduler scheduler(statistics, [plain, down] { return QList { plain, down }; });
        scheduler.updateStatistics();
        // Unregistered before the first check: a failing check returns from the slot at once, and
        // the handler refers to local variables that would then be gone.
        orvanta::common::event::VeEventBus::unregister(this);
        QCOMPARE(events.size(), 2);

        const auto online = cache.get(*plain);
        QVERIFY(online.getStatus() == orvanta::pt::model::ServerStatusDTO::ONLINE);
        QVERIFY(online.getTopicDescriptions().contains(m_topic));
        QVERIFY(online.getTopicDescriptions().contains("__consumer_offsets"));
        QVERIFY(online.getTopicConfigs().contains(m_topic));
        QVERIFY(online.getFeatures().contains(orvanta::pt::model::ClusterFeature::TOPIC_DELETION));
        QVERIFY(online.getFeatures().contains(orvanta::pt::model::ClusterFeature::KAFKA_ACL_EDIT));
        QVERIFY(!online.getLogDirInfo().getBrokerStats().isEmpty());
        const auto offline = cache.get(*down);
        QVERIFY(offline.getStatus() == orvanta::pt::model::ServerStatusDTO::OFFLINE);
        QVERIFY(offline.getLastKafkaException());
        QCOMPARE(offline.getVersion(), QStringLiteral("Unknown"));

        const auto state = await(ClusterService(cache).getClusterStats(*plain));
        QCOMPARE(state.getBrokerCount(), 1);
        // A lower bound, as other tests may have topics on the same broker. The two sure ones are
        // m_topic and the offsets topic.
        QVERIFY(state.getTopicCount() >= 2);
        QCOMPARE(state.getDiskUsage().value_or(QList<orvanta::pt::model::BrokerDiskUsageDTO>()).size(), 1);

        BrokerService brokers(cache, m_service);
        const auto list = await(brokers.getBrokers(*plain));
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().getId(), 1);
        // The test topic alone accounts for four partitions on the only broker.
        QVERIFY(list.first().getPartitions().value_or(0) >= 4);
        QVERIFY(await(brokers.getBrokersConfig(*plain, 1)).size() > 50);
        // An unknown broker id is an error when its configuration is asked for, but gives just an
        // empty list when log folders are.
        QVERIFY_THROWS_EXCEPTION(orvanta::pt::exception::NotFoundException, await(brokers.getBrokersConfig(*plain, 7)));
        QVERIFY(!await(brokers.getAllBrokersLogdirs(*plain, { 1 })).isEmpty());
        QVERIFY(await(brokers.getAllBrokersLogdirs(*plain, { 5 })).isEmpty());

        m_service.remove(*down);

        // A failed refresh is offline with its error but keeps the topics of
        // the last good snapshot.
        ClusterContext flaky = contextOf(plaintext());
        // The first refresh succeeds and stores the snapshot that the failed one has to fall back
        // on.
        QVERIFY(await(statistics.updateCache(flaky)).getTopicDescriptions().contains(m_topic));
        // The cached client still works, so it has to go; otherwise the new address would never be
        // tried.
        m_service.remove(flaky);
        // The address is changed inside the same context. It stays the same cluster to the cache,
        // which is how the older topics can be found.
        flaky.getClusterProperties().setBootstrapServers("127.0.0.1:1");
        const auto failed = await(statistics.updateCache(flaky));
        QVERIFY(failed.getStatus() == orvanta::pt::model::ServerStatusDTO::OFFLINE);
        QVERIFY(failed.getLastKafkaException());
        QVERIFY(failed.getTopicDescriptions().contains(m_topic));
        // The kept topics must be in the stored snapshot and not only in the returned one.
        QVERIFY(cache.get(flaky).getTopicDescriptions().contains(m_topic));
    }

    // A refresh that overlaps a disconnect: the cluster is released while the
    // refresh makes its admin client. That client is closed, not kept, and
    // the refresh stores no snapshot and posts no event.
    void aRefreshOverlappingADisconnectLeavesNothing()
    {
        // Guards the two flags, the created handle and the event list, which the refresh thread
        // and the test thread share.
        std::mutex lock;
        std::condition_variable changed;
        bool making = false;
        bool goOn = false;
        std::shared_ptr<orvanta::kafka::rdkafka::KafkaAdminHandle> made;
        // Replaces the way admin clients are made, so the test can hold the refresh at exactly the
        // point where its client is being created.
        AdminClientService admin(nullptr, [&](orvanta::kafka::rdkafka::KafkaClientConfig config) {
            {
                std::unique_lock guard(lock);
                making = true;
                changed.notify_all();
                // Waiting gives up the lock, which lets the test thread see that creation has
                // begun and later set goOn.
                changed.wait(guard, [&] { return goOn; });
            }
            auto handle = std::make_shared<orvanta::kafka::rdkafka::KafkaAdminHandle>(std::move(config));
            std::lock_guard guard(lock);
            // Keeps a reference of its own, so the handle can still be examined after the service
            // has let go of it.
            made = handle;
            return handle;
        });
        StatisticsCache cache;
        FeatureService features;
        StatisticsService statistics(admin, features, cache);
        auto plain = std::make_shared<ClusterContext>(contextOf(plaintext()));
        plain->getSuccessfulConnect()->set(true);
        QList<orvanta::pt::model::Statistics> events;
        orvanta::common::event::VeEventBus::subscribe<ClustersStatisticsScheduler::StatsUpdatedEvent>(
            this, [&](const ClustersStatisticsScheduler::StatsUpdatedEvent& event) {
                std::lock_guard guard(lock);
                events.append(event.statistics);
            });
        ClustersStatisticsScheduler scheduler(statistics, [plain] { return QList { plain }; });

        // Runs on a second thread because the test thread has to disconnect while the refresh is
        // stopped halfway.
        std::thread refresh([&scheduler] { scheduler.updateStatistics(); });
        {
            std::unique_lock guard(lock);
            // The condition looks at the flag itself, so it does not matter if the notification
            // was sent before this wait began.
            QVERIFY(changed.wait_for(guard, std::chrono::seconds(30), [&] { return making; }));
        }
        // The disconnect, as the session service releases a cluster.
        plain->getSuccessfulConnect()->set(false);
        // At this moment neither the snapshot nor the client exists yet. The refresh has to notice
        // the release by itself once it goes on.
        cache.remove(*plain);
        admin.remove(*plain);
        {
            // The refresh is let go only after all three steps of the disconnect are done;
            // earlier, it could finish as a normal refresh.
            std::lock_guard guard(lock);
            goOn = true;
            changed.notify_all();
        }
        // After the join the refresh has run to its end, so the checks below see its final state.
        refresh.join();
        orvanta::common::event::VeEventBus::unregister(this);

        QVERIFY(made);
        // The client was created after all, and must have been closed instead of being left open
        // without an owner.
        QVERIFY(made->isClosed());
        QVERIFY(!admin.isCached(*plain));
        QVERIFY(!cache.contains(*plain));
        QVERIFY(events.isEmpty());
    }

    // Runs after the slots that need the topic. Deletion, like creation, may show up a little
    // late, so the lookup is repeated before a second deletion is expected to fail.
    void deleteTopic()
    {
        await(m_client->deleteTopic(m_topic));
        QTRY_VERIFY_WITH_TIMEOUT(!await(m_client->describeTopic(m_topic)).has_value(), 15000);
        QVERIFY_THROWS_EXCEPTION(std::exception, await(m_client->deleteTopic(m_topic)));
    }

    // Checks that a failed creation names the cluster in its message, keeps the underlying error
    // as its cause and leaves nothing in the cache that a later request could be given.
    void creationFailureNamesTheCluster()
    {
        ClusterContext unreachable = contextOf(cluster("down", "127.0.0.1:1", ClusterSecurity()));
        try {
            await(m_service.get(unreachable));
            QFAIL("no exception");
        } catch (const orvanta::kafka::rdkafka::IllegalStateException& failure) {
            QCOMPARE(failure.message(),
                QStringLiteral("Error while creating AdminClient for Cluster ") + unreachable.getIdName());
            QVERIFY(failure.cause());
        }
        QVERIFY(!m_service.isCached(unreachable));
    }

    // The prefix tells the stage of the failure: settings refused while the client is made, or an
    // error while connecting. The detail is a fragment that must occur somewhere in the message,
    // in upper or lower case.
    void connectionTestFailures_data()
    {
        QTest::addColumn<ClusterProperties>("properties");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("detail");
        QTest::newRow("empty bootstrap") << cluster("x", "", ClusterSecurity()) << "Error while creating client: "
                                         << "ConfigException: No resolvable bootstrap urls";
        QTest::newRow("unparsable bootstrap")
            << cluster("x", "no port here", ClusterSecurity()) << "Error while creating client: "
            << "Invalid url";
        // The .invalid domain is reserved and never resolves, so the row does not depend on the
        // network it runs in.
        QTest::newRow("unknown host") << cluster("x", "orvanta-no-such-host.invalid:9092", ClusterSecurity())
                                      << "Error connecting to cluster: "
                                      << "resolve";
        QTest::newRow("wrong password") << saslPlain("wrong-password") << "Error connecting to cluster: "
                                        << "SaslAuthenticationException";
        // The listener is right, but the trust file holds a different authority, so the handshake
        // must be refused.
        QTest::newRow("untrusted certificate") << cluster("x", kit("KAFKA_SSL"),
            tls(BrokerSecurityType::SSL, SupportedKeyType::PEM, kit("KAFKA_SSL_UNTRUSTED_CA_PEM")))
                                               << "Error connecting to cluster: "
                                               << "SslAuthenticationException";
        // Reaches the same broker under the machine's own name. The authority is trusted here, so
        // what is left to fail is the match between the certificate and the name.
        const QString host = QHostInfo::localHostName();
        QString wrongName = kit("KAFKA_SSL");
        wrongName.replace("127.0.0.1", host);
        QTest::newRow("wrong host name") << cluster(
            "x", wrongName, tls(BrokerSecurityType::SSL, SupportedKeyType::PEM, kit("KAFKA_SSL_CA_PEM")))
                                         << "Error connecting to cluster: "
                                         << "SslAuthenticationException";
    }

    void connectionTestFailures()
    {
        QFETCH(ClusterProperties, properties);
        QFETCH(QString, prefix);
        QFETCH(QString, detail);
        QElapsedTimer timer;
        timer.start();
        const auto result
            = await(KafkaServicesValidation().validateClusterConnection(properties.getBootstrapServers(), properties));
        // A result without a verdict is read as no error and fails the check.
        QVERIFY(result.getError().value_or(false));
        const QString message = result.getErrorMessage().value_or(QString());
        QVERIFY2(message.startsWith(prefix), qPrintable(message));
        QVERIFY2(message.contains(detail, Qt::CaseInsensitive), qPrintable(message));
        // Well below the 30 seconds allowed in initTestCase(), so the failure must have been
        // recognised as such and not be a timeout running out.
        QVERIFY(timer.elapsed() < 12000);
    }

    // Counterpart of the "wrong host name" row: same address and same authority, with only the
    // name check switched off, and now the connection must succeed.
    void hostNameCheckCanBeTurnedOff()
    {
        QString other = kit("KAFKA_SSL");
        other.replace("127.0.0.1", QHostInfo::localHostName());
        ClusterSecurity security = tls(BrokerSecurityType::SSL, SupportedKeyType::PEM, kit("KAFKA_SSL_CA_PEM"));
        security.setValidateSslEndpointHostname(false);
        const ClusterProperties properties = cluster("x", other, security);
        const auto result = await(KafkaServicesValidation().validateClusterConnection(other, properties));
        QVERIFY2(!result.getError().value_or(true), qPrintable(result.getErrorMessage().value_or("")));
    }

private:
    // Writes the records to partition 0 with the values "0", "1" and so on. A failed check here
    // marks the test as failed but returns only from this helper, so the calling slot goes on.
    void produce(const QString& topic, int count)
    {
        QList<orvanta::tests::TestRecord> records;
        for (int i = 0; i < count; ++i)
            records.append({ 0, std::nullopt, QByteArray::number(i), 0 });
        QVERIFY(orvanta::tests::produce(kit("KAFKA_PLAINTEXT"), topic, records));
    }
};

// A core application is enough, since none of the slots uses a widget.
QTEST_GUILESS_MAIN(tst_AdminServices)
#include "tst_AdminServices.moc"
