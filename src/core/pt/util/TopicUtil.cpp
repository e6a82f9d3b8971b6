/*
 * Finds a topic setting by name with a linear scan and returns a copy, so changing the result
 * leaves the list as it was.
 */
#include "pt/util/TopicUtil.h"

namespace orvanta::pt::util {

std::optional<model::InternalTopicConfig> TopicUtil::getTopicConfigItem(
    const QList<model::InternalTopicConfig>& configs, const std::optional<QString>& name)
{
    if (!name)
        return std::nullopt;
    for (const model::InternalTopicConfig& config : configs) {
        if (config.getName().compare(*name, Qt::CaseInsensitive) == 0)
            return config;
    }
    return std::nullopt;
}

} // namespace orvanta::pt::util
