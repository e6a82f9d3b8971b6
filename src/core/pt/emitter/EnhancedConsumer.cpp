#include "pt/emitter/EnhancedConsumer.h"

#include "common/logging/Logger.h"
#include "kafka/rdkafka/KafkaException.h"

#include <QtCore/QSet>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <librdkafka/rdkafka.h>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace orvanta::pt::emitter {

namespace {

using orvanta::kafka::rdkafka::KafkaException;

void logFromClient(const rd_kafka_t*, int level, const char* facility, const char* text)
{
    static const auto clientLog = orvanta::common::logging::logger("librdkafka");
    if (level <= 3)
        clientLog->error("{}: {}", facility, text);
    else if (level == 4)
        clientLog->warn("{}: {}", facility, text);
    else if (level <= 6)
        clientLog->info("{}: {}", facility, text);
    else
        clientLog->debug("{}: {}", facility, text);
}

struct ListDeleter
{
    void operator()(rd_kafka_topic_partition_list_t* list) const { rd_kafka_topic_partition_list_destroy(list); }
};
using ListPtr = std::unique_ptr<rd_kafka_topic_partition_list_t, ListDeleter>;

struct MessageDeleter
{
    void operator()(rd_kafka_message_t* message) const { rd_kafka_message_destroy(message); }
};
using MessagePtr = std::unique_ptr<rd_kafka_message_t, MessageDeleter>;

// The client reads each fetch response into one buffer on its broker thread and
// frees it with the last of its records. Freed, such buffers stay in the
// allocator's arena of that thread, of no use to the records copied on the
// polling thread, so a large page would hold the prefetch queue's high mark on
// top of its records. Every so many bytes of records the free pages of the
// arenas go back to the system; a page of a few megabytes never gets that far.
constexpr std::int64_t kTrimEveryBytes = 8 * 1024 * 1024;

} // namespace

// Destroys the client's messages on a thread of its own once their records are
// copied: a message goes back to the memory of the client's fetching thread, and
// doing that for every record held up the thread that turns records into events.
class EnhancedConsumer::Releaser
{
public:
    Releaser() = default;
    Releaser(const Releaser&) = delete;
    Releaser& operator=(const Releaser&) = delete;
    ~Releaser() { stop(); }

    void add(rd_kafka_message_t* message) { m_batch.push_back(message); }

    // Hands the messages added since the last call to the thread. The first few
    // are destroyed here: a small page is not worth a thread.
    void flush()
    {
        if (m_batch.empty())
            return;
        if (!m_thread.joinable() && m_released + m_batch.size() <= kInlineMessages) {
            m_released += m_batch.size();
            for (rd_kafka_message_t* message : m_batch)
                rd_kafka_message_destroy(message);
            m_batch.clear();
            return;
        }
        {
            std::lock_guard lock(m_mutex);
            if (!m_thread.joinable())
                m_thread = std::thread([this] { run(); });
            if (m_pending.empty())
                m_pending.swap(m_batch);
            else
                m_pending.insert(m_pending.end(), m_batch.begin(), m_batch.end());
        }
        m_batch.clear();
        m_wake.notify_one();
    }

    // Returns once every message handed over is destroyed.
    void stop()
    {
        flush();
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_one();
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    void run()
    {
        std::vector<rd_kafka_message_t*> work;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stopping || !m_pending.empty(); });
            if (m_pending.empty())
                return;
            work.swap(m_pending);
            lock.unlock();
            for (rd_kafka_message_t* message : work)
                rd_kafka_message_destroy(message);
            work.clear();
            lock.lock();
        }
    }

    static constexpr std::size_t kInlineMessages = 2000;

    std::vector<rd_kafka_message_t*> m_batch; // the polling thread's own
    std::size_t m_released = 0;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<rd_kafka_message_t*> m_pending;
    bool m_stopping = false;
    std::thread m_thread;
};

