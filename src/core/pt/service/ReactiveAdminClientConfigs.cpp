/*
 * Reads and changes broker and topic configurations and reads the brokers' log directories. Broker
 * configurations and the older alter call are librdkafka requests made of two lambdas, one that
 * sends and one that converts the result event, while the other calls use the protocol client.
 * Topic reads are cut into chunks that getTopicsConfigImpl answers one by one. updateTopicConfig
 * picks the alter call by cluster feature and, for the incremental one, first reads the current
 * entries so that overrides missing from the change set are removed too.
 */
#include "pt/service/ReactiveAdminClientCalls.h"

namespace orvanta::pt::service {

using namespace admincalls;

namespace {

// A resource of a configs answer that the broker refused fails the request with its error.
void throwIfConfigResourceFailed(const rd_kafka_ConfigResource_t* resource)
{
    // Has to run before the entries of a resource are used, because a refused resource carries an
    // error in place of its configuration. The generic text of the code stands in when the broker
    // sent none.
    const rd_kafka_resp_err_t err = rd_kafka_ConfigResource_error(resource);
    if (err != RD_KAFKA_RESP_ERR_NO_ERROR) {
        const char* text = rd_kafka_ConfigResource_error_string(resource);
        throw KafkaException(err, text ? QString::fromUtf8(text) : QString::fromUtf8(rd_kafka_err2str(err)));
    }
}

} // namespace

// ---------------- broker configurations and log directories ----------------

QFuture<QHash<int, QList<kafka::ConfigEntry>>> ReactiveAdminClient::loadBrokersConfig(
    Handle& handle, const QList<int>& brokerIds, bool failOnError)
{
    using Result = QHash<int, QList<kafka::ConfigEntry>>;
    QFuture<Result> request = handle.request<Result>(
        RD_KAFKA_ADMIN_OP_DESCRIBECONFIGS,
        [brokerIds](rd_kafka_t* rk, const rd_kafka_AdminOptions_t* options, rd_kafka_queue_t* queue) {
            // `owned` frees the resources when this lambda returns, while `resources` holds the
            // bare pointers for the C call. Growth of `owned` moves the smart pointers but not the
            // objects they point to, so the bare pointers stay valid.
            std::vector<ConfigResourcePtr> owned;
            std::vector<rd_kafka_ConfigResource_t*> resources;
            for (int id : brokerIds) {
                // Kafka names a broker resource by its id in decimal. Broker 7 is asked for as
                // "7", and the result lambda parses that name back to the key 7.
                owned.emplace_back(
                    rd_kafka_ConfigResource_new(RD_KAFKA_RESOURCE_BROKER, QByteArray::number(id).constData()));
                resources.push_back(owned.back().get());
            }
            rd_kafka_DescribeConfigs(rk, resources.data(), resources.size(), options, queue);
        },
        [](rd_kafka_event_t* event) {
            const rd_kafka_DescribeConfigs_result_t* result = rd_kafka_event_DescribeConfigs_result(event);
            size_t count = 0;
            const rd_kafka_ConfigResource_t** resources = rd_kafka_DescribeConfigs_result_resources(result, &count);
            Result configs;
            for (size_t i = 0; i < count; ++i) {
                // One refused broker gives up the whole answer, including brokers converted before
                // it, and the outcome is then decided by the recovery below.
                throwIfConfigResourceFailed(resources[i]);
                size_t entryCount = 0;
                const rd_kafka_ConfigEntry_t** entries = rd_kafka_ConfigResource_configs(resources[i], &entryCount);
                QList<kafka::ConfigEntry> list;
                for (size_t j = 0; j < entryCount; ++j)
                    list.append(toConfigEntry(entries[j]));
                configs.insert(QString::fromUtf8(rd_kafka_ConfigResource_name(resources[i])).toInt(), list);
            }
            return configs;
        });
    // Sorts failures into three groups. The codes of the first two branches are logged at info
    // level and give an empty result even when failOnError is true; the flag counts just for the
    // remaining failures.
    return Futures::recover(request, [brokerIds, failOnError](std::exception_ptr failure) {
        QString message;
        if (hasCode(
                failure, { RD_KAFKA_RESP_ERR_INVALID_REQUEST, RD_KAFKA_RESP_ERR_UNKNOWN_TOPIC_OR_PART }, &message)) {
            log()->info("Error while getting configs for brokers {}: {}", joinIds(brokerIds), message);
        } else if (hasCode(failure, { RD_KAFKA_RESP_ERR_CLUSTER_AUTHORIZATION_FAILED }, &message)) {
            log()->info("AuthorizationException while getting configs for brokers {}: {}", joinIds(brokerIds), message);
        } else {
            // `message` is already set here, because hasCode writes it before it compares the
            // codes.
            log()->warn("Unexpected error while getting configs for brokers {}: {}", joinIds(brokerIds), message);
            if (failOnError)
                std::rethrow_exception(failure);
        }
        // The caller sees an empty hash, the same value as for an answer without brokers, so the
        // log is the one place that tells the two apart.
        return Result();
    });
}

QFuture<kafka::LogDirsDescription> ReactiveAdminClient::describeLogDirs(const QList<int>& brokerIds, bool failOnError)
{
    QFuture<kafka::LogDirsDescription> request = protocolCall(m_handle, [brokerIds](protocol::KafkaProtocolClient& c) {
        kafka::LogDirsDescription result;
        const QMap<int, QList<protocol::LogDirDescription>> answer = c.describeLogDirs(brokerIds);
        for (auto it = answer.cbegin(); it != answer.cend(); ++it) {
            // Taking the reference creates the broker's entry, so a broker that reports no
            // directories still appears, with an empty map.
            QMap<QString, kafka::LogDirInfo>& dirs = result[it.key()];
            for (const protocol::LogDirDescription& dir : it.value()) {
                kafka::LogDirInfo info;
                // An error belongs to its directory alone. It is stored beside whatever replicas
                // were reported, and the other directories of the broker are still read.
                if (dir.errorCode != 0)
                    info.error = protocol::KafkaErrorCode::message(dir.errorCode);
                for (auto replica = dir.replicas.cbegin(); replica != dir.replicas.cend(); ++replica)
                    info.replicaInfos.insert(replica.key(), { replica->size, replica->offsetLag, replica->future });
                dirs.insert(dir.path, info);
            }
        }
        return result;
    });
    return Futures::recover(request, [failOnError](std::exception_ptr failure) {
        QString message;
        // A broker that does not support the request, or a user without cluster rights, yields an
        // empty description with no log line and regardless of failOnError. Other failures are
        // logged and are passed on if the flag is set.
        if (!hasCode(failure, { RD_KAFKA_RESP_ERR_UNSUPPORTED_VERSION, RD_KAFKA_RESP_ERR_CLUSTER_AUTHORIZATION_FAILED },
                &message)) {
            log()->warn("Error while calling describeLogDirs: {}", message);
            if (failOnError)
                std::rethrow_exception(failure);
        }
        return kafka::LogDirsDescription();
    });
}

QFuture<QHash<QString, QList<kafka::ConfigEntry>>> ReactiveAdminClient::getTopicsConfig()
{
    auto self = shared_from_this();
    return Futures::flatMap(listTopics(true), [self](const QSet<QString>& names) {
        // A QSet has no fixed order. Sorting gives the same names the same chunks on each call.
        QList<QString> sorted(names.begin(), names.end());
        std::sort(sorted.begin(), sorted.end());
        return self->getTopicsConfig(sorted, false);
    });
}

QFuture<QHash<QString, QList<kafka::ConfigEntry>>> ReactiveAdminClient::getTopicsConfig(
    const QList<QString>& names, bool includeDoc)
{
    using Result = QHash<QString, QList<kafka::ConfigEntry>>;
    // The feature set is consulted only if the caller wants documentation. The result is settled
    // once here, so the chunks of one call agree on it.
    const bool documentation
        = includeDoc && getClusterFeatures().contains(SupportedFeature::CONFIG_DOCUMENTATION_RETRIEVAL);
    auto self = shared_from_this();
    // `self` keeps this object alive while chunks are outstanding. Each chunk yields its own hash,
    // and the merger joins them into one.
    return partitionCalls<QString, Result>(
        names, TOPICS_PER_REQUEST,
        [self, documentation](const QList<QString>& chunk) { return self->getTopicsConfigImpl(chunk, documentation); },
        mapMerger<Result>());
}

QFuture<QHash<QString, QList<kafka::ConfigEntry>>> ReactiveAdminClient::getTopicsConfigImpl(
    const QList<QString>& names, bool includeDoc)
{
    using Result = QHash<QString, QList<kafka::ConfigEntry>>;
    // Nothing to ask, so no request goes out.
    if (names.isEmpty())
        return Futures::ready(Result());
    QFuture<QList<protocol::ConfigResourceDescription>> answer
        = protocolCall(m_handle, [names, includeDoc](protocol::KafkaProtocolClient& c) {
              QList<protocol::ConfigResource> resources;
              for (const QString& name : names)
                  resources.append({ protocol::ConfigResourceType::Topic, name });
              return c.describeConfigs(resources, true, includeDoc);
          });
    return Futures::flatMap(answer, [](const QList<protocol::ConfigResourceDescription>& resources) {
        // Each topic gets a future of its own, ready or failed, so that an error stays tied to its
        // topic until the filter below judges it.
        QList<std::pair<QString, QFuture<std::optional<QList<kafka::ConfigEntry>>>>> perTopic;
        for (const protocol::ConfigResourceDescription& resource : resources) {
            if (resource.errorCode != 0) {
                perTopic.append({ resource.resource.name,
                    Futures::failed<std::optional<QList<kafka::ConfigEntry>>>(
                        errorOf(resource.errorCode, resource.errorMessage)) });
                continue;
            }
            QList<kafka::ConfigEntry> entries;
            for (const protocol::ConfigEntryDescription& entry : resource.entries)
                entries.append(toConfigEntry(entry));
            perTopic.append(
                { resource.resource.name, Futures::ready(std::optional<QList<kafka::ConfigEntry>>(entries)) });
        }
        // These codes concern a single topic, for instance one deleted after it was listed or one
        // the user may not read, and not the request as a whole.
        return toMonoWithExceptionFilter<QString, QList<kafka::ConfigEntry>>(perTopic,
            { RD_KAFKA_RESP_ERR_UNKNOWN_TOPIC_OR_PART, RD_KAFKA_RESP_ERR_UNKNOWN,
                RD_KAFKA_RESP_ERR_TOPIC_AUTHORIZATION_FAILED });
    });
}

QList<ReactiveAdminClient::AlterOperation> ReactiveAdminClient::incrementalOperations(
    const QList<kafka::ConfigEntry>& currentConfigs, const QMap<QString, std::optional<QString>>& changes)
{
    // Treats `changes` as the complete set of overrides the topic should end up with. If the topic
    // overrides retention.ms=1000 and cleanup.policy=compact, and the changes hold just
    // retention.ms=2000, the result is DELETE cleanup.policy followed by SET retention.ms=2000.
    QList<AlterOperation> operations;
    for (const kafka::ConfigEntry& entry : currentConfigs) {
        // Entries from other sources, such as defaults or broker settings, are not stored on the
        // topic and so cannot be deleted from it. Names present in `changes` are left to the loop
        // below, because Kafka rejects a request that names one key twice.
        if (entry.source == kafka::ConfigEntry::ConfigSource::DYNAMIC_TOPIC_CONFIG && !changes.contains(entry.name))
            operations.append({ AlterOperation::Type::DELETE, entry.name, entry.value });
    }
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        // A key mapped to nullopt asks for the override to be removed; an empty string is a real
        // value and is set.
        if (it.value())
            operations.append({ AlterOperation::Type::SET, it.key(), it.value() });
        else
            operations.append({ AlterOperation::Type::DELETE, it.key(), std::nullopt });
    }
    return operations;
}

