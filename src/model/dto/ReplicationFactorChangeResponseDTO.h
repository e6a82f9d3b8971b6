#pragma once

#include "model/support/ModelShapes.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <optional>

namespace orvanta::pt::model {

// The replication factor a topic has after the change. Made by its builder; only the builder has a text form.
class ReplicationFactorChangeResponseDTO
{
#define REPLICATIONFACTORCHANGERESPONSEDTO_FIELDS(F)                                                                   \
    F(totalReplicationFactor, TotalReplicationFactor, std::optional<qint32>)                                           \
    F(topicName, TopicName, std::optional<QString>)
    ORVANTA_BUILT_PLAIN(ReplicationFactorChangeResponseDTO, "ReplicationFactorChangeResponseDTO",
        REPLICATIONFACTORCHANGERESPONSEDTO_FIELDS)
#undef REPLICATIONFACTORCHANGERESPONSEDTO_FIELDS
};

} // namespace orvanta::pt::model
