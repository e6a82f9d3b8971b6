/*
 * Implements the topic side of the admin client: listing, describing, creating, growing,
 * reassigning and deleting topics, and trimming their records, with results delivered through
 * QFuture. Reads and partition reassignments run against the protocol client through protocolCall.
 * The other changes go through m_handle->request as two callbacks: one builds and submits the
 * librdkafka request, the other turns errors in the result event into exceptions. The describe
 * overloads all lead to describeTopicsImpl, which answers one chunk of names from a single
 * metadata call.
 */
#include "pt/service/ReactiveAdminClientCalls.h"

namespace orvanta::pt::service {

using namespace admincalls;

// ---------------- topics ----------------

QFuture<QSet<QString>> ReactiveAdminClient::listTopics(bool listInternal)
{
    return protocolCall(m_handle, [listInternal](protocol::KafkaProtocolClient& c) {
        QSet<QString> names;
        // Passing nullopt instead of a list asks for the metadata of all topics. A topic reported
        // with an error code is skipped without failing the call, so the set can be smaller than
        // the cluster's own list.
        for (const protocol::TopicMetadata& topic : c.metadata(std::nullopt).topics) {
            if (topic.errorCode == 0 && (listInternal || !topic.internal))
                names.insert(topic.name);
        }
        return names;
    });
}

QFuture<QHash<QString, kafka::TopicDescription>> ReactiveAdminClient::describeTopics()
{
    // The continuation runs after this method has returned, so it holds a shared pointer that
    // keeps the client alive until then. This requires the client to be owned by a shared_ptr.
    auto self = shared_from_this();
    return Futures::flatMap(listTopics(true), [self](const QSet<QString>& names) {
        // A QSet has no stable order; sorting gives the same chunks for the same set of topics.
        QList<QString> sorted(names.begin(), names.end());
        std::sort(sorted.begin(), sorted.end());
        return self->describeTopics(sorted);
    });
}

// Splits the names into chunks of at most TOPICS_PER_REQUEST, describes each through
// describeTopicsImpl and merges the partial hashes into one.
QFuture<QHash<QString, kafka::TopicDescription>> ReactiveAdminClient::describeTopics(const QList<QString>& names)
{
    using Result = QHash<QString, kafka::TopicDescription>;
    auto self = shared_from_this();
    return partitionCalls<QString, Result>(
        names, TOPICS_PER_REQUEST, [self](const QList<QString>& chunk) { return self->describeTopicsImpl(chunk); },
        mapMerger<Result>());
}

// A name missing from the hash gives nullopt rather than a failure, so callers can tell an absent
// topic from a failed call. Errors that describeTopicsImpl does not filter still fail the future.
QFuture<std::optional<kafka::TopicDescription>> ReactiveAdminClient::describeTopic(const QString& name)
{
    return Futures::map(
        describeTopics(QList<QString> { name }), [name](const QHash<QString, kafka::TopicDescription>& found) {
            return found.contains(name) ? std::optional<kafka::TopicDescription>(found.value(name)) : std::nullopt;
        });
}

QFuture<QHash<QString, kafka::TopicDescription>> ReactiveAdminClient::describeTopicsImpl(const QList<QString>& names)
{
    using Result = QHash<QString, kafka::TopicDescription>;
    if (names.isEmpty())
        return Futures::ready(Result());
    QFuture<protocol::ClusterMetadata> metadata
        = protocolCall(m_handle, [names](protocol::KafkaProtocolClient& c) { return c.metadata(QStringList(names)); });
    return Futures::flatMap(metadata, [names](const protocol::ClusterMetadata& md) {
        // The pointers refer to elements of md.topics, so they must not outlive this lambda. That
        // holds because toTopicDescription is called inside the loop, not in a later continuation.
        QHash<QString, const protocol::TopicMetadata*> byName;
        for (const protocol::TopicMetadata& topic : md.topics)
            byName.insert(topic.name, &topic);
        QList<std::pair<QString, QFuture<std::optional<kafka::TopicDescription>>>> perTopic;
        // Each requested name gets exactly one entry, even if the answer lacks it: value() then
        // yields a null pointer, which becomes an unknown-topic error. LeaderNotAvailable does not
        // count as a failure, so a topic still waiting for a leader is described from the metadata
        // at hand.
        for (const QString& name : names) {
            const protocol::TopicMetadata* topic = byName.value(name);
            if (!topic)
                perTopic.append({ name,
                    Futures::failed<std::optional<kafka::TopicDescription>>(
                        errorOf(protocol::KafkaErrorCode::UnknownTopicOrPartition)) });
            else if (topic->errorCode != 0 && topic->errorCode != protocol::KafkaErrorCode::LeaderNotAvailable)
                perTopic.append(
                    { name, Futures::failed<std::optional<kafka::TopicDescription>>(errorOf(topic->errorCode)) });
            else
                perTopic.append(
                    { name, Futures::ready(std::optional<kafka::TopicDescription>(toTopicDescription(*topic, md))) });
        }
        // These two codes are passed as the tolerated ones, for topics that do not exist or that
        // the user may not see. Any other code is left to fail the whole chunk.
        return toMonoWithExceptionFilter<QString, kafka::TopicDescription>(
            perTopic, { RD_KAFKA_RESP_ERR_UNKNOWN_TOPIC_OR_PART, RD_KAFKA_RESP_ERR_TOPIC_AUTHORIZATION_FAILED });
    });
}

QFuture<void> ReactiveAdminClient::createTopic(
    const QString& name, int numPartitions, std::optional<int> replicationFactor, const QMap<QString, QString>& configs)
{
    // A bad factor comes back as a failed future, not a throw, so callers have one error path. The
    // upper bound is the largest signed 16-bit value, the width Kafka uses for this field.
    if (replicationFactor && (*replicationFactor < 1 || *replicationFactor > 32767))
        return Futures::failed<void>(
            exception::ValidationException(QStringLiteral("The replication factor must be between 1 and 32767")));
    return m_handle->request<void>(
        RD_KAFKA_ADMIN_OP_CREATETOPICS,
        [name, numPartitions, replicationFactor, configs](
            rd_kafka_t* rk, const rd_kafka_AdminOptions_t* options, rd_kafka_queue_t* queue) {
            char errstr[512];
            // Without a replication factor, -1 is passed, which tells librdkafka to use the
            // broker's default. The toUtf8() temporaries last until the end of the full
            // expression, long enough for the call.
            orvanta::kafka::rdkafka::NewTopicPtr topic(rd_kafka_NewTopic_new(
                name.toUtf8().constData(), numPartitions, replicationFactor.value_or(-1), errstr, sizeof errstr));
            if (!topic)
                throw KafkaException(RD_KAFKA_RESP_ERR__INVALID_ARG, QString::fromUtf8(errstr));
            for (auto it = configs.cbegin(); it != configs.cend(); ++it)
                rd_kafka_NewTopic_set_config(
                    topic.get(), it.key().toUtf8().constData(), it.value().toUtf8().constData());
            rd_kafka_NewTopic_t* topics[] = { topic.get() };
            rd_kafka_CreateTopics(rk, topics, 1, options, queue);
        },
        [](rd_kafka_event_t* event) {
            // The result array belongs to the event, so it has to be examined inside this
            // callback.
            size_t count = 0;
            const rd_kafka_topic_result_t** results
                = rd_kafka_CreateTopics_result_topics(rd_kafka_event_CreateTopics_result(event), &count);
            throwOnTopicResults(results, count);
        });
}

QFuture<void> ReactiveAdminClient::createPartitions(const QMap<QString, NewPartitions>& partitions)
{
    return m_handle->request<void>(
        RD_KAFKA_ADMIN_OP_CREATEPARTITIONS,
        [partitions](rd_kafka_t* rk, const rd_kafka_AdminOptions_t* options, rd_kafka_queue_t* queue) {
            // The smart pointers in owned keep the objects alive while raw holds the plain
            // pointers the C call expects. Growth of owned moves the smart pointers but not the
            // objects, so earlier entries in raw stay valid.
            std::vector<orvanta::kafka::rdkafka::NewPartitionsPtr> owned;
            std::vector<rd_kafka_NewPartitions_t*> raw;
            char errstr[512];
            for (auto it = partitions.cbegin(); it != partitions.cend(); ++it) {
                // totalCount is the partition count after the change, not the number to add.
                owned.emplace_back(rd_kafka_NewPartitions_new(
                    it.key().toUtf8().constData(), static_cast<size_t>(it->totalCount), errstr, sizeof errstr));
                if (!owned.back())
                    throw KafkaException(RD_KAFKA_RESP_ERR__INVALID_ARG, QString::fromUtf8(errstr));
                // The index counts from the first new partition. For a topic growing from 3 to 5
                // partitions, i = 0 sets the replicas of partition 3 and i = 1 those of partition
                // 4.
                for (qsizetype i = 0; i < it->newAssignments.size(); ++i) {
                    std::vector<int32_t> brokers(it->newAssignments.at(i).begin(), it->newAssignments.at(i).end());
                    if (rd_kafka_NewPartitions_set_replica_assignment(owned.back().get(), static_cast<int32_t>(i),
                            brokers.data(), brokers.size(), errstr, sizeof errstr))
                        throw KafkaException(RD_KAFKA_RESP_ERR__INVALID_ARG, QString::fromUtf8(errstr));
                }
                raw.push_back(owned.back().get());
            }
            rd_kafka_CreatePartitions(rk, raw.data(), raw.size(), options, queue);
        },
        [](rd_kafka_event_t* event) {
            size_t count = 0;
            const rd_kafka_topic_result_t** results
                = rd_kafka_CreatePartitions_result_topics(rd_kafka_event_CreatePartitions_result(event), &count);
            throwOnTopicResults(results, count);
        });
}

QFuture<void> ReactiveAdminClient::alterPartitionReassignments(
    const QMap<TopicPartition, std::optional<QList<int>>>& reassignments)
{
    return protocolCall(m_handle, [reassignments](protocol::KafkaProtocolClient& c) {
        // Entries are copied into a map keyed by kafka::TopicPartition, the form handed to the
        // protocol client. A nullopt value is kept as it is; in Kafka's reassignment protocol a
        // null replica list cancels a pending move.
        QMap<kafka::TopicPartition, std::optional<QList<int>>> request;
        for (auto it = reassignments.cbegin(); it != reassignments.cend(); ++it)
            request.insert(it.key(), it.value());
        c.alterPartitionReassignments(request);
    });
}

QFuture<void> ReactiveAdminClient::deleteTopic(const QString& name)
{
    return m_handle->request<void>(
        RD_KAFKA_ADMIN_OP_DELETETOPICS,
        [name](rd_kafka_t* rk, const rd_kafka_AdminOptions_t* options, rd_kafka_queue_t* queue) {
            orvanta::kafka::rdkafka::DeleteTopicPtr topic(rd_kafka_DeleteTopic_new(name.toUtf8().constData()));
            rd_kafka_DeleteTopic_t* topics[] = { topic.get() };
            rd_kafka_DeleteTopics(rk, topics, 1, options, queue);
        },
        [](rd_kafka_event_t* event) {
            size_t count = 0;
            const rd_kafka_topic_result_t** results
                = rd_kafka_DeleteTopics_result_topics(rd_kafka_event_DeleteTopics_result(event), &count);
            throwOnTopicResults(results, count);
        });
}

QFuture<void> ReactiveAdminClient::deleteRecords(const QMap<TopicPartition, qint64>& offsets)
{
    return m_handle->request<void>(
        RD_KAFKA_ADMIN_OP_DELETERECORDS,
        [offsets](rd_kafka_t* rk, const rd_kafka_AdminOptions_t* options, rd_kafka_queue_t* queue) {
            TopicPartitionListPtr list(rd_kafka_topic_partition_list_new(static_cast<int>(offsets.size())));
            // The add call returns the new list element, whose offset is set at once, before
            // another add can move the elements. Kafka deletes the records below that offset: 100
            // removes those up to 99 and keeps 100.
            for (auto it = offsets.cbegin(); it != offsets.cend(); ++it)
                rd_kafka_topic_partition_list_add(list.get(), it.key().topic.toUtf8().constData(), it.key().partition)
                    ->offset
                    = it.value();
            // All partitions travel in one DeleteRecords object, since librdkafka accepts exactly
            // one per call.
            orvanta::kafka::rdkafka::DeleteRecordsPtr records(rd_kafka_DeleteRecords_new(list.get()));
            rd_kafka_DeleteRecords_t* raw[] = { records.get() };
            rd_kafka_DeleteRecords(rk, raw, 1, options, queue);
        },
        [](rd_kafka_event_t* event) {
            // Errors are reported per partition here, so some partitions may already be trimmed
            // when this throws.
            throwOnPartitionErrors(rd_kafka_DeleteRecords_result_offsets(rd_kafka_event_DeleteRecords_result(event)));
        });
}

} // namespace orvanta::pt::service
