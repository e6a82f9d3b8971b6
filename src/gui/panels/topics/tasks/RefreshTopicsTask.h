#pragma once

#include "logic/injector/CoreServices.h"
#include "model/cluster/ClusterContext.h"

class QWidget;

namespace orvanta::logic::injector {
class CoreServices;
}

namespace orvanta::gui::panels::topics::tasks {

// Reloads a cluster's topic list into the state store in the background,
// under the main window's busy mask; reports the outcome itself.
class RefreshTopicsTask
{
public:
    RefreshTopicsTask(const logic::injector::CoreServices& core, model::cluster::ClusterContext context,
        QWidget* fallbackMaskNode = nullptr);

    // Starts one refresh and returns at once.
    void go();

private:
    logic::injector::CoreServices m_core;
    model::cluster::ClusterContext m_context;
    QWidget* m_fallbackMaskNode;
};

} // namespace orvanta::gui::panels::topics::tasks
