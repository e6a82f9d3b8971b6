#pragma once

#include "model/dto/ConsumerPosition.h"
#include "model/dto/CreateTopicMessageDTO.h"
#include "pt/emitter/MessageStream.h"
#include "pt/emitter/PollingCursorsStorage.h"
#include "pt/service/MessagesClusterAccess.h"
#include "pt/service/RecordMetadata.h"

#include <QtCore/QFuture>
#include <QtCore/QList>
#include <QtCore/QString>
#include <functional>
#include <memory>
#include <optional>

namespace orvanta::model::cluster {
class ClusterContext;
}

namespace orvanta::pt::service {

class DeserializationService;

// Message queries (a page from a start position or from a next-page cursor),
// producing one message, and emptying a topic.
class MessagesService
{
public:
    static constexpr int TAILING_UI_MESSAGE_THROTTLE_RATE = 20;
    using PageSizeSource = std::function<int()>;

    MessagesService(std::shared_ptr<MessagesClusterAccess> clusterAccess,
        DeserializationService& deserializationService, PageSizeSource defaultPageSize);

    // The serdes, the filter and the page size are resolved at call time
    // (ValidationException for a serde the cluster lacks); the rest runs when
    // the stream is subscribed.
    emitter::MessageStream loadMessages(const ::orvanta::model::cluster::ClusterContext& cluster, const QString& topic,
        const model::ConsumerPosition& position, const std::optional<QString>& containsStringFilter,
        const std::optional<QString>& keySerde, const std::optional<QString>& valueSerde);
    // Fails at call time with "Next page cursor not found. Maybe it was evicted
    // from cache." for an id not stored, and for a cursor of another cluster
    // or topic.
    emitter::MessageStream loadMessages(
        const ::orvanta::model::cluster::ClusterContext& cluster, const QString& topic, const QString& cursorId);

    QFuture<RecordMetadata> sendMessage(const ::orvanta::model::cluster::ClusterContext& cluster, const QString& topic,
        const model::CreateTopicMessageDTO& message);
    // Empty list: every partition.
    QFuture<void> deleteTopicMessages(
        const ::orvanta::model::cluster::ClusterContext& cluster, const QString& topic, const QList<int>& partitions);

    emitter::PollingCursorsStorage& cursorsStorage() { return m_cursorsStorage; }

    static emitter::MessageFilter getMsgFilter(const std::optional<QString>& containsStringFilter);

private:
    emitter::MessageStream loadMessagesImpl(const ::orvanta::model::cluster::ClusterContext& cluster,
        const QString& topic, const model::ConsumerPosition& position, emitter::Cursor::Deserializer deserializer,
        emitter::MessageFilter filter, int pageSize);
    RecordMetadata sendMessageImpl(const ::orvanta::model::cluster::ClusterContext& cluster, const QString& topic,
        const QList<int>& partitions, const model::CreateTopicMessageDTO& message);

    std::shared_ptr<MessagesClusterAccess> m_clusterAccess;
    DeserializationService& m_deserializationService;
    PageSizeSource m_defaultPageSize;
    emitter::PollingCursorsStorage m_cursorsStorage;
};

} // namespace orvanta::pt::service
