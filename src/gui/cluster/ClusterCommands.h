#pragma once

#include "logic/injector/CoreServices.h"

class QAction;

namespace orvanta::gui {
class MainToolBar;
}

namespace orvanta::gui::cluster {

// Hooks the cluster navigator and the cluster commands into the main window.
class ClusterCommands
{
public:
    // The bundle with the given dialog service where it has none.
    static logic::injector::CoreServices withDialogService(
        const logic::injector::CoreServices& core, common::service::VeDialogService& dialogs);
    // Makes the side pane's KAFKA_CLUSTERS panel the cluster navigator.
    static void installNavigator(const logic::injector::CoreServices& core);
    // New, Edit, Delete, Connect and Disconnect of the tool bar run the
    // cluster commands and are enabled while they are executable.
    static void bindToolBar(MainToolBar& toolBar, const logic::injector::CoreServices& core);
};

} // namespace orvanta::gui::cluster
