#pragma once

#include "gui/action/StandardActions.h"
#include "gui/keyboard/WindowKeyBindings.h"

#include <functional>

class QWidget;

namespace orvanta::common::service {
class VeDialogService;
}
namespace orvanta::logic::injector {
class CoreServices;
}

namespace orvanta::gui::action {
class SimpleCommand;
}

namespace orvanta::gui::navigator {

// Hooks the cluster navigator and the cluster commands into the main window.
// The navigator's registration: with its header, the one file of the
// navigator that names the core services; what it makes gets the
// NavigatorServices taken from them.
class ClusterCommands
{
public:
    // The bundle with the given dialog service where it has none.
    static logic::injector::CoreServices withDialogService(
        const logic::injector::CoreServices& core, common::service::VeDialogService& dialogs);
    // The side pane's KAFKA_CLUSTERS panel: a new cluster navigator, its
    // menus built with the given key bindings.
    static std::function<QWidget*()> navigatorFactory(
        const logic::injector::CoreServices& core, keyboard::SharedKeyBindings keys);
    // The command behind New, Edit, Delete, Connect and Disconnect (tool bar
    // and menu), owned by the caller; null for any other action.
    static action::SimpleCommand* command(action::StandardActions::Id id, const logic::injector::CoreServices& core);
};

} // namespace orvanta::gui::navigator
