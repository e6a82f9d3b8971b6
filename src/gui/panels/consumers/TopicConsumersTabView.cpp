#include "gui/panels/consumers/TopicConsumersTabView.h"

#include "common/localization/Localization.h"
#include "gui/async/ViewTask.h"
#include "gui/panels/consumers/ConsumerGroupMenu.h"
#include "gui/panels/consumers/ConsumerGroupTable.h"
#include "gui/panels/consumers/ConsumerOverviewTabView.h"
#include "gui/panels/consumers/ConsumerTables.h"
#include "gui/panels/consumers/ConsumerTopicsTabView.h"
#include "gui/panels/consumers/ConsumersTableColumnModel.h"
#include "gui/panels/consumers/ConsumersToolBar.h"
#include "gui/panels/consumers/TopicConsumersTabViewModel.h"
#include "gui/panels/consumers/TopicConsumersTableColumnModel.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/WorkspacePreferences.h"
#include "ui_TopicConsumersTab.h"
#include "widgets/controls/table/RowFilterProxyModel.h"
#include "widgets/util/NodeUtils.h"

#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>

namespace orvanta::gui::panels::consumers {

using common::localization::Localization;
using pt::model::InternalTopicConsumerGroup;
using widgets::controls::helpers::ObservedValue;
using widgets::controls::table::RowFilterProxyModel;
using widgets::util::NodeUtils;

TopicConsumersTabView::TopicConsumersTabView(logic::injector::CoreServices core, model::cluster::ClusterContext cluster,
    QString topic, keyboard::SharedKeyBindings keys, QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::TopicConsumersTabView>())
    , m_core(std::move(core))
    , m_cluster(std::move(cluster))
    , m_keys(std::move(keys))
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("topicConsumersTab"));
    m_runner = std::make_unique<async::TaskRunner>(m_core, async::Mask::MainWindow, this);
    m_viewModel = new TopicConsumersTabViewModel(m_core, m_cluster, std::move(topic), *m_runner, this);
    NodeUtils::addStyleClass(m_ui->searchHbox, QStringLiteral("filter-bar"));
    m_ui->splitPane->setStretchFactor(0, 8);
    m_ui->splitPane->setStretchFactor(1, 2);

    const auto selectionShown = [this] { m_ui->lowerTabPane->setEnabled(m_viewModel->hasSelection()); };
    connect(m_viewModel, &TopicConsumersTabViewModel::selectionChanged, this, selectionShown);
    selectionShown();

    m_searchField
        = ConsumerTables::createFilterField(m_ui->searchHbox, Localization::lang(QStringLiteral("Filter consumers")),
            [vm = m_viewModel](const QString& text) { vm->setFilterText(text); });
    m_refreshButton = NodeUtils::getRefreshButton(Localization::lang(QStringLiteral("Refresh")), m_ui->searchHbox);
    m_refreshButton->setObjectName(QStringLiteral("refreshButton"));
    connect(m_refreshButton, &QToolButton::clicked, m_viewModel, &TopicConsumersTabViewModel::refreshTopicConsumers);
    m_ui->searchLayout->addWidget(m_searchField, 1);
    m_ui->searchLayout->addWidget(
        new ConsumersToolBar(m_core, m_cluster, *m_runner, m_viewModel, *m_keys, m_ui->searchHbox));
    m_ui->searchLayout->addWidget(m_refreshButton);

    buildTable();

    m_ui->overviewViewBorderPane->addWidget(
        new ConsumerOverviewTabView(m_core, m_viewModel->selectedConsumer(), m_ui->overviewViewTab));
    m_ui->consumingTopicTabViewBorderPane->addWidget(
        new ConsumerTopicsTabView(m_core, m_viewModel->selectedConsumer(), m_ui->consumimgTopicTab));

    m_viewModel->refreshTopicConsumers();
}

TopicConsumersTabView::~TopicConsumersTabView() = default;

QTabWidget* TopicConsumersTabView::lowerTabs() const
{
    return m_ui->lowerTabPane;
}

void TopicConsumersTabView::buildTable()
{
    auto* model = new TopicConsumersTableModel(&TopicConsumersTableColumnFactory::createColumn, this);
    model->setRowKey([](const InternalTopicConsumerGroup& group) { return group.getGroupId(); });
    model->setSource(m_viewModel->topicConsumersList());
    auto* proxy = new RowFilterProxyModel(this);
    proxy->setSourceModel(model);
    connect(m_viewModel, &TopicConsumersTabViewModel::filterTextChanged, proxy,
        [vm = m_viewModel, proxy](const QString& text) {
            ConsumerTables::filterByGroupId(proxy, int(TopicConsumerColumn::GROUP_ID), text,
                [vm](const QString& groupId) { return vm->accepts(groupId); });
        });

    m_table = new ConsumerGroupTable(m_ui->topVbox);
    m_table->setObjectName(QStringLiteral("topicConsumersTable"));
    m_table->setModel(proxy);
    ConsumerTables::configureGroupTable(m_table, int(TopicConsumerColumn::GROUP_ID),
        int(TopicConsumerColumn::NUM_OF_MEMBERS), int(TopicConsumerColumn::CONSUMER_LAG),
        int(TopicConsumerColumn::COORDINATOR),
        ObservedValue(&m_core.getPreferencesService()->getWorkspacePreferences(), "showAdvancedHints"));
    m_rows = new GroupRowSelection(
        m_table, this,
        [](const QModelIndex& index) -> std::optional<QString> {
            const auto group = TopicConsumersTableModel::itemOf(index);
            return group ? std::optional<QString>(group->getGroupId()) : std::nullopt;
        },
        [vm = m_viewModel](const std::optional<QString>& groupId) { vm->rowSelected(groupId); },
        [this](const QString& groupId) {
            return ConsumerGroupMenu::create(m_core, m_cluster, *m_runner, m_viewModel, groupId, m_table);
        });
    m_ui->topLayout->addWidget(m_table, 1);
}

void TopicConsumersTabView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_viewModel->reapplySelection();
    const auto selected = m_viewModel->selectedConsumer()->get();
    m_rows->select(selected ? std::optional<QString>(selected->getGroupId()) : std::nullopt);
}

} // namespace orvanta::gui::panels::consumers
