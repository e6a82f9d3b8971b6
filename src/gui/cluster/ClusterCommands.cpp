#include "gui/cluster/ClusterCommands.h"

#include "gui/MainToolBar.h"
#include "gui/cluster/ClusterGroupTreeView.h"
#include "gui/cluster/actions/ConnectDisconnectClusterAction.h"
#include "gui/cluster/actions/DeleteClusterConfigAction.h"
#include "gui/cluster/actions/SaveClusterConfigAction.h"
#include "gui/sidepane/SidePaneContentFactory.h"

#include <QtGui/QAction>

namespace orvanta::gui::cluster {

namespace {

void bind(QAction* action, action::SimpleCommand* command)
{
    if (!action) {
        return;
    }
    command->setParent(action);
    action->setEnabled(command->isExecutable());
    QObject::connect(command, &action::SimpleCommand::executableChanged, action, &QAction::setEnabled);
    QObject::connect(action, &QAction::triggered, command, [command] { command->execute(); });
}

} // namespace

void ClusterCommands::installNavigator(const logic::injector::CoreServices& core)
{
    sidepane::SidePaneContentFactory::setClusterNavigatorFactory(
        [core]() -> QWidget* { return new ClusterGroupTreeView(core); });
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
