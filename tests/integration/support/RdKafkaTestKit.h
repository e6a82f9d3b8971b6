#pragma once

// The librdkafka and kcat helpers of the integration tests: the independent
// clients that set up topics and records and read back what our code did.
// Topics are made with librdkafka's admin API, records written by kcat or by a
// librdkafka producer where timestamps, partitions or transactions matter.

#include "integration/support/KitEnvironment.h"
#include "kafka/rdkafka/KafkaExecutors.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QMap>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QThread>
#include <QtTest/QTest>
#include <functional>
#include <librdkafka/rdkafka.h>
#include <memory>
#include <optional>
#include <utility>

namespace orvanta::tests {

struct RdKafkaDestroy
{
    void operator()(rd_kafka_t* rk) const { rd_kafka_destroy(rk); }
};
using RdKafkaHandle = std::unique_ptr<rd_kafka_t, RdKafkaDestroy>;

// A connection test closes its client on the blocking pool, which outlives
// the call; a test process that ran some waits for those closes before it
// ends, so that exit() does not destroy the statics under them.
inline bool waitForClientCloses()
{
    return kafka::rdkafka::KafkaExecutors::blocking()->waitForDone(120000);
}

inline QString uniqueTopic(const QString& prefix)
{
    return QStringLiteral("%1-%2-%3")
        .arg(prefix)
        .arg(QDateTime::currentMSecsSinceEpoch())
        .arg(QRandomGenerator::global()->bounded(100000));
}

inline RdKafkaHandle makeClient(rd_kafka_type_t type, const QString& bootstrap,
    const QMap<QString, QString>& extra = {}, const std::function<void(rd_kafka_conf_t*)>& configure = {})
{
    char error[512];
    rd_kafka_conf_t* conf = rd_kafka_conf_new();
    if (configure)
        configure(conf);
    rd_kafka_conf_set(conf, "bootstrap.servers", bootstrap.toUtf8().constData(), error, sizeof error);
    for (auto it = extra.cbegin(); it != extra.cend(); ++it) {
        if (rd_kafka_conf_set(conf, it.key().toUtf8().constData(), it.value().toUtf8().constData(), error, sizeof error)
            != RD_KAFKA_CONF_OK)
            qFatal("librdkafka conf %s: %s", qPrintable(it.key()), error);
    }
    rd_kafka_t* rk = rd_kafka_new(type, conf, error, sizeof error);
    if (!rk)
        qFatal("librdkafka: %s", error);
    return RdKafkaHandle(rk);
}

// Creates a topic and waits until its metadata shows every partition. With
// onBroker, every partition has its one replica on that broker.
inline bool createTopic(const QString& bootstrap, const QString& topic, int partitions,
    const QMap<QString, QString>& configs = {}, std::optional<int> onBroker = std::nullopt)
{
    RdKafkaHandle admin = makeClient(RD_KAFKA_PRODUCER, bootstrap);
    char error[512];
    rd_kafka_NewTopic_t* newTopic
        = rd_kafka_NewTopic_new(topic.toUtf8().constData(), partitions, onBroker ? -1 : 1, error, sizeof error);
    if (onBroker) {
        int32_t broker = *onBroker;
        for (int p = 0; p < partitions; ++p)
            rd_kafka_NewTopic_set_replica_assignment(newTopic, p, &broker, 1, error, sizeof error);
    }
    for (auto it = configs.cbegin(); it != configs.cend(); ++it)
        rd_kafka_NewTopic_set_config(newTopic, it.key().toUtf8().constData(), it.value().toUtf8().constData());
    rd_kafka_queue_t* queue = rd_kafka_queue_new(admin.get());
    rd_kafka_CreateTopics(admin.get(), &newTopic, 1, nullptr, queue);
    rd_kafka_event_t* event = rd_kafka_queue_poll(queue, 30000);
    bool ok = false;
    if (event) {
        const rd_kafka_CreateTopics_result_t* result = rd_kafka_event_CreateTopics_result(event);
        size_t count = 0;
        const rd_kafka_topic_result_t** topics = rd_kafka_CreateTopics_result_topics(result, &count);
        ok = rd_kafka_event_error(event) == RD_KAFKA_RESP_ERR_NO_ERROR && count == 1
            && rd_kafka_topic_result_error(topics[0]) == RD_KAFKA_RESP_ERR_NO_ERROR;
        if (!ok)
            qWarning("create topic %s: %s", qPrintable(topic),
                count == 1 ? rd_kafka_topic_result_error_string(topics[0]) : rd_kafka_event_error_string(event));
        rd_kafka_event_destroy(event);
    }
    rd_kafka_queue_destroy(queue);
    rd_kafka_NewTopic_destroy(newTopic);
    if (!ok)
        return false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        rd_kafka_topic_t* handle = rd_kafka_topic_new(admin.get(), topic.toUtf8().constData(), nullptr);
        const rd_kafka_metadata_t* metadata = nullptr;
        bool visible = false;
        if (rd_kafka_metadata(admin.get(), 0, handle, &metadata, 5000) == RD_KAFKA_RESP_ERR_NO_ERROR) {
            visible = metadata->topic_cnt == 1 && metadata->topics[0].err == RD_KAFKA_RESP_ERR_NO_ERROR
                && metadata->topics[0].partition_cnt == partitions;
            for (int p = 0; visible && p < metadata->topics[0].partition_cnt; ++p)
                visible = metadata->topics[0].partitions[p].leader >= 0;
            rd_kafka_metadata_destroy(metadata);
        }
        rd_kafka_topic_destroy(handle);
        if (visible)
            return true;
        QThread::msleep(100);
    }
    return false;
}

