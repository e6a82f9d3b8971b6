#include "gui/navigator/ClusterCommands.h"

#include "gui/connection/ConnectDisconnectClusterAction.h"
#include "gui/navigator/ClusterGroupTreeView.h"
#include "gui/navigator/actions/DeleteClusterConfigAction.h"
#include "gui/navigator/actions/SaveClusterConfigAction.h"
#include "logic/injector/CoreServices.h"

namespace orvanta::gui::navigator {

logic::injector::CoreServices ClusterCommands::withDialogService(
    const logic::injector::CoreServices& core, common::service::VeDialogService& dialogs)
{
    auto builder = logic::injector::CoreServices::builder();
#define ORVANTA_CS_COPY(Type, name, Cap) builder.name(core.get##Cap());
    ORVANTA_CORE_SERVICES_FIELDS(ORVANTA_CS_COPY)
#undef ORVANTA_CS_COPY
    if (!core.getDialogService()) {
        builder.dialogService(&dialogs);
    }
    return builder.build();
}

std::function<QWidget*()> ClusterCommands::navigatorFactory(
    const logic::injector::CoreServices& core, keyboard::SharedKeyBindings keys)
{
    return [services = NavigatorServices::from(core), keys]() -> QWidget* {
        return new ClusterGroupTreeView(services, keys);
    };
}

action::SimpleCommand* ClusterCommands::command(
    action::StandardActions::Id id, const logic::injector::CoreServices& core)
{
    const auto services = NavigatorServices::from(core);
    switch (id) {
    case action::StandardActions::NEW_KAFKA_CLUSTER:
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
