#pragma once

#include "model/support/ModelShapes.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <optional>

namespace orvanta::pt::model {

// The requested total number of partitions of a topic. Made by its builder; only the builder has a text form.
class PartitionsIncreaseDTO
{
#define PARTITIONSINCREASEDTO_FIELDS(F) F(totalPartitionsCount, TotalPartitionsCount, std::optional<qint32>)
    ORVANTA_BUILT_PLAIN(PartitionsIncreaseDTO, "PartitionsIncreaseDTO", PARTITIONSINCREASEDTO_FIELDS)
#undef PARTITIONSINCREASEDTO_FIELDS
};

} // namespace orvanta::pt::model
