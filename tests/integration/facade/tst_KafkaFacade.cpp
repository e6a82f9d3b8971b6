/*
 * Drives the Kafka facade of the application against a running broker and schema registry, and
 * checks each outcome a second way where it can. The setup builds the services once and keeps
 * pointers to the facade and the state store, which all tests then share together with one cluster
 * description. A test calls the facade, inspects the returned result, lets pending events run, and
 * then looks in the store for the same data. Independent tools (kcat, the broker's own command
 * line tools, a plain HTTP request) confirm what really reached the servers. Failing calls are
 * tested as well, since the facade reports them as results with a set message.
 */
#include "integration/support/BrokerTools.h"
#include "integration/support/KitInjector.h"
#include "integration/support/RdKafkaTestKit.h"
#include "logic/cluster/ClusterFactoryHelper.h"
#include "logic/injector/CoreServices.h"
#include "logic/kafka/KafkaWrapperService.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/cluster/ClusterContext.h"
#include "pt/emitter/PollingSettings.h"
#include "pt/service/DeserializationService.h"

#include <QtCore/QEventLoop>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtTest/QtTest>

using namespace orvanta;
using logic::kafka::KafkaWrapperService;
using logic::kafka::SeekOptions;
using logic::state::OrvantaStateManager;
using orvanta::model::cluster::ClusterContext;
using pt::model::PollingModeDTO;

namespace {

const QString kString = QStringLiteral("String (raw)");

// Only the name is set, as the seek options refer to a serde by name. The same description serves
// for keys and values.
pt::model::SerdeDescriptionDTO serde()
{
    pt::model::SerdeDescriptionDTO description;
    description.setName(kString);
    return description;
}

// The registry's own answer to GET url/path, as JSON.
QJsonObject registryGet(const QString& url, const QString& path)
{
    // QNetworkAccessManager works asynchronously, so a local event loop blocks until the reply
    // finishes or 15 seconds pass. An empty or unparsable body gives an empty object, so a
    // caller's field look-up yields an empty string and its comparison fails instead of hanging.
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(url + path)));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop is the timer's context object: once the function has returned, a shot still pending
    // is dropped with it.
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    loop.exec();
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    delete reply;
    return answer;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase first and
// cleanupTestCase last wherever they stand. The tests make their own uniquely named topics, groups
// and subjects, so none depends on data another one left.
class tst_KafkaFacade : public QObject
{
    Q_OBJECT

    QString m_bootstrap;
    // Owns the services. m_store and m_facade are plain pointers taken from its core bundle, and
    // this class deletes neither.
    std::unique_ptr<tests::KitInjector> m_services;
    OrvantaStateManager* m_store = nullptr;
    KafkaWrapperService* m_facade = nullptr;
    // Filled in initTestCase and then used as it is. A test that needs another address or a
    // registry copies it and gives the copy its own id.
    ClusterContext m_cluster;

    // Delivers what is queued for this thread. The tests call it between a facade call and a look
    // into m_store, so that updates waiting in the event queue have arrived before the comparison.
    void settle() { QCoreApplication::processEvents(); }

private Q_SLOTS:
    void cleanupTestCase() { QVERIFY(orvanta::tests::waitForClientCloses()); }

    void initTestCase()
    {
        KIT_VALUE(bootstrap, "KAFKA_PLAINTEXT");
        m_bootstrap = bootstrap;
        m_cluster.getClusterProperties().setName(QStringLiteral("kit"));
        m_cluster.getClusterProperties().setBootstrapServers(m_bootstrap);
        // The settings are created from the cluster itself, so its name and address are filled in
        // first.
        m_cluster.setPollingSettings(pt::emitter::PollingSettings::create(m_cluster, 1000));

        // The services as the application makes them, on preferences and folders of the test's own.
        m_services = std::make_unique<tests::KitInjector>(10);
        QVERIFY(m_services->isValid());
        const logic::injector::CoreServices& core = m_services->core();
        // Files the raw string serde for this cluster, under the same name that sendMessage and
        // the seek options give later. The tests need it before the first message is written or
        // read.
        core.getDeserializationService()->add(
            m_cluster.getIdName(), pt::serdes::SerdeClusterSettings { QStringLiteral("kit"), kString, kString, {} });
        m_store = core.getStateManager();
        m_facade = core.getKafkaWrapperService();
    }

