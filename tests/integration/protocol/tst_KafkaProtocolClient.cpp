/*
 * Exercises KafkaProtocolClient against a running Kafka kit whose listener addresses, credentials
 * and file paths come from environment values. initTestCase() runs first and sets up the state the
 * tests share: the environment map, a randomly named topic with three partitions, a base timestamp
 * and a librdkafka producer that fills two of the partitions. The tests then build their own
 * clients from named configurations and check the answers against the known records, the broker's
 * files on disk or librdkafka's own results. Expected errors go through one helper that checks the
 * kind, text and optionally the code of the exception. Expected offsets depend on the exact
 * records written during setup, and tests that change topic settings or cluster ACLs undo the
 * change before they end.
 */
#include "integration/support/RdKafkaTestKit.h"
#include "kafka/protocol/ApiKey.h"
#include "kafka/protocol/KafkaErrorCode.h"
#include "kafka/protocol/KafkaProtocolClient.h"
#include "kafka/protocol/ProtocolException.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtTest/QTest>
#include <functional>
#include <librdkafka/rdkafka.h>
#include <memory>

using namespace orvanta::kafka::protocol;
using Kind = ProtocolException::Kind;

namespace {

// Returns an empty array when the file cannot be opened, so an unreadable path and an empty file
// look the same to the caller. It supplies the PEM contents for configurations that pass
// certificates in memory instead of by path.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using orvanta::tests::RdKafkaHandle;

// A librdkafka handle on the PLAINTEXT listener: the independent client that
// sets up topics and records and whose answers ours are compared with.
RdKafkaHandle rdkafka(rd_kafka_type_t type, const QString& bootstrap)
{
    // Only a consumer gets a group.id. The consumer made here just queries watermarks and offsets
    // by timestamp; it neither subscribes nor commits.
    QMap<QString, QString> settings;
    if (type == RD_KAFKA_CONSUMER)
        settings.insert(QStringLiteral("group.id"), QStringLiteral("orvanta-protocol-test"));
    return orvanta::tests::makeClient(type, bootstrap, settings);
}

// Turns an asynchronous librdkafka admin request into a blocking call. The start callback must
// issue its request on the queue it is given, since the result is polled from there for up to 30
// seconds. The result is null on timeout; otherwise the caller owns the event and has to destroy
// it.
rd_kafka_event_t* adminCall(rd_kafka_t* rk, const std::function<void(rd_kafka_queue_t*)>& start)
{
    rd_kafka_queue_t* queue = rd_kafka_queue_new(rk);
    start(queue);
    rd_kafka_event_t* event = rd_kafka_queue_poll(queue, 30000);
    rd_kafka_queue_destroy(queue);
    return event;
}

} // namespace

// Test slots run in the order they are declared, between initTestCase() and cleanupTestCase().
// Data-driven tests take their rows from the slot of the same name ending in _data. Helpers stay
// in the plain private section, because Qt Test would run a parameterless private slot as a test.
class tst_KafkaProtocolClient : public QObject
{
    Q_OBJECT

private:
    // Filled once in initTestCase(). Lookups use value(), so a key that is absent reads as an
    // empty string.
    QMap<QString, QString> m_env;
    // The topic shared by the tests. Partition 0 holds offsets 0 to 2, partition 1 holds offsets 0
    // to 4 and partition 2 is empty; writing more records to it would break the offset checks.
    QString m_topic;
    qint64 m_base = 0; // the records' timestamps count from here
    // Writes the records and also serves as the client handle for the ACL admin requests.
    RdKafkaHandle m_producer;

    // The base that configFor() starts from, so the two timeouts apply to each named configuration
    // as well. The time limit in badCredentialsFailClearlyAndSoon() equals the request timeout set
    // here.
    ProtocolConfig plaintext() const
    {
        ProtocolConfig c;
        c.bootstrapServers = { m_env.value(QStringLiteral("KAFKA_PLAINTEXT")) };
        c.connectTimeout = std::chrono::milliseconds(5000);
        c.requestTimeout = std::chrono::milliseconds(10000);
        return c;
    }

