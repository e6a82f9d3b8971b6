#pragma once

#include <QtCore/QString>
#include <optional>

namespace orvanta::preferences {

// The side-pane components whose visibility and order the preferences keep.
// The constant names are what is stored; texts and icons belong to the
// side pane of the main window.
enum class SidePaneType { KAFKA_CLUSTERS, HEALTH };

inline QString sidePaneTypeName(SidePaneType type)
{
    return type == SidePaneType::KAFKA_CLUSTERS ? QStringLiteral("KAFKA_CLUSTERS") : QStringLiteral("HEALTH");
}

// The constant of the exact (case-sensitive) name.
inline std::optional<SidePaneType> sidePaneTypeFromName(const QString& name)
{
    if (name == QStringLiteral("KAFKA_CLUSTERS"))
        return SidePaneType::KAFKA_CLUSTERS;
    if (name == QStringLiteral("HEALTH"))
        return SidePaneType::HEALTH;
    return std::nullopt;
}

} // namespace orvanta::preferences