    // Covers the good path, then the same two calls on an address where nothing answers, then the
    // broker list.
    void connectionAndStatistics()
    {
        QVERIFY(m_facade->testConnection(m_cluster).isSuccess());
        QVERIFY(m_facade->getStatistics(m_cluster).isSuccess());
        // The failing cluster is a copy with its own id, and the broker check further down relies
        // on m_cluster still having the real address. Port 1 on the loopback interface normally
        // has no listener, so the connection is refused.
        ClusterContext nowhere = m_cluster;
        nowhere.setId(QStringLiteral("nowhere"));
        nowhere.getClusterProperties().setBootstrapServers(QStringLiteral("127.0.0.1:1"));
        const auto failed = m_facade->testConnection(nowhere);
        QVERIFY(!failed.isSuccess());
        QVERIFY(failed.getErrorMessage()->startsWith(QStringLiteral("KafkaException: ")));
        // A failed collection is not reported as a success.
        const auto stats = m_facade->getStatistics(nowhere);
        QVERIFY(!stats.isSuccess());
        // The statistics call wraps whatever went wrong in one general message, whereas
        // testConnection passes on the text of the Kafka error.
        QCOMPARE(stats.getException()->message(), QStringLiteral("Could not get statistics"));

        // The error message is an optional, so value_or supplies an empty text when there is none
        // to print.
        const auto brokers = m_facade->getBrokersWithDiskUsage(m_cluster, true);
        QVERIFY2(brokers.isSuccess(), qPrintable(brokers.getErrorMessage().value_or(QString())));
        QVERIFY(!brokers.getValue()->isEmpty());
        settle();
        // The store must hold as many brokers as the call returned, which shows that the result
        // was published as well as handed back.
        QCOMPARE(m_store->getClusterBrokers(m_cluster)->size(), brokers.getValue()->size());
    }