    // Maps a row name to a client configuration. A name that matches no branch gets the plaintext
    // settings unchanged, which is how the "plaintext" row works; a misspelled name would
    // therefore test the plaintext listener without any error. The TLS branches deliver the CA
    // sometimes as a path (caLocation) and sometimes as bytes (caPem), so both routes are
    // exercised.
    ProtocolConfig configFor(const QString& name) const
    {
        ProtocolConfig c = plaintext();
        // The two key arguments are names of environment values, not the credentials themselves.
        // The lambda writes into c by reference and leaves the bootstrap address and the CA to
        // each branch.
        const auto sasl
            = [&](SecurityProtocol protocol, SaslMechanism mechanism, const char* userKey, const char* passwordKey) {
                  c.securityProtocol = protocol;
                  c.saslMechanism = mechanism;
                  c.saslUsername = m_env.value(QLatin1String(userKey));
                  c.saslPassword = m_env.value(QLatin1String(passwordKey));
              };
        const QString saslPlaintext = m_env.value(QStringLiteral("KAFKA_SASL_PLAINTEXT"));
        const QString ssl = m_env.value(QStringLiteral("KAFKA_SSL"));
        const QString saslSsl = m_env.value(QStringLiteral("KAFKA_SASL_SSL"));
        const QString ca = m_env.value(QStringLiteral("KAFKA_SSL_CA_PEM"));
        if (name == QLatin1String("sasl-plain")) {
            c.bootstrapServers = { saslPlaintext };
            sasl(SecurityProtocol::SaslPlaintext, SaslMechanism::Plain, "KAFKA_PLAIN_USER", "KAFKA_PLAIN_PASSWORD");
        } else if (name == QLatin1String("sasl-scram-sha-256")) {
            c.bootstrapServers = { saslPlaintext };
            sasl(SecurityProtocol::SaslPlaintext, SaslMechanism::ScramSha256, "KAFKA_SCRAM_SHA_256_USER",
                "KAFKA_SCRAM_SHA_256_PASSWORD");
        } else if (name == QLatin1String("sasl-scram-sha-512")) {
            c.bootstrapServers = { saslPlaintext };
            sasl(SecurityProtocol::SaslPlaintext, SaslMechanism::ScramSha512, "KAFKA_SCRAM_SHA_512_USER",
                "KAFKA_SCRAM_SHA_512_PASSWORD");
        } else if (name == QLatin1String("ssl")) {
            c.bootstrapServers = { ssl };
            c.securityProtocol = SecurityProtocol::Ssl;
            c.caLocation = ca;
        } else if (name == QLatin1String("ssl-localhost")) {
            // Keeps the port and replaces the host: section() from index 1 yields everything after
            // the first colon, so "host:9093" becomes "localhost:9093". The same listener is thus
            // reached under another name, which the server certificate has to cover if the client
            // checks host names.
            c.bootstrapServers = { QStringLiteral("localhost:") + ssl.section(QLatin1Char(':'), 1) };
            c.securityProtocol = SecurityProtocol::Ssl;
            c.caPem = readAll(ca);
        } else if (name == QLatin1String("ssl-mutual-files")) {
            c.bootstrapServers = { ssl };
            c.securityProtocol = SecurityProtocol::Ssl;
            c.caLocation = ca;
            c.certificateLocation = m_env.value(QStringLiteral("KAFKA_SSL_CLIENT_CERT_PEM"));
            // This variant uses the encrypted key and so needs keyPassword, while the in-memory
            // variant below loads a different, separately named key file and sets no password.
            c.keyLocation = m_env.value(QStringLiteral("KAFKA_SSL_CLIENT_KEY_ENCRYPTED_PEM"));
            c.keyPassword = m_env.value(QStringLiteral("KAFKA_SSL_STORE_PASSWORD"));
        } else if (name == QLatin1String("ssl-mutual-memory")) {
            c.bootstrapServers = { ssl };
            c.securityProtocol = SecurityProtocol::Ssl;
            c.caPem = readAll(ca);
            c.certificatePem = readAll(m_env.value(QStringLiteral("KAFKA_SSL_CLIENT_CERT_PEM")));
            c.keyPem = readAll(m_env.value(QStringLiteral("KAFKA_SSL_CLIENT_KEY_PEM")));
        } else if (name == QLatin1String("ssl-mutual-pkcs12")) {
            c.bootstrapServers = { ssl };
            c.securityProtocol = SecurityProtocol::Ssl;
            c.caLocation = ca;
            // The keystore stands in for the separate certificate and key settings of the two
            // variants above; the CA is still given on its own.
            c.keystoreLocation = m_env.value(QStringLiteral("KAFKA_SSL_CLIENT_P12"));
            c.keystorePassword = m_env.value(QStringLiteral("KAFKA_SSL_STORE_PASSWORD"));
        } else if (name == QLatin1String("sasl-ssl-scram-sha-512")) {
            c.bootstrapServers = { saslSsl };
            sasl(SecurityProtocol::SaslSsl, SaslMechanism::ScramSha512, "KAFKA_SCRAM_SHA_512_USER",
                "KAFKA_SCRAM_SHA_512_PASSWORD");
            c.caPem = readAll(ca);
        } else if (name == QLatin1String("sasl-ssl-plain")) {
            c.bootstrapServers = { saslSsl };
            sasl(SecurityProtocol::SaslSsl, SaslMechanism::Plain, "KAFKA_PLAIN_USER", "KAFKA_PLAIN_PASSWORD");
            c.caLocation = ca;
        }
        return c;
    }

