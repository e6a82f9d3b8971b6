#pragma once

#include "kafka/protocol/KafkaTypes.h"

#include <QtCore/QSet>

namespace orvanta::kafka::protocol {

// Decodes a broker's authorized-operations bit field (bit N set for the
// operation with code N); the "not provided" value INT32_MIN gives no set.
QSet<AclOperation> aclOperationsFromBits(qint32 bits);

} // namespace orvanta::kafka::protocol
