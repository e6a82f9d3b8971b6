#pragma once

#include "logic/kafka/FacadeTypes.h"
#include "pt/serdes/api/Serde.h"
// The answer of sendMessage, complete for the callers of this interface.
#include "pt/service/RecordMetadata.h"

#include <stop_token>

namespace orvanta::logic::kafka {

// Browsing and producing the messages of a topic. Every call blocks; call it
// from a worker.
class MessagesFacade
{
public:
    using ClusterContext = ::orvanta::model::cluster::ClusterContext;
    using HeaderList = QList<std::pair<QString, QString>>;

    virtual ~MessagesFacade() = default;

    // A stop request ends the search early; what was read until then is the page.
    virtual KafkaResult<util::MessagesResult> getMessages(const SeekOptions& options, const ClusterContext& cluster,
        const pt::model::InternalTopic& topic, bool updateState, std::stop_token stop = {})
        = 0;
    virtual KafkaResult<pt::service::RecordMetadata> sendMessage(const ClusterContext& cluster, const QString& topic,
        std::optional<int> partition, const HeaderList& headers, const std::optional<QString>& key,
        const std::optional<QString>& value, const QString& keySerde, const QString& valueSerde)
        = 0;
    // The serdes that can read a topic's key or value, for a search.
    virtual KafkaResult<QList<pt::model::SerdeDescriptionDTO>> getDeserializers(
        const ClusterContext& cluster, const QString& topic, pt::serdes::api::Serde::Target target)
        = 0;
    // The serdes that can write a topic's key or value, for a send.
    virtual KafkaResult<QList<pt::model::SerdeDescriptionDTO>> getSerializers(
        const ClusterContext& cluster, const QString& topic, pt::serdes::api::Serde::Target target)
        = 0;
};

} // namespace orvanta::logic::kafka
