/*
 * Connects the side pane, the cluster tabs and the tool bar to the cluster views and commands,
 * which all work from a CoreServices bundle. The factories and commands are given that bundle when
 * they are set up, so a dialog service has to be filled in with withDialogService() beforehand if
 * they are to have it.
 */
#include "gui/cluster/ClusterCommands.h"

#include "gui/ClusterTab.h"
#include "gui/MainToolBar.h"
#include "gui/cluster/overview/OverviewView.h"
#include "gui/cluster/ClusterGroupTreeView.h"
#include "gui/cluster/actions/ConnectDisconnectClusterAction.h"
#include "gui/cluster/actions/DeleteClusterConfigAction.h"
#include "gui/cluster/actions/SaveClusterConfigAction.h"
#include "gui/sidepane/SidePaneContentFactory.h"

#include <QtGui/QAction>

namespace orvanta::gui::cluster {

namespace {

// The command becomes a child of the action, so Qt deletes it together with the tool bar entry it
// serves.
void bind(QAction* action, action::SimpleCommand* command)
{
    if (!action) {
        return;
    }
    command->setParent(action);
    // The signal reports later changes only, so the present state is copied once by hand.
    action->setEnabled(command->isExecutable());
    QObject::connect(command, &action::SimpleCommand::executableChanged, action, &QAction::setEnabled);
    QObject::connect(action, &QAction::triggered, command, [command] { command->execute(); });
}

} // namespace

logic::injector::CoreServices ClusterCommands::withDialogService(
    const logic::injector::CoreServices& core, common::service::VeDialogService& dialogs)
{
    auto builder = logic::injector::CoreServices::builder();
// Expands to one builder call per entry of the field list: an entry with name x and Cap X becomes
// builder.x(core.getX());
#define ORVANTA_CS_COPY(Type, name, Cap) builder.name(core.get##Cap());
    ORVANTA_CORE_SERVICES_FIELDS(ORVANTA_CS_COPY)
#undef ORVANTA_CS_COPY
    if (!core.getDialogService()) {
        // Set after the copy, so that it replaces the null just copied. The bundle gets a pointer,
        // so dialogs must outlive it.
        builder.dialogService(&dialogs);
    }
    return builder.build();
}

void ClusterCommands::installNavigator(const logic::injector::CoreServices& core)
{
    // The bundle is captured by value because the factory runs later, when the caller's reference
    // may be gone.
    sidepane::SidePaneContentFactory::setClusterNavigatorFactory(
        [core]() -> QWidget* { return new ClusterGroupTreeView(core); });
    ClusterTab::setPanelFactory(model::cluster::ClusterGroupHierarchyType::OVERVIEW,
        [core](const model::cluster::ClusterContext& cluster) -> QWidget* {
            return new overview::OverviewView(cluster, core);
        });
}

void ClusterCommands::bindToolBar(MainToolBar& toolBar, const logic::injector::CoreServices& core)
{
    bind(toolBar.newConnectionAction(), new actions::SaveClusterConfigAction(core, false));
    bind(toolBar.editConnectionAction(), new actions::SaveClusterConfigAction(core, true));
    bind(toolBar.deleteConnectionAction(), new actions::DeleteClusterConfigAction(core));
    bind(toolBar.connectAction(), new actions::ConnectDisconnectClusterAction(core, true));
    bind(toolBar.disconnectAction(), new actions::ConnectDisconnectClusterAction(core, false));
}

} // namespace orvanta::gui::cluster
