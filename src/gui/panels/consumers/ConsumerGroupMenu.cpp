/*
 * Builds the context menu for one consumer group, with an entry to reset its offsets and one to
 * delete it, both bound to the group id given at creation.
 */
#include "gui/panels/consumers/ConsumerGroupMenu.h"

#include "gui/action/ActionFactory.h"
#include "gui/action/StandardActions.h"
#include "gui/keyboard/WindowKeyBindings.h"
#include "gui/panels/consumers/actions/ConsumerOffsetResetAction.h"
#include "gui/panels/consumers/actions/ConsumerRemoveAction.h"
#include "widgets/util/NodeUtils.h"

#include <QtWidgets/QMenu>

namespace orvanta::gui::panels::consumers {

using action::StandardActions;

QMenu* ConsumerGroupMenu::create(const Services& services, const model::cluster::ClusterContext& cluster,
    async::TaskRunner& runner, QObject* context, const QString& groupId, QWidget* parent)
{
    // The menu is a child of the parent widget, so it is deleted with that widget at the latest.
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("consumerContextMenu"));
    widgets::util::NodeUtils::addStyleClass(menu, QStringLiteral("context-menu"));
    action::ActionFactory factory(keyboard::WindowKeyBindings::of(parent));
    QAction* reset
        = factory.createMenuItem(QStringLiteral("consumerTweakOffsetBtn"), StandardActions::CONSUMER_OFFSET_RESET,
            new actions::ConsumerOffsetResetAction(services, cluster, groupId, menu), menu);
    QAction* remove = factory.createMenuItem(QStringLiteral("consumerDeleteBtn"), StandardActions::CONSUMER_DELETE,
        new actions::ConsumerRemoveAction(services, cluster, runner, context, groupId, menu), menu);
    menu->addAction(reset);
    menu->addSeparator();
    menu->addAction(remove);
    // Runs after all entries are added, since a later one would keep any icon it came with. The
    // separator is in this list too and is unaffected.
    for (QAction* item : menu->actions())
        item->setIcon(QIcon());
    return menu;
}

} // namespace orvanta::gui::panels::consumers