    // Follows one topic through its life: create, list, write, read in two pages, clear, delete.
    void topicsAndMessages()
    {
        const QString name = tests::uniqueTopic(QStringLiteral("facade"));
        // Two partitions let the test keep its messages in partition 0 and use partition 1 after
        // clearing. Kafka refuses a replication factor above the number of brokers, so 1 works
        // with a single broker.
        const auto created = m_facade->createTopic(
            m_cluster, pt::model::TopicCreationDTO::builder().name(name).partitions(2).replicationFactor(1).build());
        QVERIFY2(created.isSuccess(), qPrintable(created.getErrorMessage().value_or(QString())));
        QCOMPARE(created.getValue()->getPartitionCount(), 2);

        const auto topics = m_facade->getTopics(m_cluster, true);
        QVERIFY(topics.isSuccess());
        settle();
        // The broker may hold other topics, so the test searches for its own name and makes no
        // claim about the total.
        bool listed = false;
        for (const auto& topic : m_store->getClusterTopics(m_cluster)->items()) {
            listed = listed || topic.getName() == name;
        }
        QVERIFY(listed);

        // All 15 messages, k0 to k14, go to partition 0. The first page returns 10 of them, which
        // leaves 5 for the second.
        for (int i = 0; i < 15; ++i) {
            const auto sent = m_facade->sendMessage(
                m_cluster, name, 0, {}, QStringLiteral("k%1").arg(i), QStringLiteral("v%1").arg(i), kString, kString);
            QVERIFY2(sent.isSuccess(), qPrintable(sent.getErrorMessage().value_or(QString())));
        }
        const auto first = m_facade->getMessages(SeekOptions::builder()
                                                     .pollingModeType(PollingModeDTO::EARLIEST)
                                                     .keySerde(serde())
                                                     .valueSerde(serde())
                                                     .build(),
            m_cluster, *created.getValue(), true);
        QVERIFY2(first.isSuccess(), qPrintable(first.getErrorMessage().value_or(QString())));
        QCOMPARE(first.getValue()->getMessages().size(), 10);
        QVERIFY(first.getValue()->getCursor().has_value());
        settle();
        QCOMPARE(m_store->getTopicMessages(m_cluster, *created.getValue())->size(), 10);

        // This request gives nothing but the cursor id. Mode and serdes are left out, so the read
        // has to continue from what the first request set up: 15 sent minus 10 read gives 5.
        const auto second
            = m_facade->getMessages(SeekOptions::builder().cursorId(first.getValue()->getCursor()->getId()).build(),
                m_cluster, *created.getValue(), true);
        QVERIFY2(second.isSuccess(), qPrintable(second.getErrorMessage().value_or(QString())));
        QCOMPARE(second.getValue()->getMessages().size(), 5);

        // An unknown cursor must be an error; quietly starting again from the beginning would show
        // the user the wrong page.
        const auto badCursor = m_facade->getMessages(
            SeekOptions::builder().cursorId(QStringLiteral("nocursor")).build(), m_cluster, *created.getValue(), true);
        QVERIFY(!badCursor.isSuccess());

        // Clearing has to empty both partitions but keep the topic itself usable.
        QVERIFY(m_facade->clearTopic(m_cluster, name).isSuccess());
        // kcat reads nothing back, and the topic keeps its partitions.
        for (int partition = 0; partition < 2; ++partition)
            QCOMPARE(tests::kcatConsume(m_bootstrap, name, partition), QStringList());
        // Partition 1 is written on purpose: had the topic come back with a single partition, this
        // would fail. The one record read back is the new one.
        QVERIFY(tests::kcatProduce(m_bootstrap, name, 1, { "after|clear" }));
        QCOMPARE(tests::kcatConsume(m_bootstrap, name, 1).size(), 1);
        // The suffix on an already unique name gives a topic that does not exist.
        const auto missing = m_facade->clearTopic(m_cluster, name + QStringLiteral("-absent"));
        QVERIFY(!missing.isSuccess());
        QCOMPARE(missing.getException()->message(), QStringLiteral("Could not clear topic messages"));

        // The broker finishes a deletion some time after accepting it, so the check below repeats
        // for up to 30 seconds. When the tool gives no answer, the fallback list contains the
        // name, so a failed run counts as still listed and cannot pass for a deletion.
        const auto deleted = m_facade->deleteTopic(m_cluster, name);
        QVERIFY2(deleted.isSuccess(), qPrintable(deleted.getErrorMessage().value_or(QString())));
        // The broker's topic tool no longer lists it; the facade cannot load it.
        QVERIFY(QTest::qWaitFor(
            [&] { return !tests::topicsByTool(m_bootstrap).value_or(QStringList { name }).contains(name); }, 30000));
        const auto gone = m_facade->getTopic(m_cluster, name);
        QVERIFY(!gone.isSuccess());
        QCOMPARE(gone.getException()->message(), QStringLiteral("Could not get topic details"));
    }

