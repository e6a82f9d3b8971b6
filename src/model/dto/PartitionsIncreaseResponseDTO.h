#pragma once

#include "model/support/ModelShapes.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <optional>

namespace orvanta::pt::model {

// The number of partitions a topic has after the change. Made by its builder; only the builder has a text form.
class PartitionsIncreaseResponseDTO
{
#define PARTITIONSINCREASERESPONSEDTO_FIELDS(F)                                                                        \
    F(totalPartitionsCount, TotalPartitionsCount, std::optional<qint32>)                                               \
    F(topicName, TopicName, std::optional<QString>)
    ORVANTA_BUILT_PLAIN(
        PartitionsIncreaseResponseDTO, "PartitionsIncreaseResponseDTO", PARTITIONSINCREASERESPONSEDTO_FIELDS)
#undef PARTITIONSINCREASERESPONSEDTO_FIELDS
};

} // namespace orvanta::pt::model
