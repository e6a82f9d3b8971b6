#include "gui/panels/consumers/ConsumersView.h"

#include "common/localization/Localization.h"
#include "gui/async/ViewTask.h"
#include "gui/panels/consumers/ConsumerGroupMenu.h"
#include "gui/panels/consumers/ConsumerGroupTable.h"
#include "gui/panels/consumers/ConsumerOverviewTabView.h"
#include "gui/panels/consumers/ConsumerTables.h"
#include "gui/panels/consumers/ConsumerTopicsTabView.h"
#include "gui/panels/consumers/ConsumersTableColumnModel.h"
#include "gui/panels/consumers/ConsumersToolBar.h"
#include "gui/panels/consumers/ConsumersViewModel.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/WorkspacePreferences.h"
#include "ui_Consumers.h"
#include "widgets/controls/table/RowFilterProxyModel.h"
#include "widgets/util/NodeUtils.h"

#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>

namespace orvanta::gui::panels::consumers {

using common::localization::Localization;
using pt::model::InternalConsumerGroup;
using widgets::controls::helpers::ObservedValue;
using widgets::controls::table::RowFilterProxyModel;
using widgets::util::NodeUtils;

ConsumersView::ConsumersView(logic::injector::CoreServices core, model::cluster::ClusterContext cluster,
    keyboard::SharedKeyBindings keys, QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::ConsumersView>())
    , m_core(std::move(core))
    , m_cluster(std::move(cluster))
    , m_keys(std::move(keys))
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("consumerView"));
    NodeUtils::addStyleClass(this, QStringLiteral("main-panel"));
    m_runner = std::make_unique<async::TaskRunner>(m_core, async::Mask::MainWindow, this);
    m_viewModel = new ConsumersViewModel(m_core, m_cluster, *m_runner, this);

    m_ui->paneTitle->setText(Localization::lang(QStringLiteral("Consumers")));
    NodeUtils::addStyleClass(m_ui->paneTitle, QStringLiteral("main-panel-header"));
    NodeUtils::addStyleClass(m_ui->paneSubTitle, QStringLiteral("main-panel-subheader"));
    NodeUtils::addStyleClass(m_ui->searchHbox, QStringLiteral("filter-bar"));
    m_ui->splitPane->setStretchFactor(0, 8);
    m_ui->splitPane->setStretchFactor(1, 2);

    const auto selectionShown = [this] {
        m_ui->lowerTabPane->setEnabled(m_viewModel->hasSelection());
        m_ui->paneSubTitle->setText(m_viewModel->subTitle());
    };
    connect(m_viewModel, &ConsumersViewModel::selectionChanged, this, selectionShown);
    selectionShown();

    m_searchField
        = ConsumerTables::createFilterField(m_ui->searchHbox, Localization::lang(QStringLiteral("Filter consumers")),
            [vm = m_viewModel](const QString& text) { vm->setFilterText(text); });
    m_refreshButton = NodeUtils::getRefreshButton(Localization::lang(QStringLiteral("Refresh")), m_ui->searchHbox);
    m_refreshButton->setObjectName(QStringLiteral("refreshButton"));
    connect(m_refreshButton, &QToolButton::clicked, m_viewModel, &ConsumersViewModel::refreshConsumers);
    m_ui->searchLayout->addWidget(m_searchField, 1);
    m_ui->searchLayout->addWidget(
        new ConsumersToolBar(m_core, m_cluster, *m_runner, m_viewModel, *m_keys, m_ui->searchHbox));
    m_ui->searchLayout->addWidget(m_refreshButton);

    buildTable();

    m_overview = new ConsumerOverviewTabView(m_core, m_viewModel->selectedConsumer(), m_ui->overviewViewTab);
    m_ui->overviewViewBorderPane->addWidget(m_overview);
    m_topics = new ConsumerTopicsTabView(m_core, m_viewModel->selectedConsumer(), m_ui->consumimgTopicTab);
    m_ui->consumingTopicTabViewBorderPane->addWidget(m_topics);

    m_viewModel->refreshConsumers();
}

ConsumersView::~ConsumersView() = default;

QTabWidget* ConsumersView::lowerTabs() const
{
    return m_ui->lowerTabPane;
}

QLabel* ConsumersView::subTitle() const
{
    return m_ui->paneSubTitle;
}

void ConsumersView::buildTable()
{
    auto* model = new ConsumersTableModel(&ConsumersTableColumnFactory::createColumn, this);
    model->setRowKey([](const InternalConsumerGroup& group) { return group.getGroupId(); });
    model->setSource(m_viewModel->consumersList());
    auto* proxy = new RowFilterProxyModel(this);
    proxy->setSourceModel(model);
    connect(m_viewModel, &ConsumersViewModel::filterTextChanged, proxy, [vm = m_viewModel, proxy](const QString& text) {
        ConsumerTables::filterByGroupId(proxy, int(ConsumerGroupColumn::GROUP_ID), text,
            [vm](const QString& groupId) { return vm->accepts(groupId); });
    });

    m_table = new ConsumerGroupTable(m_ui->topVbox);
    m_table->setObjectName(QStringLiteral("consumersTable"));
    m_table->setModel(proxy);
    ConsumerTables::configureGroupTable(m_table, int(ConsumerGroupColumn::GROUP_ID),
        int(ConsumerGroupColumn::NUM_OF_MEMBERS), int(ConsumerGroupColumn::CONSUMER_LAG),
        int(ConsumerGroupColumn::COORDINATOR),
        ObservedValue(&m_core.getPreferencesService()->getWorkspacePreferences(), "showAdvancedHints"));
    m_rows = new GroupRowSelection(
        m_table, this,
        [](const QModelIndex& index) -> std::optional<QString> {
            const auto group = ConsumersTableModel::itemOf(index);
            return group ? std::optional<QString>(group->getGroupId()) : std::nullopt;
        },
        [vm = m_viewModel](const std::optional<QString>& groupId) { vm->rowSelected(groupId); },
        [this](const QString& groupId) {
            return ConsumerGroupMenu::create(m_core, m_cluster, *m_runner, m_viewModel, groupId, m_table);
        });
    m_ui->topLayout->addWidget(m_table, 1);
}

void ConsumersView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shown again: this panel's own last choice applies, whatever another
    // view selected meanwhile.
    m_viewModel->reapplySelection();
    const auto selected = m_viewModel->selectedConsumer()->get();
    m_rows->select(selected ? std::optional<QString>(selected->getGroupId()) : std::nullopt);
}

} // namespace orvanta::gui::panels::consumers
