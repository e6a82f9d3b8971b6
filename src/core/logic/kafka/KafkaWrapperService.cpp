/*
 * Carries out the Kafka facade's blocking calls on top of the services handed in at construction.
 * Most methods run their work inside guarded(), fetch their service with required(), wait for its
 * future with Futures::take() and return the outcome as a KafkaResult. Reads with updateState set
 * also send a copy of the result to the state store through post(), so the store may change only
 * after the call has returned. The schema deletions and the compatibility change track how far
 * they got, because a failure halfway leaves the registry already altered.
 */
#include "logic/kafka/KafkaWrapperService.h"

#include "common/concurrent/UiThread.h"
#include "common/logging/Logger.h"
#include "kafka/rdkafka/Futures.h"
#include "logic/kafka/SoftDeletedException.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/dto/ConsumerPosition.h"
#include "model/dto/CreateTopicMessageDTO.h"
#include "model/exception/SchemaNotFoundException.h"
#include "model/exception/TopicNotFoundException.h"
#include "model/exception/ValidationException.h"
#include "pt/service/BrokerService.h"
#include "pt/service/ClusterService.h"
#include "pt/service/ConsumerGroupService.h"
#include "pt/service/DeserializationService.h"
#include "pt/service/KafkaServicesValidation.h"
#include "pt/service/MessagesService.h"
#include "pt/service/OffsetsResetService.h"
#include "pt/service/StatisticsService.h"
#include "pt/service/TopicsService.h"
#include "pt/sr/api/HttpStatusException.h"

#include <algorithm>
#include <new>

