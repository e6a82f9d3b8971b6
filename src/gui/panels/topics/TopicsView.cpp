/*
 * Shows the detail tabs of whichever topic the state store has selected for the cluster. A change
 * of selection updates the title, then looks up four views in a cache keyed by cluster, topic and
 * tab, makes those that are absent and moves them into the fixed tab holders. News of a deleted or
 * re-created topic empties its cache entries, and if that topic is still selected its tabs are
 * built anew.
 */
#include "gui/panels/topics/TopicsView.h"

#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "gui/panels/PanelRegistry.h"
#include "gui/panels/topics/TopicsListView.h"
#include "gui/panels/topics/TopicsPanel.h"
#include "gui/panels/topics/TopicsToolBar.h"
#include "gui/panels/topics/overview/TopicOverviewTabView.h"
#include "gui/panels/topics/settings/TopicSettingsTableOptions.h"
#include "gui/panels/topics/tasks/TopicViewEvents.h"
#include "gui/util/UiBindings.h"
#include "logic/state/OrvantaStateManager.h"
#include "ui_Topics.h"
#include "widgets/controls/table/KeyValueTableView.h"
#include "widgets/util/NodeUtils.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::panels::topics {

using common::localization::Localization;
using pt::model::InternalTopic;

namespace {

// The order is shared with m_tabs: selectionChanged matches view and holder by index, so 2 is
// Consumers in both. Change the two together.
const QStringList kTabIds { QStringLiteral("overview"), QStringLiteral("messages"), QStringLiteral("consumers"),
    QStringLiteral("settings") };

QWidget* pendingTab(const QString& text)
{
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("pendingTab"));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// For cluster id "c1" and topic "orders" the overview key is "c1ordersoverview". Both
// selectionChanged and evict build their keys here, so an evicted topic is found under the key it
// was stored with.
QString TopicsView::cacheKey(const model::cluster::ClusterContext& context, const QString& topic, const QString& tabId)
{
    return context.getId() + topic + tabId;
}

TopicsView::TopicsView(const Services& services, model::cluster::ClusterContext context, TopicEvents events,
    const panels::PanelRegistry* panels, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_events(std::move(events))
    , m_context(std::move(context))
    , m_panels(panels)
    , m_ui(std::make_unique<Ui::Topics>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("topicsView"));
    m_tabs = { m_ui->overviewTabHolder, m_ui->messagesTabHolder, m_ui->consumersTabHolder, m_ui->settingsTabHolder };
    QSplitter* split = m_ui->mainPanelAndTopicsListSplit;
    m_list = new TopicsListView(m_services, m_context, m_events, m_panels, split);
    split->addWidget(m_list);
    // Extra width goes to the details; the list keeps its width when the window grows.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
    split->setCollapsible(0, false);
    split->setSizes({ 800, 200 });

    auto& selected = *m_services.getStateManager()->getSelectedTopic(m_context);
    // For a topic "orders" the subtitle reads " / orders". With no topic it is empty and the tab
    // pane is disabled, though the last topic's views stay in it.
    auto showSelection = [this](const std::optional<InternalTopic>& topic) {
        m_ui->paneSubTitle->setText(topic ? QStringLiteral(" / ") + topic->getName() : QString());
        m_ui->topicDetailsTabPane->setEnabled(topic.has_value());
    };
    showSelection(selected.get());
    util::UiBindings::onChange(selected, this, [this, showSelection](const std::optional<InternalTopic>& topic) {
        showSelection(topic);
        selectionChanged(topic);
    });
    // onChange above is for later changes; a topic that was already selected gets its tabs here.
    if (selected.get()) {
        selectionChanged(selected.get());
    }
    // The events are shared by the views of a registration, which may belong to other clusters, so
    // a topic of the same name elsewhere must not empty this cache.
    m_events->listen(this, [this](const QString& clusterId, const QString& topic) {
        if (clusterId == m_context.getId()) {
            evict(topic);
        }
    });

    m_toolBar = new TopicsToolBar(m_services, m_context, m_events, m_panels, m_ui->headerHbox);
    m_ui->headerLayout->addWidget(m_toolBar);
}

TopicsView::~TopicsView() = default;

QLabel* TopicsView::paneSubTitle() const
{
    return m_ui->paneSubTitle;
}

QTabWidget* TopicsView::topicDetailsTabPane() const
{
    return m_ui->topicDetailsTabPane;
}

QSplitter* TopicsView::split() const
{
    return m_ui->mainPanelAndTopicsListSplit;
}

void TopicsView::selectionChanged(const std::optional<InternalTopic>& topic)
{
    if (!topic) {
        common::logging::logger("TopicsView")->info("No selected topic found in listener");
        return;
    }
    QList<QWidget*> views;
    for (const QString& tabId : kTabIds) {
        const QString key = cacheKey(m_context, topic->getName(), tabId);
        // The cache holds QPointers: a view destroyed elsewhere reads as null here and is made
        // again, just like one never made.
        QWidget* view = m_viewCache.value(key);
        if (!view) {
            view = createView(tabId, *topic);
            m_viewCache.insert(key, view);
        }
        views << view;
    }
    // Messages is placed before Overview; the numbers are indexes into both views and m_tabs.
    for (int position : { 1, 0, 2, 3 }) {
        QWidget* holder = m_tabs.at(position);
        // The cast is unchecked, so each holder in the form must have a QVBoxLayout.
        auto* layout = static_cast<QVBoxLayout*>(holder->layout());
        // takeAt hands over the layout item but not its widget. Deleting the item therefore leaves
        // the old view alive, hidden and still in the cache for the next time its topic is
        // selected.
        while (QLayoutItem* item = layout->takeAt(0)) {
            if (QWidget* old = item->widget()) {
                old->hide();
            }
            delete item;
        }
        views.at(position)->setParent(holder);
        layout->addWidget(views.at(position));
        // Needed because the view may have been hidden by an earlier switch, and setParent hides a
        // widget as well.
        views.at(position)->show();
    }
}

// Makes one tab's view; any id other than the first three yields the settings table. Views from
// the registry and the placeholder labels get no parent here, but selectionChanged puts every view
// under its holder.
QWidget* TopicsView::createView(const QString& tabId, const InternalTopic& topic)
{
    if (tabId == QStringLiteral("overview")) {
        return new overview::TopicOverviewTabView(m_services, m_context, topic, this);
    }
    if (tabId == QStringLiteral("messages")) {
        QWidget* view = m_panels
            ? m_panels->createTopicView(panels::PanelRegistry::TopicView::Messages, m_context, topic)
            : nullptr;
        // The label stands in both when there is no registry and when the registry returns null,
        // so the cache never receives a null view from here.
        return view ? view : pendingTab(Localization::lang(QStringLiteral("Messages are not available.")));
    }
    if (tabId == QStringLiteral("consumers")) {
        QWidget* view = m_panels
            ? m_panels->createTopicView(panels::PanelRegistry::TopicView::Consumers, m_context, topic)
            : nullptr;
        return view ? view : pendingTab(Localization::lang(QStringLiteral("Consumers are not available.")));
    }
    settings::TopicSettingsTableOptions options(m_context, topic, m_services, this);
    auto* view = new widgets::controls::table::KeyValueTableView(
        *m_services.getClipBoardManager(), options.getKeyValueTableOptions(), this);
    view->setObjectName(QStringLiteral("topicSettingsTable"));
    return view;
}

void TopicsView::evict(const QString& topic)
{
    const auto selected = m_services.getStateManager()->getSelectedTopic(m_context)->get();
    const bool shown = selected && selected->getName() == topic;
    for (const QString& tabId : kTabIds) {
        // take removes the entry at once, so the rebuild below cannot pick up the old view.
        // deleteLater keeps the widget valid until the event loop runs again, while
        // selectionChanged still takes it out of its layout.
        if (QPointer<QWidget> view = m_viewCache.take(cacheKey(m_context, topic, tabId))) {
            view->hide();
            view->deleteLater();
        }
    }
    if (shown) {
        selectionChanged(selected);
    }
}

} // namespace orvanta::gui::panels::topics
