#include "gui/panels/topics/TopicsView.h"

#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "gui/panels/PanelRegistry.h"
#include "gui/panels/topics/TopicsListView.h"
#include "gui/panels/topics/TopicsToolBar.h"
#include "gui/panels/topics/overview/TopicOverviewTabView.h"
#include "gui/panels/topics/settings/TopicSettingsTableOptions.h"
#include "gui/panels/topics/tasks/TopicViewEvents.h"
#include "gui/util/UiBindings.h"
#include "logic/injector/CoreServices.h"
#include "logic/state/OrvantaStateManager.h"
#include "widgets/controls/table/KeyValueTableView.h"
#include "widgets/util/NodeUtils.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::panels::topics {

using common::localization::Localization;
using pt::model::InternalTopic;

namespace {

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

QString TopicsView::cacheKey(const model::cluster::ClusterContext& context, const QString& topic, const QString& tabId)
{
    return context.getId() + topic + tabId;
}

TopicsView::TopicsView(const logic::injector::CoreServices& core, model::cluster::ClusterContext context,
    const panels::PanelRegistry* panels, QWidget* parent)
    : QWidget(parent)
    , m_core(core)
    , m_context(std::move(context))
    , m_panels(panels)
{
    setObjectName(QStringLiteral("topicsView"));
    widgets::util::NodeUtils::addStyleClass(this, QStringLiteral("main-panel"));
    m_list = new TopicsListView(m_core, m_context, m_panels);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("headerHbox"));
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(10, 0, 0, 0);
    auto* title = new QLabel(Localization::lang(QStringLiteral("Topics")), header);
    title->setObjectName(QStringLiteral("paneTitle"));
    widgets::util::NodeUtils::addStyleClass(title, QStringLiteral("main-panel-header"));
    m_paneSubTitle = new QLabel(header);
    m_paneSubTitle->setObjectName(QStringLiteral("paneSubTitle"));
    widgets::util::NodeUtils::addStyleClass(m_paneSubTitle, QStringLiteral("main-panel-subheader"));
    headerLayout->addWidget(title);
    headerLayout->addWidget(m_paneSubTitle);
    headerLayout->addStretch(1);
    root->addWidget(header);

    m_split = new QSplitter(Qt::Horizontal, this);
    m_split->setObjectName(QStringLiteral("mainPanelAndTopicsListSplit"));
    m_tabPane = new QTabWidget(m_split);
    m_tabPane->setObjectName(QStringLiteral("topicDetailsTabPane"));
    m_tabPane->setTabsClosable(false);
    for (const char* text : { "Overview", "Messages", "Consumers", "Settings" }) {
        auto* holder = new QWidget(m_tabPane);
        auto* holderLayout = new QVBoxLayout(holder);
        holderLayout->setContentsMargins(0, 0, 0, 0);
        m_tabPane->addTab(holder, QString::fromLatin1(text));
        m_tabs << holder;
    }
    m_tabPane->setCurrentIndex(1);
    m_split->addWidget(m_tabPane);
    m_split->addWidget(m_list);
    m_split->setStretchFactor(0, 1);
    m_split->setStretchFactor(1, 0);
    m_split->setCollapsible(0, false);
    m_split->setSizes({ 800, 200 });
    root->addWidget(m_split, 1);

    auto& selected = *m_core.getStateManager()->getSelectedTopic(m_context);
    auto showSelection = [this](const std::optional<InternalTopic>& topic) {
        m_paneSubTitle->setText(topic ? QStringLiteral(" / ") + topic->getName() : QString());
        m_tabPane->setEnabled(topic.has_value());
    };
    showSelection(selected.get());
    util::UiBindings::onChange(selected, this, [this, showSelection](const std::optional<InternalTopic>& topic) {
        showSelection(topic);
        selectionChanged(topic);
    });
    if (selected.get()) {
        selectionChanged(selected.get());
    }
    tasks::TopicViewEvents::instance().listen(this, [this](const QString& clusterId, const QString& topic) {
        if (clusterId == m_context.getId()) {
            evict(topic);
        }
    });

    m_toolBar = new TopicsToolBar(m_core, m_context, m_panels, header);
    headerLayout->addWidget(m_toolBar);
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
        QWidget* view = m_viewCache.value(key);
        if (!view) {
            view = createView(tabId, *topic);
            m_viewCache.insert(key, view);
        }
        views << view;
    }
    for (int position : { 1, 0, 2, 3 }) {
        QWidget* holder = m_tabs.at(position);
        auto* layout = static_cast<QVBoxLayout*>(holder->layout());
        while (QLayoutItem* item = layout->takeAt(0)) {
            if (QWidget* old = item->widget()) {
                old->hide();
            }
            delete item;
        }
        views.at(position)->setParent(holder);
        layout->addWidget(views.at(position));
        views.at(position)->show();
    }
}

QWidget* TopicsView::createView(const QString& tabId, const InternalTopic& topic)
{
    if (tabId == QStringLiteral("overview")) {
        return new overview::TopicOverviewTabView(m_core, m_context, topic, this);
    }
    if (tabId == QStringLiteral("messages")) {
        QWidget* view = m_panels
            ? m_panels->createTopicView(panels::PanelRegistry::TopicView::Messages, m_context, topic)
            : nullptr;
        return view ? view : pendingTab(Localization::lang(QStringLiteral("Messages are not available.")));
    }
    if (tabId == QStringLiteral("consumers")) {
        QWidget* view = m_panels
            ? m_panels->createTopicView(panels::PanelRegistry::TopicView::Consumers, m_context, topic)
            : nullptr;
        return view ? view : pendingTab(Localization::lang(QStringLiteral("Consumers are not available.")));
    }
    settings::TopicSettingsTableOptions options(m_context, topic, m_core, this);
    auto* view = new widgets::controls::table::KeyValueTableView(
        *m_core.getClipBoardManager(), options.getKeyValueTableOptions(), this);
    view->setObjectName(QStringLiteral("topicSettingsTable"));
    return view;
}

void TopicsView::evict(const QString& topic)
{
    const auto selected = m_core.getStateManager()->getSelectedTopic(m_context)->get();
    const bool shown = selected && selected->getName() == topic;
    for (const QString& tabId : kTabIds) {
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