namespace {

ListPtr toList(const QList<TopicPartition>& partitions, std::int64_t offset)
{
    ListPtr list(rd_kafka_topic_partition_list_new(static_cast<int>(partitions.size())));
    for (const TopicPartition& partition : partitions)
        rd_kafka_topic_partition_list_add(list.get(), partition.topic.toUtf8().constData(), partition.partition)->offset
            = offset;
    return list;
}

ListPtr toList(const QMap<TopicPartition, std::int64_t>& offsets)
{
    ListPtr list(rd_kafka_topic_partition_list_new(static_cast<int>(offsets.size())));
    for (auto it = offsets.cbegin(); it != offsets.cend(); ++it)
        rd_kafka_topic_partition_list_add(list.get(), it.key().topic.toUtf8().constData(), it.key().partition)->offset
            = it.value();
    return list;
}

int toTimeoutMs(std::chrono::milliseconds timeout)
{
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(timeout.count(), 0, 3600 * 1000));
}

[[noreturn]] void fail(rd_kafka_resp_err_t error, const QString& what)
{
    throw KafkaException(error, QStringLiteral("%1: %2").arg(what, QString::fromUtf8(rd_kafka_err2str(error))));
}

// A partition whose leadership is settling (a topic just made, a leader
// moving): asking again shortly succeeds, as the Java client does.
bool leaderSettling(rd_kafka_resp_err_t error)
{
    switch (error) {
    case RD_KAFKA_RESP_ERR_NOT_LEADER_FOR_PARTITION:
    case RD_KAFKA_RESP_ERR_LEADER_NOT_AVAILABLE:
    case RD_KAFKA_RESP_ERR_UNKNOWN_LEADER_EPOCH:
    case RD_KAFKA_RESP_ERR_FENCED_LEADER_EPOCH:
    case RD_KAFKA_RESP_ERR_OFFSET_NOT_AVAILABLE:
        return true;
    default:
        return false;
    }
}

// Errors after which polling on cannot succeed; the others the client retries
// on its own, and a pass that makes no progress ends by its own bound.
bool endsPolling(rd_kafka_resp_err_t error)
{
    switch (error) {
    case RD_KAFKA_RESP_ERR_TOPIC_AUTHORIZATION_FAILED:
    case RD_KAFKA_RESP_ERR_CLUSTER_AUTHORIZATION_FAILED:
    case RD_KAFKA_RESP_ERR_SASL_AUTHENTICATION_FAILED:
    case RD_KAFKA_RESP_ERR__AUTHENTICATION:
    case RD_KAFKA_RESP_ERR__SSL:
    case RD_KAFKA_RESP_ERR_UNKNOWN_TOPIC_OR_PART:
    case RD_KAFKA_RESP_ERR__UNKNOWN_TOPIC:
    case RD_KAFKA_RESP_ERR__UNKNOWN_PARTITION:
    case RD_KAFKA_RESP_ERR__FATAL:
    case RD_KAFKA_RESP_ERR__INVALID_ARG:
    case RD_KAFKA_RESP_ERR__UNSUPPORTED_FEATURE:
    case RD_KAFKA_RESP_ERR_UNSUPPORTED_VERSION:
        return true;
    default:
        return false;
    }
}

} // namespace