// Deletes a topic; true when the broker accepted the deletion.
inline bool deleteTopic(const QString& bootstrap, const QString& topic)
{
    RdKafkaHandle admin = makeClient(RD_KAFKA_PRODUCER, bootstrap);
    rd_kafka_DeleteTopic_t* deletion = rd_kafka_DeleteTopic_new(topic.toUtf8().constData());
    rd_kafka_queue_t* queue = rd_kafka_queue_new(admin.get());
    rd_kafka_DeleteTopics(admin.get(), &deletion, 1, nullptr, queue);
    rd_kafka_event_t* event = rd_kafka_queue_poll(queue, 30000);
    bool ok = false;
    if (event) {
        size_t count = 0;
        const rd_kafka_topic_result_t** topics
            = rd_kafka_DeleteTopics_result_topics(rd_kafka_event_DeleteTopics_result(event), &count);
        ok = count == 1 && rd_kafka_topic_result_error(topics[0]) == RD_KAFKA_RESP_ERR_NO_ERROR;
        rd_kafka_event_destroy(event);
    }
    rd_kafka_queue_destroy(queue);
    rd_kafka_DeleteTopic_destroy(deletion);
    return ok;
}

// Writes lines "key|value" with kcat to one partition; -Z turns an empty key
// or value into an absent one. Headers apply to every line. Idempotent, so a
// batch the new topic's leader refused and kcat retried keeps its place.
inline bool kcatProduce(const QString& bootstrap, const QString& topic, int partition, const QStringList& lines,
    const QStringList& headers = {}, bool emptyIsNull = false)
{
    QStringList arguments { QStringLiteral("-P"), QStringLiteral("-b"), bootstrap, QStringLiteral("-t"), topic,
        QStringLiteral("-p"), QString::number(partition), QStringLiteral("-K"), QStringLiteral("|"),
        QStringLiteral("-X"), QStringLiteral("enable.idempotence=true") };
    for (const QString& header : headers)
        arguments << QStringLiteral("-H") << header;
    if (emptyIsNull)
        arguments << QStringLiteral("-Z");
    QProcess kcat;
    kcat.start(QStringLiteral("kcat"), arguments);
    if (!kcat.waitForStarted(10000))
        return false;
    kcat.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    kcat.closeWriteChannel();
    if (!kcat.waitForFinished(60000) || kcat.exitCode() != 0) {
        qWarning("kcat: %s", kcat.readAllStandardError().constData());
        return false;
    }
    return true;
}

