#pragma once

#include "model/dto/InternalTopicConfig.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace orvanta::pt::util {

class TopicUtil
{
public:
    // The first entry whose name equals the given one ignoring case; nothing
    // for no match or no name.
    static std::optional<model::InternalTopicConfig> getTopicConfigItem(
        const QList<model::InternalTopicConfig>& configs, const std::optional<QString>& name);
};

} // namespace orvanta::pt::util
