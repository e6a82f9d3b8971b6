#pragma once

#include "model/support/ModelShapes.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <optional>

namespace orvanta::pt::model {

// The requested replication factor of a topic. Made by its builder; only the builder has a text form.
class ReplicationFactorChangeDTO
{
#define REPLICATIONFACTORCHANGEDTO_FIELDS(F) F(totalReplicationFactor, TotalReplicationFactor, std::optional<qint32>)
    ORVANTA_BUILT_PLAIN(ReplicationFactorChangeDTO, "ReplicationFactorChangeDTO", REPLICATIONFACTORCHANGEDTO_FIELDS)
#undef REPLICATIONFACTORCHANGEDTO_FIELDS
};

} // namespace orvanta::pt::model
