#pragma once

#include "preferences/SidePaneType.h"

#include <QtWidgets/QWidget>
#include <functional>

namespace orvanta::gui::shell::sidepane {

// Makes the content of each side panel: the health log for HEALTH, the
// cluster navigator for KAFKA_CLUSTERS (made by the factory the main window
// hands over; an empty tree stands in without one).
class SidePaneContentFactory
{
public:
    using NavigatorFactory = std::function<QWidget*()>;

    SidePaneContentFactory() = default;
    explicit SidePaneContentFactory(NavigatorFactory navigator)
        : m_navigator(std::move(navigator))
    { }

    QWidget* create(preferences::SidePaneType type) const;

private:
    NavigatorFactory m_navigator;
};

} // namespace orvanta::gui::shell::sidepane
