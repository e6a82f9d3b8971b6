/*
 * Builds the topic command buttons of one cluster's header, all of them in the constructor. The
 * bar hands its commands the cluster but no topic, so it needs no update when the selection
 * changes. The commands are children of the bar and go with it.
 */
#include "gui/panels/topics/TopicsToolBar.h"

#include "gui/action/ActionFactory.h"
#include "gui/action/StandardActions.h"
#include "gui/keyboard/WindowKeyBindings.h"
#include "gui/panels/PanelRegistry.h"
#include "gui/panels/topics/actions/TopicClearAllMessagesAction.h"
#include "gui/panels/topics/actions/TopicCreateUpdateAction.h"
#include "gui/panels/topics/actions/TopicProduceMessageAction.h"
#include "gui/panels/topics/actions/TopicRecreateAction.h"
#include "gui/panels/topics/actions/TopicRemoveAction.h"
#include "widgets/util/NodeUtils.h"

#include <QtWidgets/QToolButton>

namespace orvanta::gui::panels::topics {

using action::StandardActions;

TopicsToolBar::TopicsToolBar(const Services& services, model::cluster::ClusterContext context, TopicEvents events,
    const panels::PanelRegistry* panels, QWidget* parent)
    : QToolBar(parent)
    , m_services(services)
    , m_events(std::move(events))
    , m_context(std::move(context))
    , m_panels(panels)
{
    setObjectName(QStringLiteral("topicsToolBar"));
    widgets::util::NodeUtils::addStyleClass(this, QStringLiteral("mainToolbar"));
    widgets::util::NodeUtils::addStyleClass(this, QStringLiteral("tab-content-toolbar"));
    setMovable(false);
    setFloatable(false);
    // Comes last because the commands are made from the members set above.
    createToolBar();
}

void TopicsToolBar::createToolBar()
{
    // Without a registry the buttons use the default key bindings.
    action::ActionFactory factory(m_panels ? *m_panels->keyBindings() : keyboard::WindowKeyBindings::defaults());
    addWidget(factory.createIconButton(QStringLiteral("topicProduceMsgBtn"), StandardActions::TOPIC_PRODUCE_MESSAGE,
        new actions::TopicProduceMessageAction(m_services, m_context, m_panels, this), this));
    addWidget(factory.createIconButton(QStringLiteral("topicClearMessagesBtn"), StandardActions::TOPIC_CLEAR_MESSAGES,
        new actions::TopicClearAllMessagesAction(m_services, m_context, this), this));
    addSeparator();
    // The flag picks the mode of the shared command class: true edits the selected topic, false
    // (the create button below) makes a new one.
    addWidget(factory.createIconButton(QStringLiteral("topicEditBtn"), StandardActions::TOPIC_EDIT_SETTINGS,
        new actions::TopicCreateUpdateAction(m_services, m_context, true, this), this));
    // Re-create and delete also get the shared topic events, which TopicsView listens to in order
    // to drop its cached tabs of that topic.
    addWidget(factory.createIconButton(QStringLiteral("topicRecreateBtn"), StandardActions::TOPIC_RECREATE,
        new actions::TopicRecreateAction(m_services, m_context, m_events, this), this));
    addWidget(factory.createIconButton(QStringLiteral("topicRemoveBtn"), StandardActions::TOPIC_DELETE,
        new actions::TopicRemoveAction(m_services, m_context, m_events, this), this));
    addSeparator();
    // createButton is given no object name, unlike createIconButton, so the name is set by hand.
    QToolButton* create = factory.createButton(
        StandardActions::TOPIC_CREATE, new actions::TopicCreateUpdateAction(m_services, m_context, false, this), this);
    create->setObjectName(QStringLiteral("topicCreateBtn"));
    addWidget(create);
}

} // namespace orvanta::gui::panels::topics
