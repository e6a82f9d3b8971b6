/*
 * Checks the serde service against a running Kafka broker and schema registry rather than prepared
 * bytes. The helpers talk to librdkafka directly: one builds a client, one sends a ProducedRecord,
 * and one drains a topic into ConsumedRecord values that the service's decoder turns into
 * messages. Both tests write first and read afterwards, because the reader stops at the current
 * end of the topic. Random suffixes on topic and group names keep runs on the same broker apart.
 */
#include "integration/support/KitEnvironment.h"
#include "model/sr/NewSubject.h"
#include "pt/serdes/SerdeSettings.h"
#include "pt/service/DeserializationService.h"
#include "pt/sr/api/FeignClientConfigurator.h"

#include <QtCore/QUuid>
#include <QtTest/QTest>
#include <chrono>
#include <librdkafka/rdkafka.h>
#include <memory>

using namespace orvanta;
using Target = pt::serdes::api::Serde::Target;

namespace {

using Handle = std::unique_ptr<rd_kafka_t, decltype(&rd_kafka_destroy)>;

// The returned handle owns the client and destroys it when it leaves scope, also when a failed
// check returns early. rd_kafka_new takes over conf when it succeeds, so conf must not be
// destroyed after that.
Handle makeClient(rd_kafka_type_t type, const QString& bootstrap, const QMap<QString, QString>& extra = {})
{
    char error[512];
    rd_kafka_conf_t* conf = rd_kafka_conf_new();
    rd_kafka_conf_set(conf, "bootstrap.servers", bootstrap.toUtf8().constData(), error, sizeof error);
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        rd_kafka_conf_set(conf, it.key().toUtf8().constData(), it.value().toUtf8().constData(), error, sizeof error);
    return Handle(rd_kafka_new(type, conf, error, sizeof error), &rd_kafka_destroy);
}

// Sends one record, to partition 0 unless the record names another, and waits up to 15 seconds for
// the producer's queue to empty. A flush that runs out of time gives false.
bool produce(rd_kafka_t* producer, const pt::serdes::ProducedRecord& record)
{
    rd_kafka_headers_t* headers = record.toRdKafkaHeaders();
    const QByteArray topic = record.topic.toUtf8();
    // A missing key or value goes out as a null pointer, which Kafka stores as null. A present but
    // empty one keeps a non-null pointer with size 0 and stays distinct from null.
    void* key = record.key ? const_cast<char*>(record.key->constData()) : nullptr;
    const size_t keySize = record.key ? size_t(record.key->size()) : 0;
    void* value = record.value ? const_cast<char*>(record.value->constData()) : nullptr;
    const size_t valueSize = record.value ? size_t(record.value->size()) : 0;
    // RD_KAFKA_MSG_F_COPY makes librdkafka copy the payload, so the record's buffers need not
    // outlive this call.
    const rd_kafka_resp_err_t err = rd_kafka_producev(producer, RD_KAFKA_V_TOPIC(topic.constData()),
        RD_KAFKA_V_PARTITION(record.partition.value_or(0)), RD_KAFKA_V_KEY(key, keySize),
        RD_KAFKA_V_VALUE(value, valueSize), RD_KAFKA_V_MSGFLAGS(RD_KAFKA_MSG_F_COPY), RD_KAFKA_V_HEADERS(headers),
        RD_KAFKA_V_END);
    // librdkafka takes ownership of the headers only when producev succeeds. Freeing them after a
    // success would free them twice.
    if (err) {
        rd_kafka_headers_destroy(headers);
        return false;
    }
    return rd_kafka_flush(producer, 15000) == RD_KAFKA_RESP_ERR_NO_ERROR;
}

// Reads every record of a topic from the beginning to the current end.
QList<pt::serdes::ConsumedRecord> readAll(const QString& bootstrap, const QString& topic)
{
    // librdkafka's consumer calls want a group.id even though the partitions are assigned by hand.
    // Auto commit is off so that reading leaves no offsets behind, and the end-of-partition events
    // are what the loop below counts.
    Handle consumer = makeClient(RD_KAFKA_CONSUMER, bootstrap,
        { { "group.id", "orvanta-serdes-reader" }, { "enable.auto.commit", "false" },
            { "enable.partition.eof", "true" }, { "allow.auto.create.topics", "false" } });
    // Both the assignment and the stop condition depend on the partition count. If the metadata
    // request fails it stays 0 and the result is an empty list.
    int partitions = 0;
    {
        rd_kafka_topic_t* handle = rd_kafka_topic_new(consumer.get(), topic.toUtf8().constData(), nullptr);
        const rd_kafka_metadata_t* metadata = nullptr;
        if (rd_kafka_metadata(consumer.get(), 0, handle, &metadata, 10000) == RD_KAFKA_RESP_ERR_NO_ERROR) {
            if (metadata->topic_cnt == 1)
                partitions = metadata->topics[0].partition_cnt;
            rd_kafka_metadata_destroy(metadata);
        }
        rd_kafka_topic_destroy(handle);
    }
    if (partitions == 0)
        return {};
    // Every partition starts at an explicit beginning, so no committed offset influences the read.
    // rd_kafka_assign copies the list, which is why it can be destroyed right after.
    rd_kafka_topic_partition_list_t* list = rd_kafka_topic_partition_list_new(partitions);
    for (int p = 0; p < partitions; ++p)
        rd_kafka_topic_partition_list_add(list, topic.toUtf8().constData(), p)->offset = RD_KAFKA_OFFSET_BEGINNING;
    rd_kafka_assign(consumer.get(), list);
    rd_kafka_topic_partition_list_destroy(list);
    QList<pt::serdes::ConsumedRecord> records;
    int eofs = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Ends after as many end-of-partition events as there are partitions: with 3 partitions, at
    // the third event. An empty poll just tries again, and once 30 seconds have passed the records
    // gathered so far are returned.
    while (eofs < partitions && std::chrono::steady_clock::now() < deadline) {
        rd_kafka_message_t* message = rd_kafka_consumer_poll(consumer.get(), 500);
        if (!message)
            continue;
        if (message->err == RD_KAFKA_RESP_ERR__PARTITION_EOF)
            ++eofs;
        else if (!message->err)
            records.append(pt::serdes::ConsumedRecord::fromMessage(message));
        rd_kafka_message_destroy(message);
    }
    rd_kafka_consumer_close(consumer.get());
    return records;
}

} // namespace

