/*
 * Answers layout, offset and record deletion requests for one topic or a set of partitions with
 * clients built for the call and dropped at its end. Admin handles take their settings from
 * producerProperties, consumers from consumerProperties, and both apply the same security
 * function. Describing a topic and listing its offsets share layout, so they agree on when a topic
 * is missing: that gives an empty optional, while other failures are thrown. The calls block the
 * calling thread until the cluster has answered or the request has failed.
 */
#include "pt/service/RdKafkaMessagesClusterAccess.h"

#include "kafka/rdkafka/KafkaAdminHandle.h"
#include "kafka/rdkafka/KafkaClientConfig.h"
#include "kafka/rdkafka/KafkaException.h"
#include "model/cluster/ClusterContext.h"
#include "model/exception/ValidationException.h"
#include "pt/emitter/PollingSettings.h"
#include "pt/util/ConsumerProperties.h"
#include "pt/util/SslPropertiesUtil.h"

#include <QtCore/QDateTime>

namespace orvanta::pt::service {

using model::TopicPartition;
using orvanta::kafka::rdkafka::KafkaAdminHandle;
using orvanta::kafka::rdkafka::KafkaClientConfig;
using orvanta::kafka::rdkafka::KafkaException;

// The condition is evaluated before the chosen branch, so the argument is tested while it still
// holds its function and moved only afterwards.
RdKafkaMessagesClusterAccess::RdKafkaMessagesClusterAccess(SecurityProperties securityProperties)
    : m_securityProperties(securityProperties
            ? std::move(securityProperties)
            : SecurityProperties(&util::SslPropertiesUtil::addKafkaSecurityProperties))
{ }

QMap<QString, QString> RdKafkaMessagesClusterAccess::producerProperties(
    const ::orvanta::model::cluster::ClusterContext& cluster)
{
    QMap<QString, QString> properties;
    if (m_securityProperties)
        m_securityProperties(cluster.getClusterProperties(), properties);
    // Inserted last because QMap::insert replaces an existing entry: the cluster's own address
    // wins over a value the security function may have written under this key.
    properties.insert(QStringLiteral("bootstrap.servers"), cluster.getClusterProperties().getBootstrapServers());
    return properties;
}

QMap<QString, QString> RdKafkaMessagesClusterAccess::consumerProperties(
    const ::orvanta::model::cluster::ClusterContext& cluster) const
{
    return util::consumerProperties(
        cluster.getClusterProperties(), QDateTime::currentMSecsSinceEpoch(), m_securityProperties);
}

std::unique_ptr<emitter::EnhancedConsumer> RdKafkaMessagesClusterAccess::createConsumer(
    const ::orvanta::model::cluster::ClusterContext& cluster, std::optional<int> partitionFetchBytes)
{
    const auto& settings = cluster.getPollingSettings();
    // A cluster without polling settings gets a null throttler.
    return std::make_unique<emitter::EnhancedConsumer>(
        KafkaClientConfig::fromJavaProperties(consumerProperties(cluster)),
        settings ? settings->getPollingThrottler() : nullptr, partitionFetchBytes);
}

std::optional<RdKafkaMessagesClusterAccess::TopicLayout> RdKafkaMessagesClusterAccess::layout(
    const ::orvanta::model::cluster::ClusterContext& cluster, const QString& topic)
{
    KafkaAdminHandle admin(KafkaClientConfig::fromJavaProperties(producerProperties(cluster)));
    // This only creates a local object. Passed to rd_kafka_metadata with the all-topics flag at 0,
    // it limits the answer to this one topic.
    rd_kafka_topic_t* handle = rd_kafka_topic_new(admin.handle(), topic.toUtf8().constData(), nullptr);
    const rd_kafka_metadata_t* metadata = nullptr;
    const auto timeout = static_cast<int>(admin.config().apiTimeout().count());
    const rd_kafka_resp_err_t error = rd_kafka_metadata(admin.handle(), 0, handle, &metadata, timeout);
    // Released before the error check, so the throw below cannot leak it. The metadata needs no
    // release on that path, as it is only handed out on success.
    rd_kafka_topic_destroy(handle);
    if (error)
        throw KafkaException(error,
            QStringLiteral("Could not describe topic %1: %2").arg(topic, QString::fromUtf8(rd_kafka_err2str(error))));
    std::optional<TopicLayout> result;
    // Kept outside the loop because the metadata must be freed before anything is thrown for the
    // topic; the code is a copy and outlives it.
    rd_kafka_resp_err_t topicError = RD_KAFKA_RESP_ERR_NO_ERROR;
    for (int t = 0; t < metadata->topic_cnt; ++t) {
        const rd_kafka_metadata_topic_t& described = metadata->topics[t];
        if (QString::fromUtf8(described.topic) != topic)
            continue;
        topicError = described.err;
        if (described.err)
            break;
        TopicLayout found;
        for (int p = 0; p < described.partition_cnt; ++p) {
            found.partitions.append(described.partitions[p].id);
            // A negative leader id means the partition has none at present. It is listed in both
            // places: partitions 0, 1 and 2 with leader -1 on partition 1 give partitions [0, 1,
            // 2] and leaderless [1].
            if (described.partitions[p].leader < 0)
                found.leaderless.append(described.partitions[p].id);
        }
        result = found;
    }
    rd_kafka_metadata_destroy(metadata);
    // The first code is the broker's answer, the second the library's local one; both mean that
    // the topic does not exist, which is a result here and not an error.
    if (topicError == RD_KAFKA_RESP_ERR_UNKNOWN_TOPIC_OR_PART || topicError == RD_KAFKA_RESP_ERR__UNKNOWN_TOPIC)
        return std::nullopt;
    if (topicError)
        throw KafkaException(topicError,
            QStringLiteral("Could not describe topic %1: %2")
                .arg(topic, QString::fromUtf8(rd_kafka_err2str(topicError))));
    // Still empty when the answer did not contain the topic at all, so callers treat that like a
    // missing topic.
    return result;
}

std::optional<QList<int>> RdKafkaMessagesClusterAccess::describeTopic(
    const ::orvanta::model::cluster::ClusterContext& cluster, const QString& topic)
{
    const auto found = layout(cluster, topic);
    return found ? std::optional<QList<int>>(found->partitions) : std::nullopt;
}

std::optional<QMap<TopicPartition, std::int64_t>> RdKafkaMessagesClusterAccess::listTopicOffsets(
    const ::orvanta::model::cluster::ClusterContext& cluster, const QString& topic, OffsetKind kind)
{
    const auto found = layout(cluster, topic);
    if (!found)
        return std::nullopt;
    // Checked before a consumer is opened, since offsets are answered by partition leaders. One
    // leaderless partition refuses the whole listing, and the message names just the first.
    if (!found->leaderless.isEmpty())
        throw exception::ValidationException(QStringLiteral("Topic partition %1 has no leader")
                                                 .arg(TopicPartition { topic, found->leaderless.first() }.toString()));
    QList<TopicPartition> partitions;
    for (int partition : found->partitions)
        partitions.append(TopicPartition { topic, partition });
    auto consumer = createConsumer(cluster, std::nullopt);
    return kind == OffsetKind::Earliest ? consumer->beginningOffsets(partitions) : consumer->endOffsets(partitions);
}

void RdKafkaMessagesClusterAccess::deleteRecords(
    const ::orvanta::model::cluster::ClusterContext& cluster, const QMap<TopicPartition, std::int64_t>& before)
{
    // With nothing to delete, no client is opened and no request is sent.
    if (before.isEmpty())
        return;
    KafkaAdminHandle admin(KafkaClientConfig::fromJavaProperties(producerProperties(cluster)));
    rd_kafka_topic_partition_list_t* list = rd_kafka_topic_partition_list_new(static_cast<int>(before.size()));
    // Each value is the first offset to keep: 100 deletes the records up to offset 99 and leaves
    // 100 as the earliest.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        rd_kafka_topic_partition_list_add(list, it.key().topic.toUtf8().constData(), it.key().partition)->offset
            = it.value();
    rd_kafka_DeleteRecords_t* request = rd_kafka_DeleteRecords_new(list);
    // The request made its own copy of the list, so the list can go at once.
    rd_kafka_topic_partition_list_destroy(list);
    QFuture<void> done = admin.request<void>(
        RD_KAFKA_ADMIN_OP_DELETERECORDS,
        [request](rd_kafka_t* handle, const rd_kafka_AdminOptions_t* options, rd_kafka_queue_t* queue) {
            rd_kafka_DeleteRecords_t* requests[] = { request };
            rd_kafka_DeleteRecords(handle, requests, 1, options, queue);
        },
        [](rd_kafka_event_t* event) {
            const rd_kafka_DeleteRecords_result_t* result = rd_kafka_event_DeleteRecords_result(event);
            const rd_kafka_topic_partition_list_t* offsets = rd_kafka_DeleteRecords_result_offsets(result);
            // The request as a whole can succeed while single partitions fail, so each entry is
            // checked. The first error is thrown; partitions without an error have had their
            // records deleted by then.
            for (int i = 0; offsets && i < offsets->cnt; ++i) {
                if (offsets->elems[i].err)
                    throw KafkaException(offsets->elems[i].err,
                        QStringLiteral("Could not delete records of %1-%2: %3")
                            .arg(QString::fromUtf8(offsets->elems[i].topic))
                            .arg(offsets->elems[i].partition)
                            .arg(QString::fromUtf8(rd_kafka_err2str(offsets->elems[i].err))));
            }
        });
    // The send callback uses the raw request pointer, so the request must live until the future
    // has finished. Waiting rethrows a stored failure, hence the release on both paths.
    try {
        done.waitForFinished();
    } catch (...) {
        rd_kafka_DeleteRecords_destroy(request);
        throw;
    }
    rd_kafka_DeleteRecords_destroy(request);
}

} // namespace orvanta::pt::service