    // The topic holds three records in one partition, at offsets 0, 1 and 2, so its end offset is
    // 3. The lags expected below are that end minus the committed offset.
    void groupsAndOffsets()
    {
        const QString name = tests::uniqueTopic(QStringLiteral("facade-groups"));
        QVERIFY(tests::createTopic(m_bootstrap, name, 1));
        QVERIFY(tests::kcatProduce(m_bootstrap, name, 0, { "a|1", "b|2", "c|3" }));
        const QString group = name + QStringLiteral("-group");
        {
            // The group exists once it has committed an offset.
            auto consumer = tests::makeClient(RD_KAFKA_CONSUMER, m_bootstrap, { { "group.id", group } });
            // The client commits without subscribing, so it never joins the group as a member.
            // That is why the member count is 0 later on.
            rd_kafka_topic_partition_list_t* offsets = rd_kafka_topic_partition_list_new(1);
            // The list copies the topic name, so the temporary byte array may end with this
            // statement. The call returns the new entry, whose offset is set directly.
            rd_kafka_topic_partition_list_add(offsets, name.toUtf8().constData(), 0)->offset = 0;
            // The last argument 0 makes the commit synchronous: the group exists on the broker
            // before the reset that follows.
            QCOMPARE(rd_kafka_commit(consumer.get(), offsets, 0), RD_KAFKA_RESP_ERR_NO_ERROR);
            rd_kafka_topic_partition_list_destroy(offsets);
            // The consumer is closed and released before the resets, because Kafka lets an
            // administrator change a group's offsets only while the group has no active members.
            rd_kafka_consumer_close(consumer.get());
        }
        // Sets partition 0 to offset 2.
        const auto reset = m_facade->resetToOffsets(m_cluster, group, name, { { 0, 2 } });
        QVERIFY2(reset.isSuccess(), qPrintable(reset.getErrorMessage().value_or(QString())));
        using Committed = QMap<int, std::optional<qint64>>;
        // The outer optional tells whether the tool gave an answer, the inner one whether a
        // partition has a committed offset. QCOMPARE needs the same type on both sides, hence the
        // spelled-out wrapping.
        QCOMPARE(tests::committedByTool(m_bootstrap, group, name), std::optional<Committed>(Committed { { 0, 2 } }));

        const auto groups = m_facade->getConsumers(m_cluster, true);
        QVERIFY2(groups.isSuccess(), qPrintable(groups.getErrorMessage().value_or(QString())));
        settle();
        bool listed = false;
        for (const auto& item : m_store->getClusterConsumers(m_cluster)->items()) {
            listed = listed || item.getGroupId() == group;
        }
        QVERIFY(listed);
        const auto one = m_facade->getConsumer(m_cluster, group, true);
        QVERIFY(one.isSuccess());
        // End offset 3 minus committed offset 2 leaves a lag of 1.
        QCOMPARE(one.getValue()->getConsumerLag(), std::optional<std::int64_t>(1));
        // Here the list names partitions, not offsets: partition 0 goes back to its first record,
        // so the lag becomes 3 - 0 = 3.
        const auto earliest = m_facade->resetToEarliest(m_cluster, group, name, { 0 });
        QVERIFY2(earliest.isSuccess(), qPrintable(earliest.getErrorMessage().value_or(QString())));
        QCOMPARE(tests::committedByTool(m_bootstrap, group, name), std::optional<Committed>(Committed { { 0, 0 } }));
        const auto ofTopic = m_facade->getConsumersForTopic(m_cluster, name);
        QVERIFY2(ofTopic.isSuccess(), qPrintable(ofTopic.getErrorMessage().value_or(QString())));
        // The topic was made for this test and only one group committed to it, so exactly one is
        // expected.
        QCOMPARE(ofTopic.getValue()->size(), 1);
        QCOMPARE(ofTopic.getValue()->first().getGroupId(), group);
        QCOMPARE(ofTopic.getValue()->first().getConsumerLag(), std::optional<std::int64_t>(3));
        QCOMPARE(ofTopic.getValue()->first().getMembers(), 0);
        QVERIFY(m_facade->deleteConsumerGroup(m_cluster, group).isSuccess());
        // The second deletion has to fail, which also proves that the first one removed the group.
        const auto again = m_facade->deleteConsumerGroup(m_cluster, group);
        QVERIFY(!again.isSuccess());
        QCOMPARE(again.getException()->message(), QStringLiteral("Could not delete consumer group"));
    }

