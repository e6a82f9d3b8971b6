/*
 * Bridges two ways of talking to a cluster, librdkafka's C admin API and the blocking protocol
 * client, to futures that carry model types and fail with KafkaException. The conversion functions
 * copy library or protocol data into model objects, and the throwing helpers turn error codes
 * inside an answer into exceptions. hasCode later reads such an exception back by its code, which
 * is how isCoordinatorNotReady and the recovery handlers of the including files choose their
 * branch. withCoordinatorRetry wraps a function that starts a request and starts it anew while the
 * coordinator errors last.
 */
#pragma once

// The calls and conversions that the parts of ReactiveAdminClient share.

#include "common/logging/Logger.h"
#include "kafka/protocol/KafkaErrorCode.h"
#include "kafka/protocol/KafkaProtocolClient.h"
#include "kafka/protocol/ProtocolException.h"
#include "model/exception/IllegalEntityStateException.h"
#include "model/exception/NotFoundException.h"
#include "model/exception/ValidationException.h"
#include "pt/service/ReactiveAdminClient.h"

#include <QtCore/QStringList>
#include <QtCore/QThread>
#include <QtCore/QThreadPool>
#include <algorithm>

namespace orvanta::pt::service {

using orvanta::kafka::rdkafka::AdminOptionsPtr;
using orvanta::kafka::rdkafka::ConfigResourcePtr;
using orvanta::kafka::rdkafka::KafkaException;
using orvanta::kafka::rdkafka::TopicPartitionListPtr;
namespace protocol = orvanta::kafka::protocol;
namespace kafka = model::kafka;

namespace admincalls {

using Handle = orvanta::kafka::rdkafka::KafkaAdminHandle;
using Futures = orvanta::kafka::rdkafka::Futures;
using Send = std::function<void(rd_kafka_t*, const rd_kafka_AdminOptions_t*, rd_kafka_queue_t*)>;

// A blocking call of the protocol client, on the blocking pool, its failures
// as KafkaException.
template <typename F> auto protocolCall(const std::shared_ptr<Handle>& handle, F call)
{
    // The lambda holds its own copy of the shared handle, so the handle stays alive until the call
    // has ended, whatever the caller does meanwhile.
    return Handle::run([handle, call = std::move(call)]() {
        try {
            const auto client = handle->protocolClient();
            return call(*client);
        } catch (const protocol::ProtocolException& failure) {
            // hasCode matches codes on KafkaException alone, so a ProtocolException passed on as
            // it is would miss each code check and land in the callers' branch for unexpected
            // errors.
            throw KafkaException::fromProtocol(failure);
        }
    });
}

inline KafkaException errorOf(qint16 code, const std::optional<QString>& detail = std::nullopt)
{
    // The broker's own text wins when there is one; a missing or empty detail keeps the generic
    // message of the code. The cast below works because librdkafka numbers broker errors as the
    // Kafka protocol does.
    QString text = protocol::KafkaErrorCode::message(code);
    if (detail && !detail->isEmpty())
        text = *detail;
    return KafkaException(static_cast<rd_kafka_resp_err_t>(code), text);
}

inline kafka::TopicDescription toTopicDescription(
    const protocol::TopicMetadata& topic, const protocol::ClusterMetadata& md)
{
    // Replica lists can name a broker that the metadata does not list, for example one that is
    // down. Such an id becomes a node with an empty host and port -1, so the replica still counts
    // and shows its id.
    auto node = [&md](int id) {
        if (const protocol::Node* broker = md.broker(id))
            return *broker;
        return kafka::Node { id, QString(), -1, std::nullopt };
    };
    kafka::TopicDescription description;
    description.name = topic.name;
    description.internal = topic.internal;
    QList<protocol::PartitionMetadata> partitions = topic.partitions;
    // Sorts a copy, as the metadata is const. Partitions answered as 2, 0, 1 come out as 0, 1, 2.
    std::sort(
        partitions.begin(), partitions.end(), [](const auto& a, const auto& b) { return a.partition < b.partition; });
    for (const protocol::PartitionMetadata& partition : partitions) {
        kafka::TopicPartitionInfo info;
        info.partition = partition.partition;
        // A negative leader id means that the partition has no leader now. The field then stays
        // unset, and filterPartitionsWithLeaderCheck relies on that.
        if (partition.leader >= 0)
            info.leader = node(partition.leader);
        for (int id : partition.replicas)
            info.replicas.append(node(id));
        for (int id : partition.isr)
            info.isr.append(node(id));
        description.partitions.append(info);
    }
    return description;
}

inline kafka::ConfigEntry toConfigEntry(const protocol::ConfigEntryDescription& entry)
{
    kafka::ConfigEntry result(entry.name, entry.value);
    // The source is carried over by number, so both enums must keep the same values. If they drift
    // apart, incrementalOperations no longer recognises the topic's own overrides.
    result.source = static_cast<kafka::ConfigEntry::ConfigSource>(static_cast<int>(entry.source));
    result.isReadOnly = entry.readOnly;
    result.isSensitive = entry.sensitive;
    result.documentation = entry.documentation;
    for (const protocol::ConfigSynonym& synonym : entry.synonyms)
        result.synonyms.append({ synonym.name, synonym.value,
            static_cast<kafka::ConfigEntry::ConfigSource>(static_cast<int>(synonym.source)) });
    return result;
}

inline kafka::ConfigEntry toConfigEntry(const rd_kafka_ConfigEntry_t* entry)
{
    // A null value becomes nullopt, which keeps it distinct from an empty string.
    const char* value = rd_kafka_ConfigEntry_value(entry);
    kafka::ConfigEntry result(QString::fromUtf8(rd_kafka_ConfigEntry_name(entry)),
        value ? std::optional<QString>(QString::fromUtf8(value)) : std::nullopt);
    result.source = static_cast<kafka::ConfigEntry::ConfigSource>(rd_kafka_ConfigEntry_source(entry));
    result.isReadOnly = rd_kafka_ConfigEntry_is_read_only(entry) != 0;
    result.isSensitive = rd_kafka_ConfigEntry_is_sensitive(entry) != 0;
    return result;
}

inline kafka::Node toNode(const rd_kafka_Node_t* node)
{
    if (!node)
        return {};
    const char* host = rd_kafka_Node_host(node);
    return kafka::Node { rd_kafka_Node_id(node), host ? QString::fromUtf8(host) : QString(),
        static_cast<int>(rd_kafka_Node_port(node)), std::nullopt };
}

inline kafka::ConsumerGroupState toState(rd_kafka_consumer_group_state_t state)
{
    switch (state) {
    case RD_KAFKA_CONSUMER_GROUP_STATE_PREPARING_REBALANCE:
        return kafka::ConsumerGroupState::PREPARING_REBALANCE;
    case RD_KAFKA_CONSUMER_GROUP_STATE_COMPLETING_REBALANCE:
        return kafka::ConsumerGroupState::COMPLETING_REBALANCE;
    case RD_KAFKA_CONSUMER_GROUP_STATE_STABLE:
        return kafka::ConsumerGroupState::STABLE;
    case RD_KAFKA_CONSUMER_GROUP_STATE_DEAD:
        return kafka::ConsumerGroupState::DEAD;
    case RD_KAFKA_CONSUMER_GROUP_STATE_EMPTY:
        return kafka::ConsumerGroupState::EMPTY;
    // States without a case above, including ones a later librdkafka may add, end up here instead
    // of failing the whole answer.
    default:
        return kafka::ConsumerGroupState::UNKNOWN;
    }
}

inline TopicPartitionListPtr toList(const QList<kafka::TopicPartition>& partitions)
{
    // An empty input still gives a non-null list, which librdkafka does not treat like a null
    // pointer. The add call copies the topic name, so the temporary bytes may go at the end of the
    // statement.
    TopicPartitionListPtr list(rd_kafka_topic_partition_list_new(static_cast<int>(partitions.size())));
    for (const kafka::TopicPartition& tp : partitions)
        rd_kafka_topic_partition_list_add(list.get(), tp.topic.toUtf8().constData(), tp.partition);
    return list;
}

// The first error of a topic-result array, as an exception.
inline void throwOnTopicResults(const rd_kafka_topic_result_t** results, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const rd_kafka_resp_err_t err = rd_kafka_topic_result_error(results[i]);
        if (err != RD_KAFKA_RESP_ERR_NO_ERROR) {
            const char* text = rd_kafka_topic_result_error_string(results[i]);
            throw KafkaException(err, text ? QString::fromUtf8(text) : QString::fromUtf8(rd_kafka_err2str(err)));
        }
    }
}

inline void throwOnPartitionErrors(const rd_kafka_topic_partition_list_t* list)
{
    // A null list counts as having no errors. The first failed partition ends the loop with a text
    // such as "orders-3: " followed by the error description.
    for (int i = 0; list && i < list->cnt; ++i) {
        if (list->elems[i].err != RD_KAFKA_RESP_ERR_NO_ERROR)
            throw KafkaException(list->elems[i].err,
                QStringLiteral("%1-%2: %3")
                    .arg(QString::fromUtf8(list->elems[i].topic))
                    .arg(list->elems[i].partition)
                    .arg(QString::fromUtf8(rd_kafka_err2str(list->elems[i].err))));
    }
}

inline bool hasCode(
    std::exception_ptr failure, std::initializer_list<rd_kafka_resp_err_t> codes, QString* message = nullptr)
{
    try {
        // An exception_ptr can be examined only by throwing it again, so `failure` must not be
        // null. The message is filled in even when no code matches, which lets callers log it
        // after a false result.
        std::rethrow_exception(failure);
    } catch (const KafkaException& kafkaFailure) {
        if (message)
            *message = kafkaFailure.message();
        return std::find(codes.begin(), codes.end(), kafkaFailure.code()) != codes.end();
    } catch (const std::exception& other) {
        if (message)
            *message = QString::fromUtf8(other.what());
    } catch (...) { }
    return false;
}

// Group requests can meet a coordinator that is moving or still loading (just
// after the offsets topic was made, or while a broker restarts; on a busy
// machine that takes seconds). These errors are transient, so the request is
// sent again, 200 ms later at first, then at most a second apart, for about
// ten seconds, off the admin handle's thread.
inline constexpr int kCoordinatorRetries = 11;
inline constexpr unsigned long kCoordinatorRetryDelayMs = 200;
inline constexpr unsigned long kCoordinatorRetryMaxDelayMs = 1000;

// With 11 retries left the wait is 200 ms, then 400 and 800, and from 8 left on 1600 is cut to
// 1000. The eleven waits add up to 9.4 seconds. The shift is limited to 8 so that a larger retry
// count cannot overflow it.
inline unsigned long coordinatorRetryDelayMs(int retriesLeft)
{
    const int done = kCoordinatorRetries - retriesLeft;
    return std::min(kCoordinatorRetryDelayMs << std::min(done, 8), kCoordinatorRetryMaxDelayMs);
}

inline bool isCoordinatorNotReady(std::exception_ptr failure)
{
    return hasCode(failure,
        { RD_KAFKA_RESP_ERR_NOT_COORDINATOR, RD_KAFKA_RESP_ERR_COORDINATOR_NOT_AVAILABLE,
            RD_KAFKA_RESP_ERR_COORDINATOR_LOAD_IN_PROGRESS });
}

template <typename T>
inline void attemptWithCoordinatorRetry(
    std::function<QFuture<T>()> call, int retriesLeft, std::shared_ptr<QPromise<T>> promise)
{
    // `call` is a function and not a future because a finished future cannot be run again. The
    // continuation runs synchronously, possibly on the thread that completed the request.
    call().then(QtFuture::Launch::Sync, [call, retriesLeft, promise](QFuture<T> finished) {
        try {
            if constexpr (std::is_void_v<T>)
                Futures::take(finished);
            else
                promise->addResult(Futures::take(finished));
        } catch (...) {
            const std::exception_ptr failure = std::current_exception();
            if (retriesLeft > 0 && isCoordinatorNotReady(failure)) {
                log()->debug("Group coordinator not ready, sending the request again");
                // The wait happens on a pool thread, since sleeping in this continuation could
                // block the thread that completes other admin requests.
                QThreadPool::globalInstance()->start([call, retriesLeft, promise] {
                    QThread::msleep(coordinatorRetryDelayMs(retriesLeft));
                    attemptWithCoordinatorRetry<T>(call, retriesLeft - 1, promise);
                });
                // Leaves the promise unfinished on purpose: the next attempt now owns the outcome.
                // Finishing here would end the caller's future with neither a result nor an error.
                return;
            }
            promise->setException(failure);
        }
        promise->finish();
    });
}

template <typename T> QFuture<T> withCoordinatorRetry(std::function<QFuture<T>()> call)
{
    // Shared ownership keeps the promise alive across attempts after this function has returned; a
    // QPromise destroyed before it finishes cancels its future.
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    QFuture<T> result = promise->future();
    attemptWithCoordinatorRetry<T>(std::move(call), kCoordinatorRetries, promise);
    return result;
}

inline QString joinIds(const QList<int>& ids)
{
    QStringList parts;
    for (int id : ids)
        parts << QString::number(id);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace admincalls

} // namespace orvanta::pt::service
