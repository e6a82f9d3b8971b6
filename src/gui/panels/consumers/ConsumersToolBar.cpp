/*
 * Builds the consumer groups tool bar: two icon buttons, offset reset and delete, with a separator
 * between them. Each button gets its own action object, which carries the services and the
 * cluster, so the bar itself keeps no state and handles no clicks.
 */
#include "gui/panels/consumers/ConsumersToolBar.h"

#include "gui/action/ActionFactory.h"
#include "gui/action/StandardActions.h"
#include "gui/panels/consumers/actions/ConsumerOffsetResetAction.h"
#include "gui/panels/consumers/actions/ConsumerRemoveAction.h"
#include "widgets/util/NodeUtils.h"

#include <QtWidgets/QToolButton>

namespace orvanta::gui::panels::consumers {

using action::StandardActions;

ConsumersToolBar::ConsumersToolBar(const Services& services, const model::cluster::ClusterContext& cluster,
    async::TaskRunner& runner, QObject* context, const keyboard::KeyBindingRepository& keys, QWidget* parent)
    : QToolBar(parent)
{
    setObjectName(QStringLiteral("consumersToolBar"));
    widgets::util::NodeUtils::addStyleClass(this, QStringLiteral("mainToolbar"));
    widgets::util::NodeUtils::addStyleClass(this, QStringLiteral("tab-content-toolbar"));
    // Together with the next call this pins the bar in place: it can be neither dragged nor
    // detached into a window.
    setMovable(false);
    setFloatable(false);
    // Needed just while the buttons are made, so it can be a local.
    action::ActionFactory factory(keys);
    // nullopt means that no fixed group is given, which leaves the action to work on the cluster's
    // selected group.
    addWidget(factory.createIconButton(QStringLiteral("consumerTweakOffsetBtn"), StandardActions::CONSUMER_OFFSET_RESET,
        new actions::ConsumerOffsetResetAction(services, cluster, std::nullopt, this), this));
    addSeparator();
    // Unlike the offset reset, the delete is also given the task runner and the context object
    // that guards its outcome. The runner is passed by reference and must stay alive as long as
    // the action uses it.
    addWidget(factory.createIconButton(QStringLiteral("consumerDeleteBtn"), StandardActions::CONSUMER_DELETE,
        new actions::ConsumerRemoveAction(services, cluster, runner, context, std::nullopt, this), this));
}

} // namespace orvanta::gui::panels::consumers