namespace orvanta::logic::kafka {

namespace {

using orvanta::kafka::rdkafka::Futures;
using pt::exception::ValidationException;

// Runs the work; any failure (fatal ones aside) becomes FAILURE with the text.
template <typename T, typename Work> KafkaResult<T> guarded(const QString& failureText, Work&& work)
{
    // The work may return a T or an optional T, since success() takes an optional; an empty
    // optional therefore still counts as SUCCESS. The caught exception is kept as the cause
    // beneath the fixed text, and it must be captured here, while the handler is active.
    try {
        return KafkaResult<T>::success(work());
    } catch (const std::bad_alloc&) {
        // Out of memory passes through, because building a failure result would itself need to
        // allocate.
        throw;
    } catch (...) {
        return KafkaResult<T>::failure(failureText, std::current_exception());
    }
}

// A missing service is a wiring bug of the composition root: debug builds stop
// here; release builds log it and fail the call like any other failure.
template <typename T> T& required(T* service, const char* name)
{
    // The exception thrown below becomes a FAILURE only when this is called within the work given
    // to guarded(); called outside it, the exception would reach the facade's caller.
    if (service == nullptr) {
        log()->error("The Kafka facade was made without its {}", name);
        Q_ASSERT_X(false, "KafkaWrapperService", name);
        throw std::logic_error(std::string("Service not available: ") + name);
    }
    return *service;
}

// The version as text for the registry's delete calls and for the store; a subject without a
// version gives an empty string.
QString versionOf(const KafkaWrapperService::Schema& schema)
{
    return schema.schemaSubject.getVersion().value_or(QString());
}

} // namespace

// The services come in as plain pointers and are not owned, so they must outlive this object. Any
// of them may be null: this is noticed at the first call that needs the service, not here.
KafkaWrapperService::KafkaWrapperService(Services services, Poster poster)
    : m_services(std::move(services))
    , m_poster(std::move(poster))
{ }

// Hands a store update to the injected poster, or to the UI thread when there is none. The job can
// run after the facade call has returned, so jobs must capture their data by value, never by
// reference to locals.
void KafkaWrapperService::post(std::function<void()> job) const
{
    // The jobs use the state manager without checking it, so without one they are dropped here and
    // the read still returns its value.
    if (m_services.stateManager == nullptr) {
        return;
    }
    if (m_poster) {
        m_poster(std::move(job));
    } else {
        common::concurrent::UiThread::post(std::move(job));
    }
}

// ---- Messages ----------------------------------------------------------------

KafkaResult<util::MessagesResult> KafkaWrapperService::getMessages(const SeekOptions& options,
    const ClusterContext& cluster, const pt::model::InternalTopic& topic, bool updateState, std::stop_token stop)
{
    // Loads one page of messages, either the first one from the seek options or a later one from a
    // cursor. The ValidationExceptions thrown inside are caught by guarded() and end up as the
    // cause of the "Could not get messages" failure.
    return guarded<util::MessagesResult>(QStringLiteral("Could not get messages"), [&] {
        // The tailing stream never ends, so it cannot make one page.
        if (!options.getCursorId() && options.getPollingModeType() == pt::model::PollingModeDTO::TAILING) {
            throw ValidationException(QStringLiteral("Tailing mode cannot be loaded as a page"));
        }
        auto& service = required(m_services.messagesService, "MessagesService");
        std::optional<pt::emitter::MessageStream> stream;
        // A cursor takes precedence: partitions, position, filter and deserializers in the options
        // are not looked at on this path, so they may be missing there.
        if (options.getCursorId()) {
            stream = service.loadMessages(cluster, topic.getName(), *options.getCursorId());
        } else {
            if (!options.getPartitions()) {
                throw ValidationException(QStringLiteral("No partitions given"));
            }
            QList<int> partitions;
            for (const auto& partition : *options.getPartitions()) {
                partitions << partition.getPartition();
            }
            const auto position = pt::model::ConsumerPosition::create(
                options.getPollingModeType(), topic.getName(), partitions, options.getTimestamp(), options.getOffset());
            // An empty search text counts as no filter, so the service gets nullopt rather than an
            // empty string to match.
            std::optional<QString> filter;
            if (options.getContainsStringFilter() && !options.getContainsStringFilter()->isEmpty()) {
                filter = options.getContainsStringFilter();
            }
            if (!options.getKeySerde() || !options.getValueSerde()) {
                throw ValidationException(QStringLiteral("No key or value deserializer given"));
            }
            stream = service.loadMessages(cluster, topic.getName(), position, filter, options.getKeySerde()->getName(),
                options.getValueSerde()->getName());
        }
        // Blocks until the stream has been collected; the stop token is handed on so that the
        // caller can end a long read.
        QList<pt::model::TopicMessageEventDTO> messages = stream->collectList(stop);
        // Read from the last event before the other event types are removed below. That last event
        // need not be a MESSAGE, so taking the cursor after the removal could lose it and with it
        // the way to the next page. An empty page has no cursor.
        std::optional<pt::model::TopicMessageNextPageCursorDTO> cursor;
        if (!messages.isEmpty()) {
            cursor = messages.last().getCursor();
        }
        // Filtered in place: a second list would double a large page.
        messages.removeIf([](const pt::model::TopicMessageEventDTO& event) {
            return event.getType() != pt::model::TopicMessageEventDTO::TypeEnum::MESSAGE;
        });
        // Comes after the removal, so the store receives messages only. The order also keeps the
        // removal in place: QList shares its data between copies, and with a copy already captured
        // by the job, changing the list would first duplicate it.
        if (updateState) {
            post([store = m_services.stateManager, cluster, topic, messages] {
                store->setTopicMessages(cluster, topic, messages);
            });
        }
        return util::MessagesResult::builder().messages(messages).cursor(cursor).build();
    });
}

// Packs the arguments into one transfer object and waits for the record's metadata. Partition, key
// and value stay optional all the way, so an absent key or value remains distinct from an empty
// string.
KafkaResult<pt::service::RecordMetadata> KafkaWrapperService::sendMessage(const ClusterContext& cluster,
    const QString& topic, std::optional<int> partition, const pt::model::CreateTopicMessageDTO::HeaderList& headers,
    const std::optional<QString>& key, const std::optional<QString>& value, const QString& keySerde,
    const QString& valueSerde)
{
    return guarded<pt::service::RecordMetadata>(QStringLiteral("Could not send message"), [&] {
        pt::model::CreateTopicMessageDTO message;
        message.setPartition(partition);
        message.setHeaders(headers);
        message.setKey(key);
        message.setContent(value);
        message.setKeySerde(keySerde);
        message.setValueSerde(valueSerde);
        // take() blocks until the future is done and throws its failure here, inside guarded(),
        // which is what turns a failed send into a FAILURE result.
        return Futures::take(
            required(m_services.messagesService, "MessagesService").sendMessage(cluster, topic, message));
    });
}

KafkaResult<QList<pt::model::SerdeDescriptionDTO>> KafkaWrapperService::getDeserializers(
    const ClusterContext& cluster, const QString& topic, pt::serdes::api::Serde::Target target)
{
    return guarded<QList<pt::model::SerdeDescriptionDTO>>(QStringLiteral("Could not get deserializers"), [&] {
        return required(m_services.deserializationService, "DeserializationService")
            .getSerdesForDeserialize(cluster, topic, target);
    });
}

KafkaResult<QList<pt::model::SerdeDescriptionDTO>> KafkaWrapperService::getSerializers(
    const ClusterContext& cluster, const QString& topic, pt::serdes::api::Serde::Target target)
{
    return guarded<QList<pt::model::SerdeDescriptionDTO>>(QStringLiteral("Could not get serializers"), [&] {
        return required(m_services.deserializationService, "DeserializationService")
            .getSerdesForSerialize(cluster, topic, target);
    });
}

KafkaResult<bool> KafkaWrapperService::clearTopic(const ClusterContext& cluster, const QString& topic)
{
    return guarded<bool>(QStringLiteral("Could not clear topic messages"), [&] {
        // The last argument is left empty, so no partition is singled out. The future carries
        // nothing the caller needs; it is taken to wait for the end and to surface a failure.
        Futures::take(required(m_services.messagesService, "MessagesService").deleteTopicMessages(cluster, topic, {}));
        return true;
    });
}

// ---- Topics ------------------------------------------------------------------

KafkaResult<QList<pt::model::InternalTopic>> KafkaWrapperService::getTopics(
    const ClusterContext& cluster, bool updateState)
{
    return guarded<QList<pt::model::InternalTopic>>(QStringLiteral("Could not get topics"), [&] {
        auto& topics = required(m_services.topicsService, "TopicsService");
        // Every topic the cluster lists now, internal ones too, sorted by
        // character codes: not the statistics of the last renewal, which miss
        // topics made since. Loading them renews their cached statistics.
        const QStringList names = Futures::take(topics.listTopicNames(cluster));
        const QList<pt::model::InternalTopic> list = Futures::take(topics.loadTopics(cluster, names));
        // The store gets the same list that the caller gets, replacing the cluster's topics only
        // after both requests above have succeeded; a failure in either leaves the store as it
        // was.
        if (updateState) {
            post([store = m_services.stateManager, cluster, list] { store->setClusterTopics(cluster, list); });
        }
        return list;
    });
}

KafkaResult<pt::model::InternalTopic> KafkaWrapperService::getTopic(const ClusterContext& cluster, const QString& name)
{
    return guarded<pt::model::InternalTopic>(QStringLiteral("Could not get topic details"),
        [&] { return Futures::take(required(m_services.topicsService, "TopicsService").loadTopic(cluster, name)); });
}

KafkaResult<QList<pt::model::kafka::ConfigEntry>> KafkaWrapperService::getTopicConfig(
    const ClusterContext& cluster, const QString& name)
{
    return guarded<QList<pt::model::kafka::ConfigEntry>>(QStringLiteral("Could not get topic configuration"), [&] {
        return Futures::take(required(m_services.topicsService, "TopicsService").getTopicConfigs(cluster, name));
    });
}

KafkaResult<pt::model::InternalTopic> KafkaWrapperService::createTopic(
    const ClusterContext& cluster, const pt::model::TopicCreationDTO& request)
{
    return guarded<pt::model::InternalTopic>(QStringLiteral("Could not create topic"), [&] {
        return Futures::take(required(m_services.topicsService, "TopicsService").createTopic(cluster, request));
    });
}

KafkaResult<pt::model::InternalTopic> KafkaWrapperService::updateTopic(
    const ClusterContext& cluster, const QString& name, const pt::model::TopicUpdateDTO& request)
{
    return guarded<pt::model::InternalTopic>(QStringLiteral("Could not update topic"), [&] {
        // The service expects the request as a future, so the value already at hand is wrapped in
        // a finished one.
        return Futures::take(
            required(m_services.topicsService, "TopicsService").updateTopic(cluster, name, Futures::ready(request)));
    });
}

KafkaResult<pt::model::PartitionsIncreaseResponseDTO> KafkaWrapperService::updateTopicChangePartitions(
    const ClusterContext& cluster, const QString& name, const pt::model::PartitionsIncreaseDTO& request)
{
    return guarded<pt::model::PartitionsIncreaseResponseDTO>(QStringLiteral("Could not update partition count"), [&] {
        return Futures::take(
            required(m_services.topicsService, "TopicsService").increaseTopicPartitions(cluster, name, request));
    });
}

KafkaResult<pt::model::ReplicationFactorChangeResponseDTO> KafkaWrapperService::updateTopicChangeReplicationFactor(
    const ClusterContext& cluster, const QString& name, const pt::model::ReplicationFactorChangeDTO& request)
{
    return guarded<pt::model::ReplicationFactorChangeResponseDTO>(
        QStringLiteral("Could not update replication factor"), [&] {
            return Futures::take(
                required(m_services.topicsService, "TopicsService").changeReplicationFactor(cluster, name, request));
        });
}

// Deletes the topic and then looks it up again to confirm that it is gone. There are three
// outcomes: true when the lookup finds nothing, false when the topic is still there, and FAILURE
// when a request failed. A false value still has status SUCCESS, so throwIfError() does not report
// it and callers must read the value.
KafkaResult<bool> KafkaWrapperService::deleteTopic(const ClusterContext& cluster, const QString& name)
{
    return guarded<bool>(QStringLiteral("Could not delete topic"), [&] {
        auto& topics = required(m_services.topicsService, "TopicsService");
        Futures::take(topics.deleteTopic(cluster, name));
        // Here the exception is the wanted answer: TopicNotFoundException proves the deletion. Any
        // other failure of the lookup leaves this block and becomes the call's FAILURE.
        try {
            Futures::take(topics.loadTopic(cluster, name));
        } catch (const pt::exception::TopicNotFoundException&) {
            return true;
        }
        log()->warn("Topic {} still present after deletion", name);
        return false;
    });
}

KafkaResult<pt::model::InternalTopic> KafkaWrapperService::recreateTopic(
    const ClusterContext& cluster, const QString& name)
{
    return guarded<pt::model::InternalTopic>(QStringLiteral("Could not re-create topic"), [&] {
        return Futures::take(required(m_services.topicsService, "TopicsService").recreateTopic(cluster, name));
    });
}

// ---- Consumer groups and offsets ---------------------------------------------

KafkaResult<QList<pt::model::InternalConsumerGroup>> KafkaWrapperService::getConsumers(
    const ClusterContext& cluster, bool updateState)
{
    return guarded<QList<pt::model::InternalConsumerGroup>>(QStringLiteral("Could not get consumer information"), [&] {
        // Asks for page 1 with the largest 32-bit signed integer as its size, so one page holds
        // all groups and no paging loop is needed. They arrive sorted by name, ascending.
        const auto page
            = Futures::take(required(m_services.consumerGroupService, "ConsumerGroupService")
                                .getConsumerGroupsPage(cluster, 1, 2147483647,
                                    pt::model::ConsumerGroupOrderingDTO::NAME, pt::model::SortOrderDTO::ASC));
        const QList<pt::model::InternalConsumerGroup> groups = page.consumerGroups;
        if (updateState) {
            post([store = m_services.stateManager, cluster, groups] { store->setClusterConsumers(cluster, groups); });
        }
        return groups;
    });
}

// Reads one group in detail. When the service returns no group, the result is SUCCESS with an
// empty value, so callers must check getValue() before using it.
KafkaResult<pt::model::InternalConsumerGroup> KafkaWrapperService::getConsumer(
    const ClusterContext& cluster, const QString& groupId, bool updateState)
{
    return guarded<pt::model::InternalConsumerGroup>(QStringLiteral("Could not get single consumer information"), [&] {
        const std::optional<pt::model::InternalConsumerGroup> group = Futures::take(
            required(m_services.consumerGroupService, "ConsumerGroupService").getConsumerGroupDetail(cluster, groupId));
        // Without a group there is nothing to merge, so the store keeps whatever entry it had.
        if (updateState && group) {
            post([store = m_services.stateManager, cluster, group] { store->updateClusterConsumer(cluster, group); });
        }
        return group;
    });
}

KafkaResult<QList<pt::model::InternalTopicConsumerGroup>> KafkaWrapperService::getConsumersForTopic(
    const ClusterContext& cluster, const QString& topic)
{
    return guarded<QList<pt::model::InternalTopicConsumerGroup>>(
        QStringLiteral("Could not get consumers information"), [&] {
            return Futures::take(required(m_services.consumerGroupService, "ConsumerGroupService")
                                     .getConsumerGroupsForTopic(cluster, topic));
        });
}

KafkaResult<bool> KafkaWrapperService::deleteConsumerGroup(const ClusterContext& cluster, const QString& groupId)
{
    return guarded<bool>(QStringLiteral("Could not delete consumer group"), [&] {
        Futures::take(required(m_services.consumerGroupService, "ConsumerGroupService")
                          .deleteConsumerGroupById(cluster, groupId));
        return true;
    });
}

namespace {

// No partition chosen means every partition of the topic.
std::optional<QList<int>> everyWhenEmpty(const QList<int>& partitions)
{
    // Turns the facade's convention into the service's: [] becomes nullopt, while [0, 2] is passed
    // on as it is. The three resets that take a partition list go through here.
    return partitions.isEmpty() ? std::nullopt : std::optional<QList<int>>(partitions);
}

} // namespace

// Returns true or a FAILURE, never false, as do the other resets below: the value adds nothing to
// the status.
KafkaResult<bool> KafkaWrapperService::resetToEarliest(
    const ClusterContext& cluster, const QString& groupId, const QString& topic, const QList<int>& partitions)
{
    return guarded<bool>(QStringLiteral("Could not reset to earliest offsets"), [&] {
        Futures::take(required(m_services.offsetsResetService, "OffsetsResetService")
                          .resetToEarliest(cluster, groupId, topic, everyWhenEmpty(partitions)));
        return true;
    });
}

KafkaResult<bool> KafkaWrapperService::resetToLatest(
    const ClusterContext& cluster, const QString& groupId, const QString& topic, const QList<int>& partitions)
{
    return guarded<bool>(QStringLiteral("Could not reset to latest offsets"), [&] {
        Futures::take(required(m_services.offsetsResetService, "OffsetsResetService")
                          .resetToLatest(cluster, groupId, topic, everyWhenEmpty(partitions)));
        return true;
    });
}

KafkaResult<bool> KafkaWrapperService::resetToTimestamp(const ClusterContext& cluster, const QString& groupId,
    const QString& topic, const QList<int>& partitions, qint64 timestamp)
{
    return guarded<bool>(QStringLiteral("Could not reset offsets to timestamp"), [&] {
        Futures::take(required(m_services.offsetsResetService, "OffsetsResetService")
                          .resetToTimestamp(cluster, groupId, topic, everyWhenEmpty(partitions), timestamp));
        return true;
    });
}

// The map is passed on unchanged, without everyWhenEmpty(): each partition needs an offset of its
// own, so an empty map cannot stand for the whole topic.
KafkaResult<bool> KafkaWrapperService::resetToOffsets(
    const ClusterContext& cluster, const QString& groupId, const QString& topic, const QMap<int, qint64>& offsets)
{
    return guarded<bool>(QStringLiteral("Could not tweak offsets"), [&] {
        Futures::take(required(m_services.offsetsResetService, "OffsetsResetService")
                          .resetToOffsets(cluster, groupId, topic, offsets));
        return true;
    });
}

// ---- Brokers, cluster, connection tests --------------------------------------

KafkaResult<QList<state::BrokerWithDiskUsage>> KafkaWrapperService::getBrokersWithDiskUsage(
    const ClusterContext& cluster, bool updateState)
{
    return guarded<QList<state::BrokerWithDiskUsage>>(QStringLiteral("Could not get broker information"), [&] {
        auto& brokers = required(m_services.brokerService, "BrokerService");
        // Requested before the wait for the broker list, so that the two requests can overlap; its
        // result is taken only afterwards.
        auto clusterStats = required(m_services.clusterService, "ClusterService").getClusterStats(cluster);
        const QList<pt::model::InternalBroker> list = Futures::take(brokers.getBrokers(cluster));
        const pt::model::InternalClusterState state = Futures::take(clusterStats);

        // One broker together with its two requests still under way, kept side by side so that the
        // answers are matched to the right broker later.
        struct Pending
        {
            pt::model::InternalBroker broker;
            QFuture<QList<pt::model::InternalBrokerConfig>> config;
            QFuture<QList<pt::model::BrokersLogdirsDTO>> logDirs;
        };
        // All requests are issued in this loop and waited for in the next. With three brokers, six
        // futures are under way before the first wait; taking them in the same loop would make
        // each broker wait for the one before it.
        QList<Pending> pending;
        for (const auto& broker : list) {
            pending.append({ broker, brokers.getBrokersConfig(cluster, broker.getId()),
                brokers.getAllBrokersLogdirs(cluster, { broker.getId() }) });
        }
        QList<state::BrokerWithDiskUsage> rows;
        for (const auto& item : pending) {
            // Starts as a usage that holds only the broker id, which is what the row shows when
            // the cluster state has no figures for this broker. With brokers 1 and 2 and figures
            // for 2 alone, row 1 keeps this default and row 2 gets its figures.
            pt::model::BrokerDiskUsageDTO usage;
            usage.setBrokerId(item.broker.getId());
            if (state.getDiskUsage()) {
                for (const auto& candidate : *state.getDiskUsage()) {
                    if (candidate.getBrokerId() == item.broker.getId()) {
                        usage = candidate;
                        break;
                    }
                }
            }
            // The configuration is taken without a catch of its own, so a broker whose
            // configuration cannot be read fails the whole call, unlike the log directories below.
            state::BrokerWithDiskUsage row { item.broker, usage, Futures::take(item.config), {}, std::nullopt };
            // One broker whose log directories cannot be read (a time-out, a
            // lost connection) keeps its row and carries the reason.
            try {
                row.logDirs = Futures::take(item.logDirs);
            } catch (...) {
                row.logDirsError = rootCauseMessage(std::current_exception());
            }
            rows << row;
        }
        // Reached only when all rows are complete, so the store never sees a partly filled broker
        // list.
        if (updateState) {
            post([store = m_services.stateManager, cluster, rows] { store->setClusterBrokers(cluster, rows); });
        }
        return rows;
    });
}

KafkaResult<pt::model::InternalClusterState> KafkaWrapperService::getClusterStats(const ClusterContext& cluster)
{
    return guarded<pt::model::InternalClusterState>(QStringLiteral("Could not get broker information"),
        [&] { return Futures::take(required(m_services.clusterService, "ClusterService").getClusterStats(cluster)); });
}

// Has the statistics service collect anew through updateCache() and returns the fresh snapshot. A
// failure can arrive in two ways, as an exception, which guarded() handles, or inside the
// snapshot, which is checked afterwards; both end as FAILURE with the same text.
KafkaResult<pt::model::Statistics> KafkaWrapperService::getStatistics(const ClusterContext& cluster)
{
    const QString text = QStringLiteral("Could not get statistics");
    auto result = guarded<pt::model::Statistics>(text, [&] {
        return Futures::take(required(m_services.statisticsService, "StatisticsService").updateCache(cluster));
    });
    // A failed collection comes back as an empty snapshot carrying the error.
    if (result.isSuccess() && result.getValue() && result.getValue()->getLastKafkaException()) {
        return KafkaResult<pt::model::Statistics>::failure(text, result.getValue()->getLastKafkaException());
    }
    return result;
}

// The validation reports a failed connection in its outcome rather than by an exception, so this
// method works without guarded() and translates the outcome itself. It needs none of the injected
// services.
KafkaResult<bool> KafkaWrapperService::testConnection(const ClusterContext& cluster)
{
    const auto& properties = cluster.getClusterProperties();
    const auto outcome = Futures::take(
        pt::service::KafkaServicesValidation().validateClusterConnection(properties.getBootstrapServers(), properties));
    // An absent error flag counts as no error. On failure the validation's own message takes the
    // place of a fixed text, and the exception has no cause.
    if (outcome.getError().value_or(false)) {
        return KafkaResult<bool>::failure(
            std::make_shared<KafkaException>(outcome.getErrorMessage().value_or(QString())));
    }
    log()->info("Tested Kafka, connected...");
    return KafkaResult<bool>::success(true);
}

// Checks the registry with a client made by the injected factory, and translates the outcome as
// testConnection() does.
KafkaResult<bool> KafkaWrapperService::testSchemaRegistry(const ClusterContext& cluster)
{
    const auto factory = m_services.registryClientFactory;
    // The factory and the cluster are copied into the callback, so it refers neither to this
    // object nor to the caller's argument whenever the validation runs it. Without a factory the
    // callback yields a null client.
    const ClusterContext copy = cluster;
    const auto outcome = Futures::take(pt::service::KafkaServicesValidation().validateSchemaRegistry(
        [factory, copy]() -> std::shared_ptr<pt::sr::api::KafkaSrClientApi> {
            return factory ? factory(copy) : nullptr;
        }));
    if (outcome.getError().value_or(false)) {
        return KafkaResult<bool>::failure(
            std::make_shared<KafkaException>(outcome.getErrorMessage().value_or(QString())));
    }
    log()->info("Tested schema registry, connected...");
    return KafkaResult<bool>::success(true);
}

// ---- Schema Registry ---------------------------------------------------------

KafkaResult<QList<KafkaWrapperService::Schema>> KafkaWrapperService::getLatestSchemas(
    const ClusterContext& cluster, bool updateState, const SchemasRead& read)
{
    return guarded<QList<Schema>>(QStringLiteral("Could not get schemas information"), [&] {
        const auto& registry = required(m_services.schemaRegistryService, "SchemaRegistryService");
        // Two steps: the subject names first, then the latest version of each. The read argument
        // goes to the service untouched.
        const QList<Schema> schemas
            = registry.getAllLatestVersionSchemas(cluster, registry.getAllSubjectNames(cluster), read);
        if (updateState) {
            post([store = m_services.stateManager, cluster, schemas] { store->setLatestSchemas(cluster, schemas); });
        }
        return schemas;
    });
}

// Reads all versions of one subject. A subject that the registry does not know is a FAILURE here;
// readSubject() is the variant that treats it as a normal answer.
KafkaResult<QList<KafkaWrapperService::Schema>> KafkaWrapperService::getAllSchemaVersionsBySubject(
    const ClusterContext& cluster, const QString& subject, bool updateState)
{
    return guarded<QList<Schema>>(QStringLiteral("Could not get schema information"), [&] {
        const QList<Schema> schemas = required(m_services.schemaRegistryService, "SchemaRegistryService")
                                          .getAllVersionsBySubject(cluster, subject);
        if (updateState) {
            post([store = m_services.stateManager, cluster, schemas, subject] {
                store->setSchemasForSubject(cluster, schemas, subject);
            });
        }
        return schemas;
    });
}

// Tells "no such subject" apart from "could not ask". The result holds an optional within its own
// optional: on SUCCESS the outer one is set, and the inner one is empty when the subject does not
// exist. Nothing is sent to the store.
KafkaResult<std::optional<QList<KafkaWrapperService::Schema>>> KafkaWrapperService::readSubject(
    const ClusterContext& cluster, const QString& subject)
{
    return guarded<std::optional<QList<Schema>>>(QStringLiteral("Could not get schema information"), [&] {
        const auto& registry = required(m_services.schemaRegistryService, "SchemaRegistryService");
        try {
            const QList<Schema> versions = registry.getAllVersionsBySubject(cluster, subject);
            // A subject without versions is reported in the same way as a missing one, so a caller
            // that receives a list can rely on at least one entry.
            return versions.isEmpty() ? std::optional<QList<Schema>>() : std::optional<QList<Schema>>(versions);
        } catch (const pt::sr::api::HttpStatusException& e) {
            // Only 404 means absence. Another status, such as 500, is thrown on to guarded() and
            // becomes a FAILURE, so that an outage is not mistaken for a missing subject.
            if (e.status() == 404) {
                return std::optional<QList<Schema>>();
            }
            throw;
        } catch (const pt::exception::SchemaNotFoundException&) {
            return std::optional<QList<Schema>>();
        }
    });
}

KafkaResult<KafkaWrapperService::Schema> KafkaWrapperService::createUpdateSchema(
    const ClusterContext& cluster, const QString& subject, const pt::sr::model::NewSubject& request, bool updateState)
{
    return guarded<Schema>(QStringLiteral("Could not create or update schema"), [&] {
        // The schema that the registry returns, not the request, goes to the caller and the store.
        const Schema schema = required(m_services.schemaRegistryService, "SchemaRegistryService")
                                  .registerNewSchema(cluster, subject, request);
        if (updateState) {
            post([store = m_services.stateManager, cluster, subject, schema] {
                store->addUpdateSchemaBySubject(cluster, subject, schema);
            });
        }
        return schema;
    });
}

KafkaResult<pt::sr::model::CompatibilityCheckResponse> KafkaWrapperService::checkCompatibility(
    const ClusterContext& cluster, const QString& subject, const pt::sr::model::NewSubject& request)
{
    // The verdict travels inside the response: SUCCESS says that the check ran, not that the
    // schema is compatible.
    return guarded<pt::sr::model::CompatibilityCheckResponse>(
        QStringLiteral("Could not check schema compatibility"), [&] {
            return required(m_services.schemaRegistryService, "SchemaRegistryService")
                .checksSchemaCompatibility(cluster, subject, request);
        });
}

// Deletes all versions of a subject. The registry removes a subject for good only after a soft
// delete, so a permanent deletion takes two calls, and a failure of the second leaves the subject
// soft-deleted. That state is reported as a SoftDeletedException.
KafkaResult<bool> KafkaWrapperService::deleteEntireSchema(
    const ClusterContext& cluster, const QString& subject, bool permanent, bool updateState)
{
    log()->info("Deleting entire schema: {}", subject);
    bool softDeleted = false;
    // Shared by the success path and the half-done path. It captures locals by reference, which is
    // fine while this method runs; the job it posts holds copies.
    auto removeFromStore = [&] {
        if (updateState) {
            post([store = m_services.stateManager, cluster, subject] {
                store->removeSchemaBySubject(cluster, subject);
            });
        }
    };
    auto result = guarded<bool>(QStringLiteral("Could not delete schema"), [&] {
        const auto& registry = required(m_services.schemaRegistryService, "SchemaRegistryService");
        if (permanent) {
            registry.deleteSchemaSubjectEntirely(cluster, subject, false);
            // Set only once the first call has returned. If that call throws, the flag stays
            // false, the store is left alone and the plain failure goes back to the caller.
            softDeleted = true;
        }
        registry.deleteSchemaSubjectEntirely(cluster, subject, permanent);
        removeFromStore();
        return true;
    });
    // Without permanent the flag is never set, since the single call either worked or changed
    // nothing that is known here.
    if (!result.isSuccess() && softDeleted) {
        // The soft delete took place: the registry no longer lists the subject.
        removeFromStore();
        return KafkaResult<bool>::failure(std::make_shared<SoftDeletedException>(
            QStringLiteral("Could not delete schema permanently; it was soft-deleted"),
            result.getException()->cause()));
    }
    return result;
}

// Finds the subject's entry among the latest schemas in the store, or nothing when there is no
// store or no such entry. It reads what was last stored and does not ask the registry.
std::optional<KafkaWrapperService::Schema> KafkaWrapperService::latestSchemaInStore(
    const ClusterContext& cluster, const QString& subject) const
{
    if (m_services.stateManager == nullptr) {
        return std::nullopt;
    }
    // Held for the whole scan, because the store may be updated from another thread. The entry is
    // returned as a copy, so callers can use it after the lock is released.
    std::lock_guard guard(m_services.stateManager->lock());
    for (const auto& schema : m_services.stateManager->getLatestSchemas(cluster)->items()) {
        if (schema.schemaSubject.getSubject() == subject) {
            return schema;
        }
    }
    return std::nullopt;
}

// Deletes the latest version of a subject as the store shows it. If the store shows version 7
// while the registry has meanwhile gained 8, version 7 is deleted. A permanent deletion calls the
// registry twice for the same version, first soft, then for good.
KafkaResult<bool> KafkaWrapperService::deleteLatestSchema(
    const ClusterContext& cluster, const QString& subject, bool permanent, bool updateState)
{
    log()->info("Deleting latest schema: {}", subject);
    // Looked up once, before the deletion: the calls to the registry, the store update and the
    // messages must all speak of the same version.
    const std::optional<Schema> entry = latestSchemaInStore(cluster, subject);
    // The version the user saw; "latest" only when the store shows none.
    const QString version = entry ? versionOf(*entry) : QStringLiteral("latest");
    bool softDeleted = false;
    auto removeFromStore = [&] {
        // Without an entry the store shows no version to take away, so there is nothing to post.
        if (updateState && entry) {
            post([store = m_services.stateManager, cluster, subject, version] {
                store->removeSchemaVersionBySubject(cluster, subject, version);
            });
        }
    };
    auto result = guarded<bool>(QStringLiteral("Could not delete schema"), [&] {
        const auto& registry = required(m_services.schemaRegistryService, "SchemaRegistryService");
        // The two calls of a permanent deletion must name the same version. With only the word
        // "latest" at hand, the second call could mean another version than the first, so this
        // stops before anything is deleted.
        if (permanent && !entry) {
            throw ValidationException(QStringLiteral("Schema subject not loaded: ") + subject);
        }
        registry.deleteSchemaSubject(cluster, subject, version, false);
        softDeleted = true;
        if (permanent) {
            registry.deleteSchemaSubject(cluster, subject, version, true);
        }
        removeFromStore();
        return true;
    });
    if (!result.isSuccess() && softDeleted) {
        removeFromStore();
        // Built from the cause of the first failure, not from the failure itself, so the service's
        // exception sits directly beneath the new text instead of under two facade texts.
        return KafkaResult<bool>::failure(std::make_shared<SoftDeletedException>(
            QStringLiteral("Could not delete schema permanently; version %1 was soft-deleted").arg(version),
            result.getException()->cause()));
    }
    return result;
}

// Deletes one version, given by number or as "latest". With version 3 and permanent set, the
// registry gets a soft delete of 3 and then a permanent one; otherwise it gets the soft delete
// alone.
KafkaResult<bool> KafkaWrapperService::deleteVersionSchema(const ClusterContext& cluster, const QString& subject,
    const QString& requestedVersion, bool permanent, bool updateState)
{
    log()->info("Deleting schema version/schema: {}/{}", requestedVersion, subject);
    QString version = requestedVersion;
    if (version == QStringLiteral("latest")) {
        // Act on the latest version the user saw, when the store shows one.
        if (const auto entry = latestSchemaInStore(cluster, subject)) {
            version = versionOf(*entry);
        }
    }
    bool softDeleted = false;
    // Defined after the version has been settled, so the store drops the version that the registry
    // was asked to delete, not the word "latest".
    auto removeFromStore = [&] {
        if (updateState) {
            post([store = m_services.stateManager, cluster, subject, version] {
                store->removeSchemaVersionBySubject(cluster, subject, version);
            });
        }
    };
    auto result = guarded<bool>(QStringLiteral("Could not delete schema version"), [&] {
        const auto& registry = required(m_services.schemaRegistryService, "SchemaRegistryService");
        // The soft delete that has to come before the permanent one; the call after this block
        // then carries the permanent flag. When permanent is false, that later call is the soft
        // delete and the flag stays unset.
        if (permanent) {
            registry.deleteSchemaSubject(cluster, subject, version, false);
            softDeleted = true;
        }
        registry.deleteSchemaSubject(cluster, subject, version, permanent);
        removeFromStore();
        return true;
    });
    // The version is gone from the registry's normal listing although the permanent step failed,
    // so the store follows and the caller learns of the half-done state through the exception's
    // type.
    if (!result.isSuccess() && softDeleted) {
        removeFromStore();
        return KafkaResult<bool>::failure(std::make_shared<SoftDeletedException>(
            QStringLiteral("Could not delete schema version permanently; version %1 was soft-deleted").arg(version),
            result.getException()->cause()));
    }
    return result;
}

KafkaResult<std::optional<pt::sr::model::Compatibility>> KafkaWrapperService::getSchemaRegDefaultCompatLevel(
    const ClusterContext& cluster)
{
    return guarded<std::optional<pt::sr::model::Compatibility>>(
        QStringLiteral("Could not get global compatibility level"), [&] {
            return required(m_services.schemaRegistryService, "SchemaRegistryService")
                .getGlobalSchemaCompatibilityLevel(cluster);
        });
}

KafkaResult<bool> KafkaWrapperService::setSchemaRegDefaultCompatLevel(
    const ClusterContext& cluster, pt::sr::model::Compatibility level)
{
    log()->info("Setting schema registry default compatibility level to {}", pt::sr::model::toString(level));
    return guarded<bool>(QStringLiteral("Could not set global compatibility level"), [&] {
        required(m_services.schemaRegistryService, "SchemaRegistryService")
            .updateGlobalSchemaCompatibility(cluster, level);
        return true;
    });
}

// Sets the level for one subject and, with updateState, reads the subject back so that the store
// matches the registry.
KafkaResult<bool> KafkaWrapperService::setSchemaCompatLevel(
    const ClusterContext& cluster, const QString& subject, pt::sr::model::Compatibility level, bool updateState)
{
    log()->info("Setting schema compatibility level to {}", pt::sr::model::toString(level));
    // Separates "the level was not set" from "it was set, but the read after it failed", which
    // need different messages.
    bool changed = false;
    auto result = guarded<bool>(QStringLiteral("Could not set schema compatibility level"), [&] {
        const auto& registry = required(m_services.schemaRegistryService, "SchemaRegistryService");
        registry.updateSchemaCompatibility(cluster, subject, level);
        changed = true;
        // Posts two updates: the subject's full version list first, then its latest schema. Both
        // are read after the change, so they can reflect the new level.
        if (updateState) {
            getAllSchemaVersionsBySubject(cluster, subject, true);
            const Schema latest = registry.getSchemaSubject(cluster, subject, QStringLiteral("latest"));
            post([store = m_services.stateManager, cluster, subject, latest] {
                store->addUpdateSchemaBySubject(cluster, subject, latest);
            });
        }
        return true;
    });
    // The registry already has the new level, so the text says so; the general message would
    // suggest that the change had not taken place. The cause is again the service's own exception.
    if (!result.isSuccess() && changed) {
        return KafkaResult<bool>::failure(
            QStringLiteral("Could not read the schema back; its compatibility level was set"),
            result.getException()->cause());
    }
    return result;
}

} // namespace orvanta::logic::kafka
