/*
 * Pairs a broker id with the size and number of its log segments, all optional.
 */
#pragma once

#include "model/support/ModelShapes.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <optional>

namespace orvanta::pt::model {

// The disk usage of one broker.
class BrokerDiskUsageDTO
{
// The size is 64 bits wide because a total above 2147483647 would not fit in qint32; the count has
// only 32 bits, so a larger count must not be narrowed into it.
#define BROKERDISKUSAGEDTO_FIELDS(F)                                                                                   \
    F(brokerId, BrokerId, std::optional<qint32>)                                                                       \
    F(segmentSize, SegmentSize, std::optional<qint64>)                                                                 \
    F(segmentCount, SegmentCount, std::optional<qint32>)
    ORVANTA_DTO(BrokerDiskUsageDTO, BROKERDISKUSAGEDTO_FIELDS)
#undef BROKERDISKUSAGEDTO_FIELDS
};

} // namespace orvanta::pt::model
