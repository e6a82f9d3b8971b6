/*
 * Groups the partition replicas of one topic, forming the middle level between a log directory and
 * its replicas.
 */
#pragma once

#include "model/dto/BrokerTopicPartitionLogdirDTO.h"
#include "model/support/ModelShapes.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <optional>

namespace orvanta::pt::model {

// One topic of a log directory with its partition replicas.
class BrokerTopicLogdirsDTO
{
// An absent partition list is distinct from an empty one, so check for presence before iterating.
// The replicas are held by value.
#define BROKERTOPICLOGDIRSDTO_FIELDS(F)                                                                                \
    F(name, Name, std::optional<QString>)                                                                              \
    F(partitions, Partitions, std::optional<QList<BrokerTopicPartitionLogdirDTO>>)
    ORVANTA_DTO(BrokerTopicLogdirsDTO, BROKERTOPICLOGDIRSDTO_FIELDS)
#undef BROKERTOPICLOGDIRSDTO_FIELDS
};

} // namespace orvanta::pt::model
