/*
 * Builds a broker transfer class from a single field list, with no code written by hand. Every
 * field is optional, so a reader must check for presence before using a value.
 */
#pragma once

#include "model/support/Decimal.h"
#include "model/support/ModelShapes.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <optional>

namespace orvanta::pt::model {

// A broker as a transfer object; only id, host and port are ever filled.
class BrokerDTO
{
// Each row is field name, capitalised name and type, and a new field needs only a new row. An
// absent number means not known and differs from 0: a broker that leads no partitions would hold 0
// in partitionsLeader, not an empty optional. Rates and skews use Decimal rather than a binary
// floating-point type.
#define BROKERDTO_FIELDS(F)                                                                                            \
    F(id, Id, std::optional<qint32>)                                                                                   \
    F(host, Host, std::optional<QString>)                                                                              \
    F(port, Port, std::optional<qint32>)                                                                               \
    F(bytesInPerSec, BytesInPerSec, std::optional<orvanta::model::support::Decimal>)                                   \
    F(bytesOutPerSec, BytesOutPerSec, std::optional<orvanta::model::support::Decimal>)                                 \
    F(partitionsLeader, PartitionsLeader, std::optional<qint32>)                                                       \
    F(partitions, Partitions, std::optional<qint32>)                                                                   \
    F(inSyncPartitions, InSyncPartitions, std::optional<qint32>)                                                       \
    F(partitionsSkew, PartitionsSkew, std::optional<orvanta::model::support::Decimal>)                                 \
    F(leadersSkew, LeadersSkew, std::optional<orvanta::model::support::Decimal>)
    // The list must be defined before this line, and is undefined after it to keep the name out of
    // including files.
    ORVANTA_DTO(BrokerDTO, BROKERDTO_FIELDS)
#undef BROKERDTO_FIELDS
};

} // namespace orvanta::pt::model
