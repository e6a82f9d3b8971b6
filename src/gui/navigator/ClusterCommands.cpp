/*
 * Connects the main window with the cluster navigator: it makes the navigator widget and the
 * commands behind the cluster actions. Both take a NavigatorServices from the core bundle and pass
 * that on. The bundle can first be completed with a dialog service.
 */
#include "gui/navigator/ClusterCommands.h"

#include "gui/connection/ConnectDisconnectClusterAction.h"
#include "gui/navigator/ClusterGroupTreeView.h"
#include "gui/navigator/actions/DeleteClusterConfigAction.h"
#include "gui/navigator/actions/SaveClusterConfigAction.h"
#include "gui/util/ViewMaker.h"
#include "logic/injector/CoreServices.h"

namespace orvanta::gui::navigator {

logic::injector::CoreServices ClusterCommands::withDialogService(
    const logic::injector::CoreServices& core, common::service::VeDialogService& dialogs)
{
    auto builder = core.toBuilder();
    // A dialog service already in the bundle wins; the given one only fills the gap. The core
    // passed in is left as it is, and the result is a new bundle.
    if (!core.getDialogService()) {
        builder.dialogService(&dialogs);
    }
    return builder.build();
}

std::function<QWidget*()> ClusterCommands::navigatorFactory(
    const logic::injector::CoreServices& core, keyboard::SharedKeyBindings keys)
{
    // Services and factory are taken now and kept in the function, so a later call does not go
    // back to the core bundle. Each call makes another view.
    return [services = NavigatorServices::from(core), factory = core.getObjectFactory(), keys]() -> QWidget* {
        return util::makeView<ClusterGroupTreeView>(factory, services, keys);
    };
}

action::SimpleCommand* ClusterCommands::command(
    action::StandardActions::Id id, const logic::injector::CoreServices& core)
{
    const auto services = NavigatorServices::from(core);
    switch (id) {
    case action::StandardActions::NEW_KAFKA_CLUSTER:
        // The flag tells the shared action apart: false adds a cluster, true edits one.
        return new actions::SaveClusterConfigAction(services, false);
    case action::StandardActions::EDIT_KAFKA_CLUSTER:
        return new actions::SaveClusterConfigAction(services, true);
    case action::StandardActions::DELETE_KAFKA_CLUSTER:
        return new actions::DeleteClusterConfigAction(services);
    case action::StandardActions::CLUSTER_CONNECT:
        return new connection::ConnectDisconnectClusterAction(services.connectionServices(), true);
    case action::StandardActions::CLUSTER_DISCONNECT:
        return new connection::ConnectDisconnectClusterAction(services.connectionServices(), false);
    default:
        return nullptr;
    }
}

} // namespace orvanta::gui::navigator
