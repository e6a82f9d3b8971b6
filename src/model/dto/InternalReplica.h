#pragma once

#include "model/support/ModelShapes.h"

#include <cstdint>

namespace orvanta::pt::model {

// One replica of a partition: its broker and whether it leads and is in sync.
class InternalReplica
{
#define INTERNAL_REPLICA_FIELDS(F) F(broker, Broker, std::int32_t) F(leader, Leader, bool) F(inSync, InSync, bool)
    ORVANTA_BUILT_VALUE(InternalReplica, "InternalReplica", INTERNAL_REPLICA_FIELDS)
#undef INTERNAL_REPLICA_FIELDS

public:
    bool isLeader() const
    {
        return m_leader;
    }
    bool isInSync() const
    {
        return m_inSync;
    }
};

} // namespace orvanta::pt::model