QFuture<void> ReactiveAdminClient::updateTopicConfig(
    const QString& name, const QMap<QString, std::optional<QString>>& changes)
{
    // The older call replaces the topic's whole set of overrides, so keys left out fall back to
    // their defaults without being deleted one by one. That is why this path needs no read of the
    // current entries.
    if (!getClusterFeatures().contains(SupportedFeature::INCREMENTAL_ALTER_CONFIGS))
        return alterConfig(name, changes);
    auto self = shared_from_this();
    return Futures::flatMap(getTopicsConfigImpl({ name }, false),
        [self, name, changes](const QHash<QString, QList<kafka::ConfigEntry>>& current) {
            // If the read returned no entry for the topic, value() gives an empty list, and the
            // operations then come from `changes` alone.
            return self->incrementalAlterConfig(name, current.value(name), changes);
        });
}

QFuture<void> ReactiveAdminClient::incrementalAlterConfig(const QString& name,
    const QList<kafka::ConfigEntry>& currentConfigs, const QMap<QString, std::optional<QString>>& changes)
{
    const QList<AlterOperation> operations = incrementalOperations(currentConfigs, changes);
    return protocolCall(m_handle, [name, operations](protocol::KafkaProtocolClient& c) {
        protocol::ConfigResourceAlteration alteration;
        alteration.resource = { protocol::ConfigResourceType::Topic, name };
        // The value is dropped for deletions, since incrementalOperations records the current
        // value in those it derives from existing entries.
        for (const AlterOperation& op : operations)
            alteration.ops.append({ op.name,
                op.type == AlterOperation::Type::DELETE ? protocol::AlterConfigOpType::Delete
                                                        : protocol::AlterConfigOpType::Set,
                op.type == AlterOperation::Type::DELETE ? std::nullopt : op.value });
        c.incrementalAlterConfigs({ alteration });
    });
}

