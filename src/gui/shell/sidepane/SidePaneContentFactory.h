#pragma once

#include "preferences/SidePaneType.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace orvanta::gui::shell::sidepane {

// Makes the content of each side panel: the health log for HEALTH, the
// cluster navigator for KAFKA_CLUSTERS (registered by the navigator; an
// empty tree stands in until then).
class SidePaneContentFactory
{
public:
    using NavigatorFactory = std::function<QWidget*()>;

    static void setClusterNavigatorFactory(NavigatorFactory factory);
    QWidget* create(preferences::SidePaneType type) const;
};

} // namespace orvanta::gui::shell::sidepane