    // Registers two versions of a schema, changes the compatibility level twice, then deletes
    // first the newest version and then the rest.
    void schemas()
    {
        // The main kit runs its registry: a missing one fails.
        KIT_VALUE(url, "SCHEMA_REGISTRY_URL");
        // The registry settings go into a copy with its own id, so m_cluster stays without a
        // registry. Store look-ups below must use this copy too.
        ClusterContext cluster = m_cluster;
        cluster.setId(QStringLiteral("registry"));
        orvanta::model::cluster::SchemaRegistrySecurity security;
        security.setUseSchemaRegistry(true);
        security.setSchemaRegistryUrl(url);
        cluster.getClusterProperties().setConfluentSchemaRegistrySecurity(security);
        // The client is built from the cluster's registry settings, so it has to be made after
        // they are set and before the first schema call.
        cluster.setSchemaRegistryClient(logic::cluster::ClusterFactoryHelper::buildSchemaRegistry(
            cluster, m_services->preferences().getProxyPreferences(), m_services->preferences().getKafkaPreferences()));
        QVERIFY(m_facade->testSchemaRegistry(cluster).isSuccess());

        // The ending follows the usual subject name for the value schema of a topic. No such topic
        // is needed.
        const QString subject = tests::uniqueTopic(QStringLiteral("facade")) + QStringLiteral("-value");
        auto request = pt::sr::model::NewSubject()
                           .schema(QStringLiteral("{\"type\":\"record\",\"name\":\"R\",\"fields\":[]}"))
                           .schemaType(pt::sr::model::SchemaType::AVRO);
        const auto created = m_facade->createUpdateSchema(cluster, subject, request, true);
        QVERIFY2(created.isSuccess(), qPrintable(created.getErrorMessage().value_or(QString())));
        // The second version adds a field with a default. Avro readers can then resolve old and
        // new records in both directions, so a registry that checks compatibility accepts the
        // change.
        request.setSchema(QStringLiteral(
            "{\"type\":\"record\",\"name\":\"R\",\"fields\":[{\"name\":\"a\",\"type\":\"int\",\"default\":0}]}"));
        QVERIFY(m_facade->createUpdateSchema(cluster, subject, request, true).isSuccess());
        QVERIFY(m_facade->getAllSchemaVersionsBySubject(cluster, subject, true).isSuccess());
        QVERIFY(m_facade->getLatestSchemas(cluster, true).isSuccess());
        settle();
        QCOMPARE(m_store->getAllSchemaVersionsBySubject(cluster, subject)->size(), 2);

        // The level is read back straight from the registry, not through the facade. Setting two
        // different levels in turn rules out that the first comparison passed on a value that was
        // already there.
        QVERIFY(m_facade->setSchemaCompatLevel(cluster, subject, pt::sr::model::Compatibility::FULL, true).isSuccess());
        QCOMPARE(registryGet(url, QStringLiteral("/config/") + subject)
                     .value(QStringLiteral("compatibilityLevel"))
                     .toString(),
            QStringLiteral("FULL"));
        QVERIFY(m_facade->setSchemaCompatLevel(cluster, subject, pt::sr::model::Compatibility::NONE, true).isSuccess());
        QCOMPARE(registryGet(url, QStringLiteral("/config/") + subject)
                     .value(QStringLiteral("compatibilityLevel"))
                     .toString(),
            QStringLiteral("NONE"));
        QVERIFY(m_facade->deleteLatestSchema(cluster, subject, true, true).isSuccess());
        settle();
        // Two versions minus the deleted newest one leaves 1.
        const auto versions = m_facade->getAllSchemaVersionsBySubject(cluster, subject, false);
        QVERIFY(versions.isSuccess());
        QCOMPARE(versions.getValue()->size(), 1);
        QVERIFY(m_facade->deleteEntireSchema(cluster, subject, true, true).isSuccess());
        // With the last version gone the subject no longer exists, and asking for it is reported
        // as an error, not as an empty list.
        const auto absent = m_facade->getAllSchemaVersionsBySubject(cluster, subject, false);
        QVERIFY(!absent.isSuccess());
        QCOMPARE(absent.getException()->message(), QStringLiteral("Could not get schema information"));
    }
};

// Provides a QCoreApplication, which the event loops here need, without any GUI. The moc file is
// included because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(tst_KafkaFacade)
#include "tst_KafkaFacade.moc"
