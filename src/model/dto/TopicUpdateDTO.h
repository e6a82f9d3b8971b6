#pragma once

#include "model/support/ModelShapes.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <optional>

namespace orvanta::pt::model {

// New configuration settings for an existing topic: the values to set, and the
// names whose topic override goes, so that the broker's default applies again.
// Made by its builder; only the builder has a text form.
class TopicUpdateDTO
{
#define TOPICUPDATEDTO_FIELDS(F)                                                                                       \
    F(configs, Configs, std::optional<QMap<QString, QString>>)                                                         \
    F(resetConfigs, ResetConfigs, std::optional<QList<QString>>)
    ORVANTA_BUILT_PLAIN(TopicUpdateDTO, "TopicUpdateDTO", TOPICUPDATEDTO_FIELDS)
#undef TOPICUPDATEDTO_FIELDS
};

} // namespace orvanta::pt::model