QFuture<void> ReactiveAdminClient::alterConfig(
    const QString& name, const QMap<QString, std::optional<QString>>& changes)
{
    return m_handle->request<void>(
        RD_KAFKA_ADMIN_OP_ALTERCONFIGS,
        [name, changes](rd_kafka_t* rk, const rd_kafka_AdminOptions_t* options, rd_kafka_queue_t* queue) {
            ConfigResourcePtr resource(rd_kafka_ConfigResource_new(RD_KAFKA_RESOURCE_TOPIC, name.toUtf8().constData()));
            for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
                // The bytes live in a local so that their pointer holds during the call. A null
                // pointer tells librdkafka to revert the key to its default, whereas an empty
                // value is passed as an empty string.
                const QByteArray value = it.value().value_or(QString()).toUtf8();
                rd_kafka_ConfigResource_set_config(
                    resource.get(), it.key().toUtf8().constData(), it.value() ? value.constData() : nullptr);
            }
            rd_kafka_ConfigResource_t* resources[] = { resource.get() };
            rd_kafka_AlterConfigs(rk, resources, 1, options, queue);
        },
        [](rd_kafka_event_t* event) {
            size_t count = 0;
            const rd_kafka_ConfigResource_t** resources
                = rd_kafka_AlterConfigs_result_resources(rd_kafka_event_AlterConfigs_result(event), &count);
            // The event can arrive without a request error while the resource inside it was
            // refused, so the future must not succeed before this check.
            for (size_t i = 0; i < count; ++i) {
                throwIfConfigResourceFailed(resources[i]);
            }
        });
}

} // namespace orvanta::pt::service
