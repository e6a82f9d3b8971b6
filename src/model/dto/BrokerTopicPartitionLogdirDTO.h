/*
 * Describes a single replica, the innermost level of the log directory tree.
 */
#pragma once

#include "model/support/ModelShapes.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <optional>

namespace orvanta::pt::model {

// One partition replica in a log directory.
class BrokerTopicPartitionLogdirDTO
{
// The broker id is repeated in each replica because neither the topic nor the directory level has
// a field for it. Size and lag are 64-bit, as both can exceed the qint32 limit of 2147483647.
#define BROKERTOPICPARTITIONLOGDIRDTO_FIELDS(F)                                                                        \
    F(partition, Partition, std::optional<qint32>)                                                                     \
    F(size, Size, std::optional<qint64>)                                                                               \
    F(offsetLag, OffsetLag, std::optional<qint64>)                                                                     \
    F(broker, Broker, std::optional<qint32>)
    ORVANTA_DTO(BrokerTopicPartitionLogdirDTO, BROKERTOPICPARTITIONLOGDIRDTO_FIELDS)
#undef BROKERTOPICPARTITIONLOGDIRDTO_FIELDS
};

} // namespace orvanta::pt::model