EnhancedConsumer::EnhancedConsumer(const orvanta::kafka::rdkafka::KafkaClientConfig& config,
    std::shared_ptr<PollingThrottler> throttler, std::optional<int> partitionFetchBytes)
    : m_throttler(throttler ? std::move(throttler) : PollingThrottler::noop())
    , m_requestTimeout(config.apiTimeout())
    , m_releaser(std::make_unique<Releaser>())
{
    const QMap<QString, QString>& given = config.properties();
    QMap<QString, QString> added;
    // The client needs a group id for assign and poll; the consumer never
    // subscribes, fetches committed offsets or commits, so it never joins it.
    if (!given.contains(QStringLiteral("group.id")))
        added.insert(QStringLiteral("group.id"),
            config.clientId().isEmpty() ? QStringLiteral("orvanta-ui-consumer") : config.clientId());
    added.insert(QStringLiteral("enable.partition.eof"), QStringLiteral("true"));
    added.insert(QStringLiteral("enable.auto.offset.store"), QStringLiteral("false"));
    if (!given.contains(QStringLiteral("enable.auto.commit")))
        added.insert(QStringLiteral("enable.auto.commit"), QStringLiteral("false"));
    // Fetching is tuned for reading ranges to their end, not for tailing:
    // a fetch that finds no new data returns after a short wait instead of
    // holding up the next seek, and the prefetch queue is bounded by size
    // (not by a record count, which stops fetching early for small records).
    QMap<QString, QString> fetching {
        { QStringLiteral("fetch.wait.max.ms"), QString::number(kFetchWaitMaxMs) },
        { QStringLiteral("queued.min.messages"), QString::number(kQueuedMinMessages) },
        { QStringLiteral("queued.max.messages.kbytes"), QString::number(kQueuedMaxKbytes) },
    };
    if (partitionFetchBytes)
        fetching.insert(QStringLiteral("max.partition.fetch.bytes"), QString::number(*partitionFetchBytes));
    for (auto it = fetching.cbegin(); it != fetching.cend(); ++it) {
        if (!given.contains(it.key()))
            added.insert(it.key(), it.value());
    }
    // Every record is shown, also those of open and aborted transactions.
    if (!given.contains(QStringLiteral("isolation.level")))
        added.insert(QStringLiteral("isolation.level"), QStringLiteral("read_uncommitted"));

    orvanta::kafka::rdkafka::ConfPtr conf = config.toRdKafkaConf();
    char errorText[512];
    for (auto it = added.cbegin(); it != added.cend(); ++it) {
        if (rd_kafka_conf_set(
                conf.get(), it.key().toUtf8().constData(), it.value().toUtf8().constData(), errorText, sizeof errorText)
            != RD_KAFKA_CONF_OK)
            throw KafkaException(RD_KAFKA_RESP_ERR__INVALID_ARG, QString::fromUtf8(errorText));
    }
    rd_kafka_conf_set_log_cb(conf.get(), &logFromClient);
    m_handle = rd_kafka_new(RD_KAFKA_CONSUMER, conf.get(), errorText, sizeof errorText);
    if (!m_handle)
        throw KafkaException(RD_KAFKA_RESP_ERR__INVALID_ARG,
            QStringLiteral("Failed to create consumer: %1").arg(QString::fromUtf8(errorText)));
    conf.release(); // owned by the client now
    rd_kafka_poll_set_consumer(m_handle);
}

EnhancedConsumer::~EnhancedConsumer()
{
    close();
}

rd_kafka_s* EnhancedConsumer::handle() const
{
    if (!m_handle)
        throw std::logic_error("This consumer has already been closed.");
    return m_handle;
}

void EnhancedConsumer::close()
{
    if (!m_handle)
        return;
    rd_kafka_t* handle = m_handle;
    m_handle = nullptr;
    // The client is destroyed only once none of its messages is left.
    m_releaser->stop();
    rd_kafka_consumer_close(handle);
    rd_kafka_destroy_flags(handle, RD_KAFKA_DESTROY_F_NO_CONSUMER_CLOSE);
    m_positions.clear();
    m_lastPosition = nullptr;
}

void EnhancedConsumer::assign(const QMap<TopicPartition, std::int64_t>& startOffsets)
{
    ListPtr list = toList(startOffsets);
    if (const rd_kafka_resp_err_t error = rd_kafka_assign(handle(), list.get()))
        fail(error, QStringLiteral("Failed to assign partitions"));
    m_positions = startOffsets;
    m_lastPosition = nullptr;
    QSet<QString> topics;
    for (auto it = startOffsets.cbegin(); it != startOffsets.cend(); ++it)
        topics.insert(it.key().topic);
    if (topics.size() != 1)
        throw std::logic_error("");
}

void EnhancedConsumer::pause(const QList<TopicPartition>& partitions)
{
    if (partitions.isEmpty())
        return;
    ListPtr list = toList(partitions, RD_KAFKA_OFFSET_INVALID);
    if (const rd_kafka_resp_err_t error = rd_kafka_pause_partitions(handle(), list.get()))
        fail(error, QStringLiteral("Failed to pause partitions"));
}

void EnhancedConsumer::resume(const QList<TopicPartition>& partitions)
{
    if (partitions.isEmpty())
        return;
    ListPtr list = toList(partitions, RD_KAFKA_OFFSET_INVALID);
    if (const rd_kafka_resp_err_t error = rd_kafka_resume_partitions(handle(), list.get()))
        fail(error, QStringLiteral("Failed to resume partitions"));
}

std::int64_t EnhancedConsumer::position(const TopicPartition& partition) const
{
    const auto found = m_positions.constFind(partition);
    if (found == m_positions.constEnd())
        throw std::logic_error("You can only check the position for partitions assigned to this consumer.");
    return *found;
}

