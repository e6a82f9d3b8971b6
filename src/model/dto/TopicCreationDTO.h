#pragma once

#include "model/support/ModelShapes.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <optional>

namespace orvanta::pt::model {

// A new topic with its name, partition count, replication factor and settings. Made by its builder; only the builder
// has a text form.
class TopicCreationDTO
{
#define TOPICCREATIONDTO_FIELDS(F)                                                                                     \
    F(name, Name, std::optional<QString>)                                                                              \
    F(partitions, Partitions, std::optional<qint32>)                                                                   \
    F(replicationFactor, ReplicationFactor, std::optional<qint32>)                                                     \
    F(configs, Configs, std::optional<QMap<QString, QString>>)
    ORVANTA_BUILT_PLAIN(TopicCreationDTO, "TopicCreationDTO", TOPICCREATIONDTO_FIELDS)
#undef TOPICCREATIONDTO_FIELDS
};

} // namespace orvanta::pt::model
