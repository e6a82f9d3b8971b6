#pragma once

#include "gui/panels/topics/TopicsPanel.h"
#include "model/cluster/ClusterContext.h"

class QWidget;

namespace orvanta::gui::panels::topics::tasks {

// Reloads a cluster's topic list into the state store in the background,
// under the main window's busy mask; reports the outcome itself.
class RefreshTopicsTask
{
public:
    RefreshTopicsTask(
        const Services& services, model::cluster::ClusterContext context, QWidget* fallbackMaskNode = nullptr);

    // Starts one refresh and returns at once.
    void go();

private:
    Services m_services;
    model::cluster::ClusterContext m_context;
    QWidget* m_fallbackMaskNode;
};

} // namespace orvanta::gui::panels::topics::tasks