// Reads a partition with kcat from an offset to its end: one "key|value|offset" line per record.
inline QStringList kcatConsume(const QString& bootstrap, const QString& topic, int partition, qint64 offset = 0)
{
    QProcess kcat;
    kcat.start(QStringLiteral("kcat"),
        { QStringLiteral("-C"), QStringLiteral("-b"), bootstrap, QStringLiteral("-t"), topic, QStringLiteral("-p"),
            QString::number(partition), QStringLiteral("-o"), QString::number(offset), QStringLiteral("-e"),
            QStringLiteral("-q"), QStringLiteral("-f"), QStringLiteral("%k|%s|%o|%h\\n") });
    if (!kcat.waitForFinished(60000))
        return {};
    return QString::fromUtf8(kcat.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// What kcat prints in the format (its -f) for the one record at the offset
// of the partition; nullopt when kcat failed.
inline std::optional<QByteArray> kcatRecordAt(
    const QString& bootstrap, const QString& topic, int partition, qint64 offset, const QString& format)
{
    QProcess kcat;
    kcat.start(QStringLiteral("kcat"),
        { QStringLiteral("-C"), QStringLiteral("-b"), bootstrap, QStringLiteral("-t"), topic, QStringLiteral("-p"),
            QString::number(partition), QStringLiteral("-o"), QString::number(offset), QStringLiteral("-c"),
            QStringLiteral("1"), QStringLiteral("-e"), QStringLiteral("-q"), QStringLiteral("-f"), format });
    if (!kcat.waitForFinished(60000) || kcat.exitStatus() != QProcess::NormalExit || kcat.exitCode() != 0)
        return std::nullopt;
    return kcat.readAllStandardOutput();
}

struct TestRecord
{
    int partition = 0;
    std::optional<QByteArray> key;
    std::optional<QByteArray> value;
    qint64 timestamp = 0; // 0: the producer's clock
};

// Produces through librdkafka, optionally as one transaction that is
// committed or aborted; waits for delivery.
inline bool produce(const QString& bootstrap, const QString& topic, const QList<TestRecord>& records,
    std::optional<bool> transactionCommitted = std::nullopt)
{
    // Idempotent: a retried batch keeps its place, so a partition holds the
    // records in the order given (a topic just made may refuse the first).
    QMap<QString, QString> extra { { QStringLiteral("linger.ms"), QStringLiteral("5") },
        { QStringLiteral("enable.idempotence"), QStringLiteral("true") } };
    if (transactionCommitted)
        extra.insert(QStringLiteral("transactional.id"), uniqueTopic(QStringLiteral("tx")));
    // flush() only says that nothing is waiting any more: a record whose
    // delivery failed for good is counted here, so that it is not taken for written.
    struct Delivery
    {
        int failed = 0;
        QByteArray firstError;
    } delivery;
    RdKafkaHandle producer = makeClient(RD_KAFKA_PRODUCER, bootstrap, extra, [&delivery](rd_kafka_conf_t* conf) {
        rd_kafka_conf_set_opaque(conf, &delivery);
        rd_kafka_conf_set_dr_msg_cb(conf, [](rd_kafka_t*, const rd_kafka_message_t* message, void* opaque) {
            if (message->err == RD_KAFKA_RESP_ERR_NO_ERROR)
                return;
            auto* outcome = static_cast<Delivery*>(opaque);
            if (outcome->failed++ == 0)
                outcome->firstError = rd_kafka_err2str(message->err);
        });
    });
    auto delivered = [&delivery] {
        if (delivery.failed == 0)
            return true;
        qWarning("produce: %d record(s) not delivered: %s", delivery.failed, delivery.firstError.constData());
        return false;
    };
    auto check = [](rd_kafka_error_t* error) {
        if (!error)
            return true;
        qWarning("transaction: %s", rd_kafka_error_string(error));
        rd_kafka_error_destroy(error);
        return false;
    };
    if (transactionCommitted) {
        if (!check(rd_kafka_init_transactions(producer.get(), 30000))
            || !check(rd_kafka_begin_transaction(producer.get())))
            return false;
    }
    const QByteArray topicName = topic.toUtf8();
    for (const TestRecord& record : records) {
        const void* key = record.key ? record.key->constData() : nullptr;
        const size_t keySize = record.key ? static_cast<size_t>(record.key->size()) : 0;
        void* value = record.value ? const_cast<char*>(record.value->constData()) : nullptr;
        const size_t valueSize = record.value ? static_cast<size_t>(record.value->size()) : 0;
        const rd_kafka_resp_err_t error = rd_kafka_producev(producer.get(), RD_KAFKA_V_TOPIC(topicName.constData()),
            RD_KAFKA_V_PARTITION(record.partition), RD_KAFKA_V_MSGFLAGS(RD_KAFKA_MSG_F_COPY),
            RD_KAFKA_V_KEY(key, keySize), RD_KAFKA_V_VALUE(value, valueSize), RD_KAFKA_V_TIMESTAMP(record.timestamp),
            RD_KAFKA_V_END);
        if (error) {
            qWarning("produce: %s", rd_kafka_err2str(error));
            return false;
        }
    }
    if (transactionCommitted) {
        // Delivered first, so that an aborted transaction leaves its records in the log.
        if (rd_kafka_flush(producer.get(), 30000) != RD_KAFKA_RESP_ERR_NO_ERROR || !delivered())
            return false;
        return *transactionCommitted ? check(rd_kafka_commit_transaction(producer.get(), 30000))
                                     : check(rd_kafka_abort_transaction(producer.get(), 30000));
    }
    return rd_kafka_flush(producer.get(), 30000) == RD_KAFKA_RESP_ERR_NO_ERROR && delivered();
}

inline std::pair<qint64, qint64> watermarks(const QString& bootstrap, const QString& topic, int partition)
{
    RdKafkaHandle consumer = makeClient(
        RD_KAFKA_CONSUMER, bootstrap, { { QStringLiteral("group.id"), QStringLiteral("orvanta-watermarks") } });
    int64_t low = -1;
    int64_t high = -1;
    rd_kafka_query_watermark_offsets(consumer.get(), topic.toUtf8().constData(), partition, &low, &high, 10000);
    return { low, high };
}

} // namespace orvanta::tests