    // Runs the call and requires a ProtocolException of the given kind whose message contains the
    // fragment, ignoring case. The default code -2 means "do not compare the code"; -1 would not
    // serve for that, as Kafka uses it for an unknown server error. An exception of another type
    // is not caught here. On a mismatch the actual message is printed.
    static void expectFailure(const std::function<void()>& call, Kind kind, const QString& fragment, qint16 code = -2)
    {
        try {
            call();
            QFAIL("no exception");
        } catch (const ProtocolException& e) {
            QVERIFY2(e.kind() == kind, qPrintable(e.message()));
            QVERIFY2(e.message().contains(fragment, Qt::CaseInsensitive), qPrintable(e.message()));
            if (code != -2)
                QCOMPARE(e.errorCode(), code);
        }
    }

    // Asks the broker again on each call, which lets the QTRY macros poll it for a change. An
    // absent entry, a null value and an empty value all come back as an empty string. The source
    // is written only when the entry is found; otherwise the caller's variable keeps its previous
    // content.
    QString configValue(KafkaProtocolClient& client, const QString& name, ConfigSource* source = nullptr)
    {
        const auto described = client.describeConfigs({ { ConfigResourceType::Topic, m_topic } }, false, false);
        // value(0) returns a default description when the answer is empty, so the loop simply does
        // not run. The range is bound to a member of that temporary, which keeps the temporary
        // alive until the loop ends.
        for (const ConfigEntryDescription& entry : described.value(0).entries) {
            if (entry.name == name) {
                if (source)
                    *source = entry.source;
                return entry.value.value_or(QString());
            }
        }
        return {};
    }

    // Parses a comma-separated list: "2,3" gives 2 and 3. Skipping empty parts matters for a kit
    // without extra brokers, where splitting an empty string would otherwise yield one empty part
    // and thus a bogus broker 0.
    QList<int> extraBrokers() const
    {
        QList<int> ids;
        for (const QString& id :
            m_env.value(QStringLiteral("KAFKA_EXTRA_BROKER_IDS")).split(QLatin1Char(','), Qt::SkipEmptyParts))
            ids.append(id.toInt());
        return ids;
    }

    int kitBroker() const { return m_env.value(QStringLiteral("KAFKA_BROKER_ID")).toInt(); }

    // Creates a topic whose partitions all live on the kit's own broker.
    void createTopic(const QString& name, int partitions, const QMap<QString, QString>& configs = {})
    {
        // Passing kitBroker() pins the partitions to one broker, which the log directory and
        // reassignment tests depend on.
        QVERIFY(orvanta::tests::createTopic(
            m_env.value(QStringLiteral("KAFKA_PLAINTEXT")), name, partitions, configs, kitBroker()));
    }

    void deleteTopic(const QString& name)
    {
        orvanta::tests::deleteTopic(m_env.value(QStringLiteral("KAFKA_PLAINTEXT")), name);
    }

    // Queues one record with an explicit timestamp, in the shared topic unless another name is
    // given. The check covers only the hand-over to librdkafka's queue; delivery is confirmed by
    // the later flush in initTestCase().
    void produce(int partition, qint64 timestamp, const QString& topicName = {})
    {
        const QByteArray value = "record-" + QByteArray::number(timestamp);
        const QByteArray topic = (topicName.isEmpty() ? m_topic : topicName).toUtf8();
        // RD_KAFKA_MSG_F_COPY is required because value is a local that is gone before the
        // background thread sends the record. The const_cast only satisfies the non-const pointer
        // parameter; with the copy flag the bytes are just read.
        const rd_kafka_resp_err_t err
            = rd_kafka_producev(m_producer.get(), RD_KAFKA_V_TOPIC(topic.constData()), RD_KAFKA_V_PARTITION(partition),
                RD_KAFKA_V_VALUE(const_cast<char*>(value.constData()), static_cast<size_t>(value.size())),
                RD_KAFKA_V_MSGFLAGS(RD_KAFKA_MSG_F_COPY), RD_KAFKA_V_TIMESTAMP(timestamp), RD_KAFKA_V_END);
        QCOMPARE(err, RD_KAFKA_RESP_ERR_NO_ERROR);
    }