bool EnhancedConsumer::take(rd_kafka_message_t* raw, QList<serdes::ConsumedRecord>& records)
{
    MessagePtr message(raw);
    if (message->err == RD_KAFKA_RESP_ERR_NO_ERROR) {
        std::int64_t* position = positionOf(message->rkt, message->partition);
        if (!position)
            return false; // left over from an earlier assignment
        *position = message->offset + 1;
        serdes::ConsumedRecord::fromMessage(message.get(), topicName(message->rkt), records.emplaceBack());
        m_releaser->add(message.release());
        return false;
    }
    if (message->err == RD_KAFKA_RESP_ERR__PARTITION_EOF) {
        if (!message->rkt)
            return false;
        const TopicPartition partition { topicName(message->rkt), message->partition };
        const auto position = m_positions.find(partition);
        if (position == m_positions.end() || message->offset <= *position)
            return false;
        *position = message->offset;
        return true;
    }
    const QString text = QString::fromUtf8(rd_kafka_message_errstr(message.get()));
    if (endsPolling(message->err) || rd_kafka_fatal_error(m_handle, nullptr, 0) != RD_KAFKA_RESP_ERR_NO_ERROR)
        throw KafkaException(message->err, text);
    log()->debug("Consumer reported {}; the client retries", text);
    return false;
}

std::int64_t* EnhancedConsumer::positionOf(rd_kafka_topic_s* topic, std::int32_t partition)
{
    // Records come in runs of one partition: the last one found is asked first.
    if (m_lastPosition && topic == m_lastPositionTopic && partition == m_lastPositionPartition)
        return m_lastPosition;
    const auto found = m_positions.find(TopicPartition { topicName(topic), partition });
    if (found == m_positions.end())
        return nullptr;
    // The map is the consumer's own (detached by find) and keeps its entries in place
    // until the next assignment, which forgets this.
    m_lastPosition = &*found;
    m_lastPositionTopic = topic;
    m_lastPositionPartition = partition;
    return m_lastPosition;
}

const QString& EnhancedConsumer::topicName(rd_kafka_topic_s* topic)
{
    if (topic != m_lastTopicHandle) {
        m_lastTopicHandle = topic;
        m_lastTopicName = topic ? QString::fromUtf8(rd_kafka_topic_name(topic)) : QString();
    }
    return m_lastTopicName;
}

PolledRecords EnhancedConsumer::pollEnhanced(std::chrono::milliseconds timeout, const std::function<bool()>& cancelled)
{
    using Clock = std::chrono::steady_clock;
    rd_kafka_t* consumer = handle();
    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline = start + timeout;
    QList<serdes::ConsumedRecord> records;
    bool moved = false;
    for (;;) {
        const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (remaining.count() <= 0 || (cancelled && cancelled()))
            break;
        // Waits in slices so that a cancellation is seen soon.
        rd_kafka_message_t* message
            = rd_kafka_consumer_poll(consumer, toTimeoutMs(std::min(remaining, std::chrono::milliseconds(100))));
        if (!message)
            continue;
        records.reserve(kMaxPollRecords); // a batch grows in place
        moved = take(message, records) || moved;
        while (records.size() < kMaxPollRecords) {
            message = rd_kafka_consumer_poll(consumer, 0);
            if (!message)
                break;
            moved = take(message, records) || moved;
        }
        if (!records.isEmpty() || moved)
            break;
    }
    m_releaser->flush();
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start);
    PolledRecords polled = PolledRecords::create(std::move(records), elapsed);
    m_bytesSinceTrim += polled.bytes();
    if (m_bytesSinceTrim >= kTrimEveryBytes) {
        m_bytesSinceTrim = 0;
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    }
    m_throttler->throttleAfterPoll(polled.bytes(), cancelled);
    return polled;
}

