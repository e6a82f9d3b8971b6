#pragma once

#include "preferences/SidePaneType.h"

#include <QtCore/QString>

namespace orvanta::gui::shell::sidepane {

using preferences::SidePaneType;

// What the side pane shows of each of its panels.
struct SidePaneTypeInfo
{
    // "Kafka Clusters", "Health Log" (looked up).
    static QString getTitle(SidePaneType type);
    // The glyph name of the panel's icon.
    static QString getIcon(SidePaneType type);
    // The standard action that toggles the panel.
    static QString getToggleAction(SidePaneType type);
    // "kafkaClustersSidePaneComponent", "healthSidePaneComponent".
    static QString componentId(SidePaneType type);
    static QList<SidePaneType> all() { return { SidePaneType::KAFKA_CLUSTERS, SidePaneType::HEALTH }; }
};

} // namespace orvanta::gui::shell::sidepane