    // Denies the PLAIN user ALTER on the cluster. Any ACL on the cluster ends the broker's
    // "allow everyone when no ACL is found" for it, which other tests running meanwhile rely
    // on, so an ACL allowing every principal everything (the deny still wins) comes with it.
    void changeClusterAcl(bool create)
    {
        char error[512];
        // Has to outlive the rules array, which stores a raw pointer into this buffer.
        const QByteArray principal = "User:" + m_env.value(QStringLiteral("KAFKA_PLAIN_USER")).toUtf8();
        struct Rule
        {
            const char* principal;
            rd_kafka_AclOperation_t operation;
            rd_kafka_AclPermissionType_t permission;
        };
        const Rule rules[] = { { "User:*", RD_KAFKA_ACL_OPERATION_ALL, RD_KAFKA_ACL_PERMISSION_TYPE_ALLOW },
            { principal.constData(), RD_KAFKA_ACL_OPERATION_ALTER, RD_KAFKA_ACL_PERMISSION_TYPE_DENY } };
        // Made allow first, removed deny first: the cluster never holds the deny alone.
        const auto apply = [&](const Rule& rule) {
            // The callback runs inside adminCall() before it returns, so capturing the rule and
            // the error buffer by reference is fine. Creation takes a binding and deletion takes a
            // filter with the same fields, so deletion matches the rule that was created.
            rd_kafka_event_t* event = adminCall(m_producer.get(), [&](rd_kafka_queue_t* queue) {
                if (create) {
                    rd_kafka_AclBinding_t* acl = rd_kafka_AclBinding_new(RD_KAFKA_RESOURCE_BROKER, "kafka-cluster",
                        RD_KAFKA_RESOURCE_PATTERN_LITERAL, rule.principal, "*", rule.operation, rule.permission, error,
                        sizeof error);
                    rd_kafka_CreateAcls(m_producer.get(), &acl, 1, nullptr, queue);
                    // The binding belongs to this code and can be freed once the request has been
                    // issued, even though the broker has not answered yet.
                    rd_kafka_AclBinding_destroy(acl);
                } else {
                    rd_kafka_AclBindingFilter_t* filter = rd_kafka_AclBindingFilter_new(RD_KAFKA_RESOURCE_BROKER,
                        "kafka-cluster", RD_KAFKA_RESOURCE_PATTERN_LITERAL, rule.principal, "*", rule.operation,
                        rule.permission, error, sizeof error);
                    rd_kafka_DeleteAcls(m_producer.get(), &filter, 1, nullptr, queue);
                    rd_kafka_AclBinding_destroy(filter);
                }
            });
            QVERIFY(event);
            QCOMPARE(rd_kafka_event_error(event), RD_KAFKA_RESP_ERR_NO_ERROR);
            rd_kafka_event_destroy(event);
        };
        if (create) {
            apply(rules[0]);
            apply(rules[1]);
        } else {
            apply(rules[1]);
            apply(rules[0]);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        KIT_VALUE(bootstrap, "KAFKA_PLAINTEXT");
        Q_UNUSED(bootstrap);
        m_env = orvanta::tests::KitEnvironment::instance().values();
        // A random 32-bit number in hexadecimal, for example "protocol-ff" for 255, keeps repeated
        // or parallel runs on the same kit from sharing a topic.
        m_topic = QStringLiteral("protocol-%1").arg(QRandomGenerator::global()->generate(), 0, 16);
        m_producer = rdkafka(RD_KAFKA_PRODUCER, m_env.value(QStringLiteral("KAFKA_PLAINTEXT")));

        // The max.message.bytes override is a marker: incrementalChangeLeavesOtherSettingsAlone()
        // checks that it survives changes to another setting.
        createTopic(m_topic, 3, { { QStringLiteral("max.message.bytes"), QStringLiteral("123456") } });

        // Partition 0: three records at base + 1, 2, 3 s; partition 1: five; partition 2: none. The base
        // is ten minutes ago: records from 1970 would be removed by the broker's retention check.
        m_base = QDateTime::currentMSecsSinceEpoch() - 600000;
        for (qint64 ts : { 1000, 2000, 3000 })
            produce(0, m_base + ts);
        for (qint64 ts : { 10000, 11000, 12000, 13000, 14000 })
            produce(1, m_base + ts);
        // Producing is asynchronous, so without this wait the tests could read offsets before the
        // records have arrived. A timeout is returned as an error if records are still outstanding
        // after 30 seconds.
        QCOMPARE(rd_kafka_flush(m_producer.get(), 30000), RD_KAFKA_RESP_ERR_NO_ERROR);
    }

    void cleanupTestCase()
    {
        // The producer is created before the topic, so without a producer there is nothing to
        // delete.
        if (m_producer)
            deleteTopic(m_topic);
    }

    void everyListenerServesTheRequests_data()
    {
        QTest::addColumn<QString>("listener");
        // Each name is both the row label and the key looked up by configFor(), so a new listener
        // needs an entry in both places.
        for (const char* name : { "plaintext", "sasl-plain", "sasl-scram-sha-256", "sasl-scram-sha-512", "ssl",
                 "ssl-localhost", "ssl-mutual-files", "ssl-mutual-memory", "ssl-mutual-pkcs12",
                 "sasl-ssl-scram-sha-512", "sasl-ssl-plain" })
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void everyListenerServesTheRequests()
    {
        QFETCH(QString, listener);
        KafkaProtocolClient client(configFor(listener));

        const BrokerApiVersions versions = client.apiVersions();
        QVERIFY(versions.apis.contains(static_cast<qint16>(ApiKey::DescribeLogDirs)));
        QVERIFY(versions.finalizedFeatures.contains(QStringLiteral("metadata.version")));
        // Extra brokers of the kit listen on PLAINTEXT only.
        const qsizetype brokers = 1 + (listener == QLatin1String("plaintext") ? extraBrokers().size() : 0);
        // One result is expected per broker this listener advertises, with the kit's own broker
        // first. With two extra brokers, the plaintext row expects 1 + 2 = 3 results and the other
        // rows expect 1.
        const auto all = client.apiVersionsOfAllBrokers();
        QCOMPARE(all.size(), brokers);
        QCOMPARE(all[0].brokerId, kitBroker());

        const ClusterMetadata md = client.metadata(QStringList { m_topic });
        QCOMPARE(md.clusterId, std::optional<QString>(m_env.value(QStringLiteral("KAFKA_CLUSTER_ID"))));
        QCOMPARE(md.topics.size(), 1);
        QCOMPARE(md.topics[0].partitions.size(), 3);

        const ClusterDescription cluster = client.describeCluster(true);
        QCOMPARE(cluster.clusterId, std::optional<QString>(m_env.value(QStringLiteral("KAFKA_CLUSTER_ID"))));
        QCOMPARE(cluster.nodes.size(), brokers);
        // The controller id may name an extra broker, which this listener does not list.
        if (extraBrokers().isEmpty())
            QVERIFY(cluster.controller.has_value());
        // Operations are present because describeCluster() was called with true;
        // authorizedOperationsFollowTheAcls() covers the false case, where they are absent.
        QVERIFY(cluster.authorizedOperations.has_value());
        QVERIFY(cluster.authorizedOperations->contains(AclOperation::DESCRIBE));

        const auto dirs = client.describeLogDirs({ kitBroker() });
        QCOMPARE(dirs.size(), 1);
        QVERIFY(!dirs.first().isEmpty());
        QVERIFY(dirs.first().first().replicas.contains(TopicPartition { m_topic, 0 }));

        // Latest is the offset the next record would get: partition 0 holds offsets 0, 1 and 2, so
        // 3 is expected.
        const auto offsets = client.listOffsets({ { { m_topic, 0 }, OffsetSpec::Latest } });
        QCOMPARE(offsets.value(TopicPartition { m_topic, 0 }).offset, qint64(3));

        QVERIFY(client.listPartitionReassignments().isEmpty());
    }

    void logDirectoriesShowRealSizes()
    {
        KafkaProtocolClient client(plaintext());
        const int broker = m_env.value(QStringLiteral("KAFKA_BROKER_ID")).toInt();
        // Taking value(broker) gives an empty list when the broker is absent from the answer, so
        // the size check below fails before first() is called on nothing.
        const QList<LogDirDescription> dirs = client.describeLogDirs({ broker }).value(broker);
        QCOMPARE(dirs.size(), 1);
        const LogDirDescription& dir = dirs.first();
        QCOMPARE(dir.errorCode, qint16(0));
        QVERIFY(dir.path.startsWith(m_env.value(QStringLiteral("KAFKA_KIT_DIR"))));
        QVERIFY(dir.totalBytes > 0);
        QVERIFY(dir.usableBytes > 0 && dir.usableBytes <= dir.totalBytes);
        QVERIFY(dir.replicas.value(TopicPartition { m_topic, 0 }).size > 0);
        // The broker counts the bytes of the partition's segment files.
        for (int p = 0; p < 2; ++p) {
            qint64 onDisk = 0;
            // Kafka keeps a partition in a directory named topic-partition, so partition 1 of
            // "protocol-ff" is "protocol-ff/1" with a hyphen in place of the slash. Reading it
            // directly requires the test to run on the machine that holds the broker's files.
            const QDir partitionDir(dir.path + QStringLiteral("/%1-%2").arg(m_topic).arg(p));
            for (const QFileInfo& segment : partitionDir.entryInfoList({ QStringLiteral("*.log") }, QDir::Files))
                onDisk += segment.size();
            QCOMPARE(dir.replicas.value(TopicPartition { m_topic, p }).size, onDisk);
        }
        // Partition 2 never received a record, so its segment is empty.
        QCOMPARE(dir.replicas.value(TopicPartition { m_topic, 2 }).size, qint64(0));

        // An id 100 above the kit's broker stands for one that does not exist; the request must
        // end in an exception and not in an empty result.
        expectFailure([&] { client.describeLogDirs({ broker + 100 }); }, Kind::Kafka, QStringLiteral("no broker"));
    }

    void incrementalChangeLeavesOtherSettingsAlone()
    {
        KafkaProtocolClient client(plaintext());
        const ConfigResource topic { ConfigResourceType::Topic, m_topic };
        ConfigSource source = ConfigSource::Unknown;

        client.incrementalAlterConfigs(
            { { topic, { { QStringLiteral("retention.ms"), AlterConfigOpType::Set, QStringLiteral("3600000") } } } });
        // The broker applies a change through its metadata log, a moment after answering.
        QTRY_COMPARE_WITH_TIMEOUT(
            configValue(client, QStringLiteral("retention.ms"), &source), QStringLiteral("3600000"), 10000);
        QCOMPARE(source, ConfigSource::DynamicTopicConfig);
        // Had the change replaced the topic's whole configuration, this override would have been
        // lost. The source check shows that the value is still set on the topic and is not a
        // default inherited from elsewhere.
        QCOMPARE(configValue(client, QStringLiteral("max.message.bytes"), &source), QStringLiteral("123456"));
        QCOMPARE(source, ConfigSource::DynamicTopicConfig);

        // Validation only changes nothing.
        client.incrementalAlterConfigs(
            { { topic, { { QStringLiteral("retention.ms"), AlterConfigOpType::Set, QStringLiteral("1000") } } } },
            true);
        QCOMPARE(configValue(client, QStringLiteral("retention.ms")), QStringLiteral("3600000"));

        client.incrementalAlterConfigs(
            { { topic, { { QStringLiteral("retention.ms"), AlterConfigOpType::Delete, std::nullopt } } } });
        // The comma expression calls configValue() only to refresh source, then tests source; the
        // outer parentheses make it a single macro argument. After the deletion the entry may
        // still be listed with an inherited value, so the test waits for the source to change, not
        // for the value to vanish. If the entry were not found, source would keep its old content
        // and polling would continue.
        QTRY_VERIFY_WITH_TIMEOUT(
            (configValue(client, QStringLiteral("retention.ms"), &source), source != ConfigSource::DynamicTopicConfig),
            10000);
        QCOMPARE(configValue(client, QStringLiteral("max.message.bytes")), QStringLiteral("123456"));

        expectFailure(
            [&] {
                client.incrementalAlterConfigs({ { topic,
                    { { QStringLiteral("retention.ms"), AlterConfigOpType::Set, QStringLiteral("soon") } } } });
            },
            Kind::Kafka, QStringLiteral("INVALID_CONFIG"), 40);
        // A missing topic must surface as an exception carrying the broker's code for that
        // resource.
        expectFailure(
            [&] {
                client.incrementalAlterConfigs({ { { ConfigResourceType::Topic, m_topic + QStringLiteral("-missing") },
                    { { QStringLiteral("retention.ms"), AlterConfigOpType::Set, QStringLiteral("1") } } } });
            },
            Kind::Kafka, QStringLiteral("UNKNOWN_TOPIC_OR_PARTITION"), 3);
    }

    void brokerConfigurationGoesToItsBroker()
    {
        KafkaProtocolClient client(plaintext());
        const QString broker = m_env.value(QStringLiteral("KAFKA_BROKER_ID"));
        // Both flags are true here, whereas configValue() passes false for both; the checks below
        // expect documentation and synonyms to be filled in.
        const auto described = client.describeConfigs({ { ConfigResourceType::Broker, broker } }, true, true);
        QCOMPARE(described.size(), 1);
        QCOMPARE(described[0].errorCode, qint16(0));
        bool found = false;
        for (const ConfigEntryDescription& entry : described[0].entries) {
            if (entry.name == QLatin1String("log.retention.hours")) {
                found = true;
                QVERIFY(entry.documentation.has_value() && !entry.documentation->isEmpty());
                QVERIFY(!entry.synonyms.isEmpty());
            }
        }
        QVERIFY(found);

        // A dynamic broker setting set and removed incrementally.
        const ConfigResource resource { ConfigResourceType::Broker, broker };
        // The pair passes when neither call throws. Deleting the override right after setting it
        // leaves the shared broker without it for the other tests.
        client.incrementalAlterConfigs({ { resource,
            { { QStringLiteral("log.cleaner.threads"), AlterConfigOpType::Set, QStringLiteral("2") } } } });
        client.incrementalAlterConfigs(
            { { resource, { { QStringLiteral("log.cleaner.threads"), AlterConfigOpType::Delete, std::nullopt } } } });
    }

    void reassignments()
    {
        KafkaProtocolClient client(plaintext());
        const int broker = m_env.value(QStringLiteral("KAFKA_BROKER_ID")).toInt();
        // One broker: moving a partition onto the replica set it has completes at once.
        client.alterPartitionReassignments({ { { m_topic, 0 }, QList<int> { broker } } });
        QVERIFY(client.listPartitionReassignments(QList<TopicPartition> { { m_topic, 0 } }).isEmpty());

        // An empty replica list (nullopt) asks to cancel a running reassignment. None is running
        // for this partition, so the broker refuses.
        expectFailure(
            [&] {
                client.alterPartitionReassignments({ { { m_topic, 0 }, std::nullopt } });
            },
            Kind::Kafka, QStringLiteral("NO_REASSIGNMENT_IN_PROGRESS"), KafkaErrorCode::NoReassignmentInProgress);
        // The replica set names a broker that does not exist, so the broker rejects the assignment
        // as a whole.
        expectFailure(
            [&] {
                client.alterPartitionReassignments({ { { m_topic, 1 }, QList<int> { broker, broker + 100 } } });
            },
            Kind::Kafka, QStringLiteral("INVALID_REPLICA_ASSIGNMENT"), 39);
        // The topic has partitions 0 to 2 only, so partition 9 is unknown.
        expectFailure(
            [&] {
                client.alterPartitionReassignments({ { { m_topic, 9 }, QList<int> { broker } } });
            },
            Kind::Kafka, QStringLiteral("UNKNOWN_TOPIC_OR_PARTITION"), 3);
    }

    void batchedOffsetsMatchLibrdkafka()
    {
        KafkaProtocolClient client(plaintext());
        RdKafkaHandle consumer = rdkafka(RD_KAFKA_CONSUMER, m_env.value(QStringLiteral("KAFKA_PLAINTEXT")));

        QMap<TopicPartition, qint64> earliest, latest;
        for (int p = 0; p < 3; ++p) {
            earliest.insert({ m_topic, p }, OffsetSpec::Earliest);
            latest.insert({ m_topic, p }, OffsetSpec::Latest);
        }
        const auto low = client.listOffsets(earliest);
        const auto high = client.listOffsets(latest);
        for (int p = 0; p < 3; ++p) {
            int64_t rdLow = -1, rdHigh = -1;
            // Asks the broker for the low and high offsets instead of using cached values, which
            // gives an independent answer to compare with. For the empty partition 2 both clients
            // have to agree as well.
            QCOMPARE(rd_kafka_query_watermark_offsets(
                         consumer.get(), m_topic.toUtf8().constData(), p, &rdLow, &rdHigh, 10000),
                RD_KAFKA_RESP_ERR_NO_ERROR);
            QCOMPARE(low.value(TopicPartition { m_topic, p }).offset, qint64(rdLow));
            QCOMPARE(high.value(TopicPartition { m_topic, p }).offset, qint64(rdHigh));
        }

        // By timestamp, mixed with partitions that do not exist, in one call.
        const QMap<TopicPartition, qint64> targets { { { m_topic, 0 }, m_base + 2000 },
            { { m_topic, 1 }, m_base + 12500 }, { { m_topic, 2 }, m_base }, { { m_topic, 7 }, 0 },
            { { m_topic + QStringLiteral("-missing"), 0 }, OffsetSpec::Latest } };
        const auto byTime = client.listOffsets(targets);
        rd_kafka_topic_partition_list_t* list = rd_kafka_topic_partition_list_new(3);
        // The offset field has two roles: it carries the timestamp into
        // rd_kafka_offsets_for_times(), which overwrites it with the offset found. The loop below
        // therefore reads results from the same list.
        rd_kafka_topic_partition_list_add(list, m_topic.toUtf8().constData(), 0)->offset = m_base + 2000;
        rd_kafka_topic_partition_list_add(list, m_topic.toUtf8().constData(), 1)->offset = m_base + 12500;
        rd_kafka_topic_partition_list_add(list, m_topic.toUtf8().constData(), 2)->offset = m_base;
        QCOMPARE(rd_kafka_offsets_for_times(consumer.get(), list, 10000), RD_KAFKA_RESP_ERR_NO_ERROR);
        for (int i = 0; i < list->cnt; ++i) {
            const ListOffsetsResult ours = byTime.value(TopicPartition { m_topic, list->elems[i].partition });
            QCOMPARE(ours.errorCode, qint16(0));
            QCOMPARE(ours.offset, qint64(list->elems[i].offset));
        }
        rd_kafka_topic_partition_list_destroy(list);
        // The lookup returns the first record at or after the timestamp. In partition 0, base +
        // 2000 is exactly the second record, offset 1. In partition 1, base + 12500 falls between
        // offset 2 (12000) and offset 3 (13000), so 3 is returned. Partition 2 has no records and
        // gives -1 without an error code.
        QCOMPARE(byTime.value(TopicPartition { m_topic, 0 }).offset, qint64(1));
        QCOMPARE(byTime.value(TopicPartition { m_topic, 0 }).timestamp, m_base + 2000);
        QCOMPARE(byTime.value(TopicPartition { m_topic, 1 }).offset, qint64(3));
        QCOMPARE(byTime.value(TopicPartition { m_topic, 2 }).offset, qint64(-1));
        QCOMPARE(byTime.value(TopicPartition { m_topic, 7 }).errorCode, KafkaErrorCode::UnknownTopicOrPartition);
        QCOMPARE(byTime.value(TopicPartition { m_topic + QStringLiteral("-missing"), 0 }).errorCode,
            KafkaErrorCode::UnknownTopicOrPartition);

        // After the newest record: no offset.
        QCOMPARE(client.listOffsets({ { { m_topic, 0 }, m_base + 99999 } }).value(TopicPartition { m_topic, 0 }).offset,
            qint64(-1));
    }

    void authorizedOperationsFollowTheAcls()
    {
        KafkaProtocolClient client(configFor(QStringLiteral("sasl-plain")));
        QCOMPARE(client.describeCluster(false).authorizedOperations, std::nullopt);
        // ALTER has to be allowed beforehand, otherwise its absence later would prove nothing
        // about the ACL.
        const auto before = client.describeCluster(true).authorizedOperations.value_or(QSet<AclOperation>());
        QVERIFY(before.contains(AclOperation::ALTER));

        changeClusterAcl(true);
        QSet<AclOperation> after;
        QElapsedTimer timer;
        timer.start();
        // A new ACL takes effect on the broker a little after the request is answered, so the
        // operations are fetched repeatedly until ALTER disappears or 10 seconds have passed.
        do {
            after = client.describeCluster(true).authorizedOperations.value_or(QSet<AclOperation>());
        } while (after.contains(AclOperation::ALTER) && timer.elapsed() < 10000);
        // Removed before the check below, because a failing QVERIFY leaves the function and the
        // deny rule would stay on the cluster for later tests.
        changeClusterAcl(false);
        QVERIFY(!after.contains(AclOperation::ALTER));
    }

    void badCredentialsFailClearlyAndSoon_data()
    {
        QTest::addColumn<QString>("listener");
        QTest::addColumn<int>("change"); // 0 wrong password, 1 untrusted CA, 2 unknown mechanism
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("fragment");
        QTest::newRow("plain, wrong password")
            << "sasl-plain" << 0 << int(Kind::Authentication) << "Authentication failed";
        QTest::newRow("scram-256, wrong password")
            << "sasl-scram-sha-256" << 0 << int(Kind::Authentication) << "Authentication failed";
        QTest::newRow("scram-512 over TLS, wrong password")
            << "sasl-ssl-scram-sha-512" << 0 << int(Kind::Authentication) << "Authentication failed";
        QTest::newRow("ssl, untrusted CA") << "ssl" << 1 << int(Kind::Tls) << "certificate verification failed";
        QTest::newRow("sasl-ssl, untrusted CA")
            << "sasl-ssl-plain" << 1 << int(Kind::Tls) << "certificate verification failed";
        // Here the fragment is the name of another mechanism: the error is expected to mention
        // SCRAM-SHA-512 when OAUTHBEARER is refused.
        QTest::newRow("oauthbearer not enabled") << "sasl-plain" << 2 << int(Kind::Authentication) << "SCRAM-SHA-512";
    }
    void badCredentialsFailClearlyAndSoon()
    {
        QFETCH(QString, listener);
        QFETCH(int, change);
        QFETCH(int, kind);
        QFETCH(QString, fragment);
        ProtocolConfig config = configFor(listener);
        if (change == 0) {
            config.saslPassword += QStringLiteral("-wrong");
        } else if (change == 1) {
            config.caLocation = m_env.value(QStringLiteral("KAFKA_SSL_UNTRUSTED_CA_PEM"));
            // Clears the in-memory CA too, so that a listener configured through caPem would not
            // keep the kit's own CA beside the untrusted one.
            config.caPem.clear();
        } else {
            config.saslMechanism = SaslMechanism::OAuthBearer;
            config.oauthbearerConfig = QStringLiteral("principal=alice");
        }
        KafkaProtocolClient client(config);
        QElapsedTimer timer;
        timer.start();
        // The kind is stored as an int in the data table and cast back here. The client is
        // constructed outside the helper, so only an exception from the request itself counts as
        // the expected failure.
        expectFailure([&] { client.describeCluster(false); }, static_cast<Kind>(kind), fragment);
        // Staying below the 10-second request timeout shows that the rejection itself was
        // reported, and not a request that ran out of time.
        QVERIFY(timer.elapsed() < 10000);
        // The secret never appears in the error.
        if (change == 0) {
            // A second request on the same client must fail as well. The password searched for is
            // the altered one, including "-wrong", since that is what this client was given.
            try {
                client.metadata();
                QFAIL("a wrong password was accepted");
            } catch (const ProtocolException& e) {
                QVERIFY(!e.message().contains(config.saslPassword));
            }
        }
    }
};

// Runs the tests with a QCoreApplication and so needs no display. The .moc file has to be included
// because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(tst_KafkaProtocolClient)
#include "tst_KafkaProtocolClient.moc"