QList<TopicPartition> EnhancedConsumer::partitionsFor(const QString& topic)
{
    if (const auto found = m_foundPartitions.constFind(topic); found != m_foundPartitions.cend())
        return *found;
    rd_kafka_t* consumer = handle();
    rd_kafka_topic_t* topicHandle = rd_kafka_topic_new(consumer, topic.toUtf8().constData(), nullptr);
    if (!topicHandle)
        fail(rd_kafka_last_error(), QStringLiteral("Failed to look up topic %1").arg(topic));
    const rd_kafka_metadata_t* metadata = nullptr;
    const rd_kafka_resp_err_t error
        = rd_kafka_metadata(consumer, 0, topicHandle, &metadata, toTimeoutMs(m_requestTimeout));
    rd_kafka_topic_destroy(topicHandle);
    if (error)
        fail(error, QStringLiteral("Failed to read the partitions of topic %1").arg(topic));
    QList<TopicPartition> partitions;
    rd_kafka_resp_err_t topicError = RD_KAFKA_RESP_ERR_NO_ERROR;
    for (int t = 0; t < metadata->topic_cnt; ++t) {
        const rd_kafka_metadata_topic_t& described = metadata->topics[t];
        if (QString::fromUtf8(described.topic) != topic)
            continue;
        topicError = described.err;
        for (int p = 0; p < described.partition_cnt; ++p)
            partitions.append(TopicPartition { topic, described.partitions[p].id });
    }
    rd_kafka_metadata_destroy(metadata);
    // An unknown topic has no partitions; any other refusal is a failure.
    if (topicError && topicError != RD_KAFKA_RESP_ERR_UNKNOWN_TOPIC_OR_PART
        && topicError != RD_KAFKA_RESP_ERR__UNKNOWN_TOPIC)
        fail(topicError, QStringLiteral("Failed to read the partitions of topic %1").arg(topic));
    if (!partitions.isEmpty())
        m_foundPartitions.insert(topic, partitions);
    return partitions;
}

QMap<TopicPartition, std::int64_t> EnhancedConsumer::listOffsets(
    const QList<TopicPartition>& partitions, std::int64_t special)
{
    QMap<TopicPartition, std::int64_t> query;
    for (const TopicPartition& partition : partitions)
        query.insert(partition, special);
    QMap<TopicPartition, std::int64_t> result;
    const auto answers = offsetsForTimes(query);
    for (auto it = answers.cbegin(); it != answers.cend(); ++it) {
        if (!it.value())
            throw KafkaException(
                RD_KAFKA_RESP_ERR__NO_OFFSET, QStringLiteral("No offset returned for %1").arg(it.key().toString()));
        result.insert(it.key(), *it.value());
    }
    return result;
}

QMap<TopicPartition, std::int64_t> EnhancedConsumer::beginningOffsets(const QList<TopicPartition>& partitions)
{
    return listOffsets(partitions, RD_KAFKA_OFFSET_BEGINNING);
}

QMap<TopicPartition, std::int64_t> EnhancedConsumer::endOffsets(const QList<TopicPartition>& partitions)
{
    return listOffsets(partitions, RD_KAFKA_OFFSET_END);
}

QMap<TopicPartition, std::optional<std::int64_t>> EnhancedConsumer::offsetsForTimes(
    const QMap<TopicPartition, std::int64_t>& timestamps)
{
    QMap<TopicPartition, std::optional<std::int64_t>> result;
    if (timestamps.isEmpty())
        return result; // the client refuses an empty list
    // A settling leader is asked again within the request time-out.
    const auto deadline = std::chrono::steady_clock::now() + m_requestTimeout;
    ListPtr list;
    rd_kafka_resp_err_t callError = RD_KAFKA_RESP_ERR_NO_ERROR;
    for (;;) {
        list = toList(timestamps);
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        callError = rd_kafka_offsets_for_times(handle(), list.get(), toTimeoutMs(left));
        rd_kafka_resp_err_t error = callError;
        for (int i = 0; error == RD_KAFKA_RESP_ERR_NO_ERROR && i < list->cnt; ++i)
            error = list->elems[i].err;
        if (!leaderSettling(error) || std::chrono::steady_clock::now() + std::chrono::milliseconds(100) >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (const rd_kafka_resp_err_t error = callError)
        fail(error, QStringLiteral("Failed to list offsets"));
    for (int i = 0; i < list->cnt; ++i) {
        const rd_kafka_topic_partition_t& element = list->elems[i];
        const TopicPartition partition { QString::fromUtf8(element.topic), element.partition };
        if (element.err)
            fail(element.err, QStringLiteral("Failed to list offsets of %1").arg(partition.toString()));
        result.insert(partition, element.offset >= 0 ? std::optional<std::int64_t>(element.offset) : std::nullopt);
    }
    return result;
}

} // namespace orvanta::pt::emitter