class tst_SerdesKit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A real group commit, written by the broker, read back through the offsets serde.
    void consumerOffsetsWrittenByTheBroker()
    {
        KIT_VALUE(bootstrap, "KAFKA_PLAINTEXT");
        const QString topic
            = QStringLiteral("serdes-offsets-%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
        const QString group = QStringLiteral("serdes-group-%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
        Handle producer = makeClient(RD_KAFKA_PRODUCER, bootstrap);
        pt::serdes::ProducedRecord record;
        record.topic = topic;
        record.value = QByteArray("v");
        // This record takes offset 0 of the new topic, so the offset committed below is 1, the
        // next one to read.
        QVERIFY(produce(producer.get(), record));

        Handle consumer
            = makeClient(RD_KAFKA_CONSUMER, bootstrap, { { "group.id", group }, { "enable.auto.commit", "false" } });
        rd_kafka_topic_partition_list_t* offsets = rd_kafka_topic_partition_list_new(1);
        rd_kafka_topic_partition_list_add(offsets, topic.toUtf8().constData(), 0)->offset = 1;
        // The last argument 0 makes the commit synchronous: the broker has answered before
        // __consumer_offsets is read below.
        QCOMPARE(rd_kafka_commit(consumer.get(), offsets, 0), RD_KAFKA_RESP_ERR_NO_ERROR);
        rd_kafka_topic_partition_list_destroy(offsets);
        rd_kafka_consumer_close(consumer.get());

        pt::service::DeserializationService service({}, {});
        service.add(QStringLiteral("kit"), pt::serdes::SerdeClusterSettings { QStringLiteral("kit"), {}, {}, {} });
        // No serde is named for key or value, so the service has to pick the offsets serde from
        // the topic name by itself.
        const auto decoder = service.deserializerFor(
            QStringLiteral("kit"), QStringLiteral("__consumer_offsets"), std::nullopt, std::nullopt);
        bool found = false;
        for (const auto& consumed : readAll(bootstrap, QStringLiteral("__consumer_offsets"))) {
            const auto message = decoder.deserialize(consumed);
            // The topic holds the commits of every group on the broker; only keys with this run's
            // random group name matter.
            if (!message.getKey() || !message.getKey()->contains(group))
                continue;
            // A key may name the group without the topic. It must still come from the offsets
            // serde, but only the commit for this topic is compared in full.
            QCOMPARE(*message.getKeySerde(), QStringLiteral("__consumer_offsets"));
            if (message.getKey()->contains(topic)) {
                QCOMPARE(*message.getKey(),
                    QStringLiteral("{\"group\":\"%1\",\"topic\":\"%2\",\"partition\":0}").arg(group, topic));
                QCOMPARE(*message.getValueSerde(), QStringLiteral("__consumer_offsets"));
                QVERIFY2(message.getContent()->startsWith(QLatin1String("{\"offset\":1,")),
                    qPrintable(*message.getContent()));
                found = true;
            }
        }
        // Without this check the test would also pass when no record of the group was read at all.
        QVERIFY(found);
    }

    // Produce through the registry serde to the broker, browse it back.
    void registryRoundTrip()
    {
        KIT_VALUE(bootstrap, "KAFKA_PLAINTEXT");
        KIT_VALUE(registryUrl, "SCHEMA_REGISTRY_URL");
        const QString topic = QStringLiteral("serdes-sr-%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
        auto rest = pt::sr::api::FeignClientConfigurator(registryUrl).build();
        pt::sr::model::NewSubject subject;
        subject.schema(QStringLiteral("{\"type\":\"record\",\"name\":\"Order\",\"fields\":[{\"name\":\"id\",\"type\":"
                                      "\"long\"},{\"name\":\"at\",\"type\":{\"type\":\"long\",\"logicalType\":"
                                      "\"timestamp-millis\"}},{\"name\":\"note\",\"type\":[\"null\",\"string\"]}]}"));
        // The subject is the topic name plus "-value", the registry's usual name for a topic's
        // value schema. That is how the serde finds the schema from the topic alone.
        rest->registerNewSchema(topic + QStringLiteral("-value"), subject);

        pt::serdes::SerdeClusterSettings cluster;
        cluster.name = QStringLiteral("kit");
        cluster.defaultKeySerde = QStringLiteral("String (raw)");
        cluster.schemaRegistry.useSchemaRegistry = true;
        cluster.schemaRegistry.schemaRegistryUrl = registryUrl;
        pt::service::DeserializationService service({}, {});
        service.add(QStringLiteral("kit"), cluster);

        const auto values = service.getSerdesForDeserialize(QStringLiteral("kit"), topic, Target::VALUE);
        QCOMPARE(values.first().getName(), QStringLiteral("Schema Registry"));
        const auto produceList = service.getSerdesForSerialize(QStringLiteral("kit"), topic, Target::VALUE);
        // The schema offered for producing describes the JSON to type in, not the Avro encoding:
        // the timestamp-millis long shows up as a date-time string.
        QVERIFY(produceList.first().getSchema());
        QVERIFY(produceList.first().getSchema()->contains(
            QLatin1String("\"at\":{\"type\":\"string\",\"format\":\"date-time\"}")));

        const auto creator = service.producerRecordCreator(
            QStringLiteral("kit"), topic, QStringLiteral("String (raw)"), QStringLiteral("Schema Registry"));
        // The union field "note" uses Avro's JSON form, in which the chosen branch is named:
        // {"string":"n"}.
        const auto record = creator.create(topic, std::nullopt, QStringLiteral("k1"),
            QStringLiteral("{\"id\":5,\"at\":\"2024-01-31T08:15:30Z\",\"note\":{\"string\":\"n\"}}"),
            pt::serdes::ProducerRecordCreator::Headers { { QStringLiteral("h"), QStringLiteral("x") } });
        // A value in the registry's wire format begins with a zero byte, followed by the schema
        // id. Plain JSON text would begin with '{'.
        QCOMPARE(record.value->at(0), '\0');
        Handle producer = makeClient(RD_KAFKA_PRODUCER, bootstrap);
        QVERIFY(produce(producer.get(), record));

        const auto decoder = service.deserializerFor(QStringLiteral("kit"), topic, std::nullopt, std::nullopt);
        const auto consumed = readAll(bootstrap, topic);
        QCOMPARE(consumed.size(), 1);
        const auto message = decoder.deserialize(consumed.first());
        QCOMPARE(*message.getKey(), QStringLiteral("k1"));
        QCOMPARE(*message.getValueSerde(), QStringLiteral("Schema Registry"));
        // The text must come back exactly as it went in, so the stored milliseconds have to turn
        // into the same ISO string and the fields keep the schema's order.
        QCOMPARE(*message.getContent(),
            QStringLiteral("{\"id\":5,\"at\":\"2024-01-31T08:15:30Z\",\"note\":{\"string\":\"n\"}}"));
        QCOMPARE(
            message.getValueDeserializeProperties().value(QStringLiteral("type")).toString(), QStringLiteral("AVRO"));
        QCOMPARE(message.getHeaders(), (pt::model::MessageHeaders { { QStringLiteral("h"), QByteArray("x") } }));
    }
};

// The Q_OBJECT class is defined in this .cpp, so the .moc include below is needed to bring in its
// meta-object code.
QTEST_GUILESS_MAIN(tst_SerdesKit)
#include "tst_SerdesKit.moc"
