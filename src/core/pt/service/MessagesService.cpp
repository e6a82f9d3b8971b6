#include "pt/service/MessagesService.h"

#include "kafka/rdkafka/KafkaClientConfig.h"
#include "kafka/rdkafka/KafkaException.h"
#include "model/cluster/ClusterContext.h"
#include "model/exception/TopicNotFoundException.h"
#include "model/exception/ValidationException.h"
#include "pt/emitter/BackwardEmitter.h"
#include "pt/emitter/ForwardEmitter.h"
#include "pt/emitter/MessagesProcessing.h"
#include "pt/emitter/RateLimitedSink.h"
#include "pt/emitter/TailingEmitter.h"
#include "pt/service/DeserializationService.h"

#include <QtCore/QPromise>
#include <QtCore/QScopeGuard>
#include <chrono>
#include <future>
#include <librdkafka/rdkafka.h>
#include <thread>

namespace orvanta::pt::service {

using emitter::ConsumingStats;
using emitter::Cursor;
using emitter::MessageFilter;
using emitter::MessageFilters;
using emitter::MessagesProcessing;
using emitter::MessageStream;
using model::ConsumerPosition;
using model::PollingModeDTO;
using model::TopicPartition;
using orvanta::kafka::rdkafka::KafkaClientConfig;
using orvanta::kafka::rdkafka::KafkaException;
using ::orvanta::model::cluster::ClusterContext;

namespace {

const QString kCursorNotFound = QStringLiteral("Next page cursor not found. Maybe it was evicted from cache.");

// A page without a filter needs about its own size of each partition: a fetch
// brings a partition's records up to the page's at 1 KB a record (at least
// 256 KB; from 1,024 records on, the client's own 1 MB). The broker hands out
// a partition's first batch whole, however large. A filter may read far, and
// reading tails is open-ended: both fetch as the client does.
std::optional<int> pageFetchBytes(PollingModeDTO mode, int pageSize, const MessageFilter& filter)
{
    constexpr int kPerRecord = 1024;
    constexpr int kLeast = 256 * 1024;
    constexpr int kClientDefault = 1024 * 1024;
    if (mode == PollingModeDTO::TAILING || filter != MessageFilters::noop() || pageSize >= kClientDefault / kPerRecord)
        return std::nullopt;
    return std::max(kLeast, pageSize * kPerRecord);
}

QList<int> requireTopic(MessagesClusterAccess& access, const ClusterContext& cluster, const QString& topic)
{
    std::optional<QList<int>> partitions = access.describeTopic(cluster, topic);
    if (!partitions)
        throw exception::TopicNotFoundException(QStringLiteral("Topic not found"));
    return *partitions;
}

// Runs the work on the elastic pool; its failure reaches the future as it was thrown.
template <typename T, typename Work> QFuture<T> runOnElastic(Work work)
{
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    // Started before it is handed out, so that a wait on the future waits for the work.
    promise->start();
    MessageStream::elastic()->start([promise, work = std::move(work)]() mutable {
        try {
            if constexpr (std::is_void_v<T>)
                work();
            else
                promise->addResult(work());
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return future;
}

struct Delivery
{
    bool done = false;
    rd_kafka_resp_err_t error = RD_KAFKA_RESP_ERR_NO_ERROR;
    RecordMetadata metadata;
};

void onDelivery(rd_kafka_t*, const rd_kafka_message_t* message, void*)
{
    auto* delivery = static_cast<Delivery*>(message->_private);
    if (!delivery)
        return;
    delivery->error = message->err;
    delivery->metadata.partition = message->partition;
    delivery->metadata.offset = message->offset;
    delivery->metadata.timestamp = rd_kafka_message_timestamp(message, nullptr);
    delivery->done = true;
}

} // namespace

MessagesService::MessagesService(std::shared_ptr<MessagesClusterAccess> clusterAccess,
    DeserializationService& deserializationService, PageSizeSource defaultPageSize)
    : m_clusterAccess(std::move(clusterAccess))
    , m_deserializationService(deserializationService)
    , m_defaultPageSize(defaultPageSize ? std::move(defaultPageSize) : [] { return 500; })
{ }

MessageFilter MessagesService::getMsgFilter(const std::optional<QString>& containsStringFilter)
{
    MessageFilter filter = MessageFilters::noop();
    if (containsStringFilter)
        filter = MessageFilters::both(filter, MessageFilters::containsStringFilter(*containsStringFilter));
    return filter;
}

MessageStream MessagesService::loadMessages(const ClusterContext& cluster, const QString& topic,
    const ConsumerPosition& position, const std::optional<QString>& containsStringFilter,
    const std::optional<QString>& keySerde, const std::optional<QString>& valueSerde)
{
    auto deserializer = std::make_shared<const serdes::ConsumerRecordDeserializer>(
        m_deserializationService.deserializerFor(cluster.getIdName(), topic, keySerde, valueSerde));
    return loadMessagesImpl(
        cluster, topic, position, std::move(deserializer), getMsgFilter(containsStringFilter), m_defaultPageSize());
}

MessageStream MessagesService::loadMessages(
    const ClusterContext& cluster, const QString& topic, const QString& cursorId)
{
    const std::optional<Cursor> cursor = m_cursorsStorage.getCursor(cursorId);
    if (!cursor)
        throw exception::ValidationException(kCursorNotFound);
    // A cursor reads only the cluster and topic it was issued for.
    if (cursor->clusterIdName() != cluster.getIdName() || cursor->consumerPosition().topic() != topic)
        throw exception::ValidationException(kCursorNotFound);
    return loadMessagesImpl(
        cluster, topic, cursor->consumerPosition(), cursor->deserializer(), cursor->filter(), cursor->limit());
}

MessageStream MessagesService::loadMessagesImpl(const ClusterContext& cluster, const QString& topic,
    const ConsumerPosition& position, Cursor::Deserializer deserializer, MessageFilter filter, int pageSize)
{
    std::shared_ptr<MessagesClusterAccess> access = m_clusterAccess;
    emitter::PollingCursorsStorage* storage = &m_cursorsStorage;
    return MessageStream(
        [access, cluster, topic, position, deserializer, filter, pageSize, storage](emitter::MessageSink& sink) {
            // The topic is looked up while the consumer connects, and the consumer
            // is handed out only once the topic is known to exist. The consumer's
            // own partition look-up settles that first when it finds the topic;
            // otherwise the look-up's answer decides, and its failure is the one
            // reported.
            auto topicCheck = std::make_shared<std::future<QList<int>>>(std::async(
                std::launch::async, [access, cluster, topic] { return requireTopic(*access, cluster, topic); }));
            bool supplied = false;
            const std::optional<int> fetchBytes = pageFetchBytes(position.pollingMode(), pageSize, filter);
            auto consumerSupplier = [access, cluster, topic, topicCheck, fetchBytes, &supplied] {
                supplied = true;
                std::unique_ptr<emitter::EnhancedConsumer> consumer = access->createConsumer(cluster, fetchBytes);
                std::exception_ptr ownFailure;
                try {
                    if (!consumer->partitionsFor(topic).isEmpty())
                        return consumer;
                } catch (const std::exception&) {
                    ownFailure = std::current_exception();
                }
                if (topicCheck->valid())
                    topicCheck->get();
                if (ownFailure)
                    std::rethrow_exception(ownFailure);
                return consumer;
            };
            const auto checked = qScopeGuard([topicCheck] {
                if (topicCheck->valid())
                    topicCheck->wait();
            });
            const std::shared_ptr<emitter::PollingSettings>& settings = cluster.getPollingSettings();
            switch (position.pollingMode()) {
            case PollingModeDTO::TAILING: {
                auto processing
                    = std::make_shared<MessagesProcessing>(ConsumingStats(), deserializer, filter, std::nullopt, false);
                emitter::TailingEmitter tailing(consumerSupplier, position, processing, settings);
                emitter::RateLimitedSink limited(sink, TAILING_UI_MESSAGE_THROTTLE_RATE);
                tailing.accept(limited);
                break;
            }
            case PollingModeDTO::FROM_OFFSET:
            case PollingModeDTO::FROM_TIMESTAMP:
            case PollingModeDTO::EARLIEST: {
                auto tracking = storage->createNewCursor(deserializer, position, filter, pageSize, cluster.getIdName());
                auto processing
                    = std::make_shared<MessagesProcessing>(ConsumingStats(), deserializer, filter, pageSize, true);
                emitter::ForwardEmitter forward(consumerSupplier, position, pageSize, processing, settings, tracking);
                forward.accept(sink);
                break;
            }
            case PollingModeDTO::TO_OFFSET:
            case PollingModeDTO::TO_TIMESTAMP:
            case PollingModeDTO::LATEST: {
                auto tracking = storage->createNewCursor(deserializer, position, filter, pageSize, cluster.getIdName());
                auto processing
                    = std::make_shared<MessagesProcessing>(ConsumingStats(), deserializer, filter, pageSize, false);
                emitter::BackwardEmitter backward(consumerSupplier, position, pageSize, processing, settings, tracking);
                backward.accept(sink);
                break;
            }
            }
            // A stream that never asked for its consumer still reports a missing topic.
            if (!supplied && topicCheck->valid())
                topicCheck->get();
        });
}

QFuture<RecordMetadata> MessagesService::sendMessage(
    const ClusterContext& cluster, const QString& topic, const model::CreateTopicMessageDTO& message)
{
    return runOnElastic<RecordMetadata>([this, cluster, topic, message] {
        const QList<int> partitions = requireTopic(*m_clusterAccess, cluster, topic);
        return sendMessageImpl(cluster, topic, partitions, message);
    });
}

RecordMetadata MessagesService::sendMessageImpl(const ClusterContext& cluster, const QString& topic,
    const QList<int>& partitions, const model::CreateTopicMessageDTO& message)
{
    if (message.getPartition() && *message.getPartition() > partitions.size() - 1)
        throw exception::ValidationException(QStringLiteral("Invalid partition"));
    const serdes::ProducerRecordCreator creator = m_deserializationService.producerRecordCreator(
        cluster.getIdName(), topic, message.getKeySerde(), message.getValueSerde());
    std::optional<serdes::ProducerRecordCreator::Headers> headers;
    if (message.getHeaders()) {
        headers.emplace();
        headers->reserve(message.getHeaders()->size());
        for (const auto& [key, value] : *message.getHeaders())
            headers->append({ key, value });
    }
    const serdes::ProducedRecord record
        = creator.create(topic, message.getPartition(), message.getKey(), message.getContent(), headers);
    if (record.partition && *record.partition < 0)
        throw KafkaException(RD_KAFKA_RESP_ERR__INVALID_ARG,
            QStringLiteral("Invalid partition given with record: %1 is not in the range [0...).")
                .arg(*record.partition));

    QMap<QString, QString> properties = m_clusterAccess->producerProperties(cluster);
    if (!properties.contains(QStringLiteral("delivery.timeout.ms")))
        properties.insert(QStringLiteral("delivery.timeout.ms"), QStringLiteral("120000"));
    const KafkaClientConfig config = KafkaClientConfig::fromJavaProperties(properties);
    orvanta::kafka::rdkafka::ConfPtr conf = config.toRdKafkaConf();
    rd_kafka_conf_set_dr_msg_cb(conf.get(), &onDelivery);
    char errorText[512];
    orvanta::kafka::rdkafka::HandlePtr producer(
        rd_kafka_new(RD_KAFKA_PRODUCER, conf.get(), errorText, sizeof errorText));
    if (!producer)
        throw KafkaException(RD_KAFKA_RESP_ERR__INVALID_ARG,
            QStringLiteral("Failed to create producer: %1").arg(QString::fromUtf8(errorText)));
    conf.release();

    Delivery delivery;
    delivery.metadata.topic = topic;
    delivery.metadata.serializedKeySize = record.key ? std::int32_t(record.key->size()) : -1;
    delivery.metadata.serializedValueSize = record.value ? std::int32_t(record.value->size()) : -1;
    const QByteArray topicName = topic.toUtf8();
    rd_kafka_headers_t* recordHeaders = record.toRdKafkaHeaders();
    const void* key = record.key ? record.key->constData() : nullptr;
    const size_t keySize = record.key ? static_cast<size_t>(record.key->size()) : 0;
    void* value = record.value ? const_cast<char*>(record.value->constData()) : nullptr;
    const size_t valueSize = record.value ? static_cast<size_t>(record.value->size()) : 0;
    const std::int32_t partition = record.partition ? *record.partition : RD_KAFKA_PARTITION_UA;
    const rd_kafka_resp_err_t produced
        = rd_kafka_producev(producer.get(), RD_KAFKA_V_TOPIC(topicName.constData()), RD_KAFKA_V_PARTITION(partition),
            RD_KAFKA_V_MSGFLAGS(RD_KAFKA_MSG_F_COPY), RD_KAFKA_V_KEY(key, keySize), RD_KAFKA_V_VALUE(value, valueSize),
            RD_KAFKA_V_HEADERS(recordHeaders), RD_KAFKA_V_OPAQUE(&delivery), RD_KAFKA_V_END);
    if (produced) {
        if (recordHeaders)
            rd_kafka_headers_destroy(recordHeaders);
        throw KafkaException(produced,
            QStringLiteral("Could not send the record: %1").arg(QString::fromUtf8(rd_kafka_err2str(produced))));
    }
    // Closing waits for the delivery; the delivery time-out bounds it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (!delivery.done && std::chrono::steady_clock::now() < deadline)
        rd_kafka_flush(producer.get(), 1000);
    if (!delivery.done) {
        rd_kafka_purge(producer.get(), RD_KAFKA_PURGE_F_QUEUE | RD_KAFKA_PURGE_F_INFLIGHT);
        rd_kafka_flush(producer.get(), 1000);
        if (!delivery.done)
            throw KafkaException(RD_KAFKA_RESP_ERR__TIMED_OUT, QStringLiteral("Delivery of the record timed out"));
    }
    producer.reset();
    if (delivery.error)
        throw KafkaException(delivery.error, QString::fromUtf8(rd_kafka_err2str(delivery.error)));
    return delivery.metadata;
}

QFuture<void> MessagesService::deleteTopicMessages(
    const ClusterContext& cluster, const QString& topic, const QList<int>& partitions)
{
    std::shared_ptr<MessagesClusterAccess> access = m_clusterAccess;
    return runOnElastic<void>([access, cluster, topic, partitions] {
        requireTopic(*access, cluster, topic);
        using Kind = MessagesClusterAccess::OffsetKind;
        const auto earliest = access->listTopicOffsets(cluster, topic, Kind::Earliest);
        const auto latest = access->listTopicOffsets(cluster, topic, Kind::Latest);
        if (!earliest || !latest)
            throw exception::TopicNotFoundException(QStringLiteral("Topic not found"));
        QMap<TopicPartition, std::int64_t> before;
        for (auto it = latest->cbegin(); it != latest->cend(); ++it) {
            if (!partitions.isEmpty() && !partitions.contains(it.key().partition))
                continue;
            if (earliest->contains(it.key()) && earliest->value(it.key()) != it.value())
                before.insert(it.key(), it.value());
        }
        access->deleteRecords(cluster, before);
    });
}

} // namespace orvanta::pt::service
