#pragma once

#include "kafka/rdkafka/KafkaClientConfig.h"
#include "pt/emitter/PolledRecords.h"
#include "pt/emitter/PollingThrottler.h"
#include "pt/emitter/TopicPartitionAlias.h"
#include "pt/serdes/ConsumedRecord.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

struct rd_kafka_s;

namespace orvanta::pt::emitter {

// The consumer of one message query: assigns partitions of one topic at given
// offsets and polls them in batches, measuring each poll and then letting its
// throttler wait. Never joins a group and never commits. Used by one thread.
//
// The position of a partition is the offset of the next record the consumer
// will return: the start offset after assign, one past the last returned
// record, and the end of the partition once the client reported reaching it,
// which moves it past transaction markers and removed records.
class EnhancedConsumer
{
public:
    // The consumer adds what polling relies on (partition end events, no
    // offset store, a group id it never joins) to the translated settings.
    // A read that needs little gives `partitionFetchBytes`, the most a fetch
    // brings of one partition (unless the settings give their own).
    // Throws orvanta::kafka::rdkafka::KafkaException when the client cannot be made.
    EnhancedConsumer(const orvanta::kafka::rdkafka::KafkaClientConfig& config,
        std::shared_ptr<PollingThrottler> throttler, std::optional<int> partitionFetchBytes = std::nullopt);
    ~EnhancedConsumer();
    EnhancedConsumer(const EnhancedConsumer&) = delete;
    EnhancedConsumer& operator=(const EnhancedConsumer&) = delete;

    // Replaces the assignment by these partitions, each starting at its offset.
    // Fails (after assigning) with std::logic_error unless all are of one topic.
    void assign(const QMap<TopicPartition, std::int64_t>& startOffsets);
    QList<TopicPartition> assignment() const { return m_positions.keys(); }

    void pause(const QList<TopicPartition>& partitions);
    void resume(const QList<TopicPartition>& partitions);
    std::int64_t position(const TopicPartition& partition) const;

    PolledRecords pollEnhanced(std::chrono::milliseconds timeout, const std::function<bool()>& cancelled = {});

    // Cluster requests, each bounded by the request timeout. A consumer serves
    // one read: a topic's partitions, once found, are not asked for again.
    QList<TopicPartition> partitionsFor(const QString& topic);
    QMap<TopicPartition, std::int64_t> beginningOffsets(const QList<TopicPartition>& partitions);
    QMap<TopicPartition, std::int64_t> endOffsets(const QList<TopicPartition>& partitions);
    // The first offset at or after each timestamp; absent where there is none.
    QMap<TopicPartition, std::optional<std::int64_t>> offsetsForTimes(
        const QMap<TopicPartition, std::int64_t>& timestamps);

    void close();
    bool isClosed() const { return m_handle == nullptr; }

    const std::shared_ptr<PollingThrottler>& throttler() const { return m_throttler; }
    std::chrono::milliseconds requestTimeout() const { return m_requestTimeout; }
    void setRequestTimeout(std::chrono::milliseconds timeout) { m_requestTimeout = timeout; }
    // Records handed out per poll at most.
    static constexpr int kMaxPollRecords = 500;
    // Fetch settings used unless the cluster's properties give their own.
    static constexpr int kFetchWaitMaxMs = 10;
    static constexpr int kQueuedMinMessages = 1'000'000;
    static constexpr int kQueuedMaxKbytes = 32 * 1024;

private:
    rd_kafka_s* handle() const;
    QMap<TopicPartition, std::int64_t> listOffsets(const QList<TopicPartition>& partitions, std::int64_t special);
    // Handles one message of the client: a record is appended, an event updates
    // the positions; returns true when a position moved.
    bool take(struct rd_kafka_message_s* message, QList<serdes::ConsumedRecord>& records);

    // The name of a record's topic, made once per topic handle.
    const QString& topicName(struct rd_kafka_topic_s* topic);
    // The position entry of a record's partition; null when it is not assigned.
    std::int64_t* positionOf(struct rd_kafka_topic_s* topic, std::int32_t partition);

    class Releaser;

    rd_kafka_s* m_handle = nullptr;
    struct rd_kafka_topic_s* m_lastTopicHandle = nullptr;
    QString m_lastTopicName;
    std::shared_ptr<PollingThrottler> m_throttler;
    QMap<TopicPartition, std::int64_t> m_positions;
    std::int64_t* m_lastPosition = nullptr;
    struct rd_kafka_topic_s* m_lastPositionTopic = nullptr;
    std::int32_t m_lastPositionPartition = -1;
    std::chrono::milliseconds m_requestTimeout { 30000 };
    std::unique_ptr<Releaser> m_releaser;
    std::int64_t m_bytesSinceTrim = 0;
    QHash<QString, QList<TopicPartition>> m_foundPartitions;
};

} // namespace orvanta::pt::emitter
