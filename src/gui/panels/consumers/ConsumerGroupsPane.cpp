/*
 * Assembles a consumer groups pane from a form, a table model and a view model: filter bar, groups
 * table, and the overview and topics tabs for the selected group. build() wires these parts once
 * and then starts the first load. Filter text and picked rows go to the view model, whose signals
 * filter the proxy and enable the lower tabs. The divider is placed on every show and resize until
 * the user drags it.
 */
#include "gui/panels/consumers/ConsumerGroupsPane.h"

#include "common/localization/Localization.h"
#include "gui/async/ViewTask.h"
#include "gui/panels/consumers/ConsumerGroupMenu.h"
#include "gui/panels/consumers/ConsumerGroupTable.h"
#include "gui/panels/consumers/ConsumerGroupsPaneViewModel.h"
#include "gui/panels/consumers/ConsumerOverviewTabView.h"
#include "gui/panels/consumers/ConsumerTables.h"
#include "gui/panels/consumers/ConsumerTopicsTabView.h"
#include "gui/panels/consumers/ConsumersToolBar.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/WorkspacePreferences.h"
#include "widgets/controls/table/RowFilterProxyModel.h"
#include "widgets/util/NodeUtils.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <algorithm>

namespace orvanta::gui::panels::consumers {

using common::localization::Localization;
using widgets::controls::helpers::ObservedValue;
using widgets::controls::table::RowFilterProxyModel;
using widgets::util::NodeUtils;

namespace {

// The frame of a tab page around its content.
constexpr int kTabPageMargins = 8;
constexpr int kUpperMinimum = 160;

} // namespace

// Only stores its arguments and makes the task runner. build() must run before the pane is shown,
// because showEvent uses the view model and the row selection it sets up.
ConsumerGroupsPane::ConsumerGroupsPane(
    Services services, model::cluster::ClusterContext cluster, keyboard::SharedKeyBindings keys, QWidget* parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_cluster(std::move(cluster))
    , m_keys(std::move(keys))
    , m_runner(std::make_unique<async::TaskRunner>(m_services, async::Mask::MainWindow, this))
{ }

ConsumerGroupsPane::~ConsumerGroupsPane() = default;

void ConsumerGroupsPane::build(ConsumerGroupsPaneViewModel* viewModel, const Form& form, QAbstractItemModel* model,
    const Columns& columns, GroupIdOf groupIdOf, const QString& tableName)
{
    m_paneModel = viewModel;
    m_form = form;
    NodeUtils::addStyleClass(m_form.searchHbox, QStringLiteral("filter-bar"));
    m_form.splitPane->setStretchFactor(0, 8);
    m_form.splitPane->setStretchFactor(1, 2);
    // splitterMoved comes from a drag, not from setSizes, so placeDivider does not set this flag
    // itself. Once set, the user's position is left alone.
    connect(m_form.splitPane, &QSplitter::splitterMoved, this, [this] { m_dividerMoved = true; });

    // Also called once directly, since a selection made before the connection, or none at all,
    // sends no signal.
    const auto selectionShown = [this] { m_form.lowerTabPane->setEnabled(m_paneModel->hasSelection()); };
    connect(m_paneModel, &ConsumerGroupsPaneViewModel::selectionChanged, this, selectionShown);
    selectionShown();

    m_searchField
        = ConsumerTables::createFilterField(m_form.searchHbox, Localization::lang(QStringLiteral("Filter consumers")),
            [vm = m_paneModel](const QString& text) { vm->setFilterText(text); });
    m_refreshButton = NodeUtils::getRefreshButton(Localization::lang(QStringLiteral("Refresh")), m_form.searchHbox);
    m_refreshButton->setObjectName(QStringLiteral("refreshButton"));
    connect(m_refreshButton, &QToolButton::clicked, m_paneModel, &ConsumerGroupsPaneViewModel::refresh);
    m_form.searchLayout->addWidget(m_searchField, 1);
    // The order of the addWidget calls sets the order on screen: filter field, tool bar, then the
    // refresh button, although the button is made before the tool bar.
    m_form.searchLayout->addWidget(
        new ConsumersToolBar(m_services, m_cluster, *m_runner, m_paneModel, *m_keys, m_form.searchHbox));
    m_form.searchLayout->addWidget(m_refreshButton);

    buildTable(model, columns, std::move(groupIdOf), tableName);

    m_overview = new ConsumerOverviewTabView(m_services, m_paneModel->selectedConsumer(), m_form.overviewViewTab);
    m_form.overviewViewBorderPane->addWidget(m_overview);
    m_topics = new ConsumerTopicsTabView(m_services, m_paneModel->selectedConsumer(), m_form.consumingTopicTab);
    m_form.consumingTopicTabViewBorderPane->addWidget(m_topics);

    // Comes last, so the table and both tabs are already in place when results arrive.
    m_paneModel->refresh();
}

void ConsumerGroupsPane::buildTable(
    QAbstractItemModel* model, const Columns& columns, GroupIdOf groupIdOf, const QString& tableName)
{
    auto* proxy = new RowFilterProxyModel(this);
    proxy->setSourceModel(model);
    // The typed text makes a detour through the view model, which also decides by accepts() which
    // ids pass, so the filter rule is kept there and not in the proxy.
    connect(m_paneModel, &ConsumerGroupsPaneViewModel::filterTextChanged, proxy,
        [vm = m_paneModel, proxy, column = columns.groupId](const QString& text) {
            ConsumerTables::filterByGroupId(
                proxy, column, text, [vm](const QString& groupId) { return vm->accepts(groupId); });
        });

    m_table = new ConsumerGroupTable(m_form.topVbox);
    m_table->setObjectName(tableName);
    m_table->setModel(proxy);
    ConsumerTables::configureGroupTable(m_table, columns.groupId, columns.members, columns.lag, columns.coordinator,
        ObservedValue(&m_services.getPreferencesService()->getWorkspacePreferences(), "showAdvancedHints"));
    // Links table and view model both ways: a picked row is reported by group id, or none, and a
    // menu is built for the id of the row it is asked for. showEvent uses the same object to
    // select a row from the stored selection.
    m_rows = new GroupRowSelection(
        m_table, this, std::move(groupIdOf),
        [vm = m_paneModel](const std::optional<QString>& groupId) { vm->rowSelected(groupId); },
        [this](const QString& groupId) {
            return ConsumerGroupMenu::create(m_services, m_cluster, *m_runner, m_paneModel, groupId, m_table);
        });
    m_form.topLayout->addWidget(m_table, 1);
}

void ConsumerGroupsPane::placeDivider()
{
    QSplitter* split = m_form.splitPane;
    // A resize can arrive before build() has filled the form, and the two sizes set below need
    // exactly two panes.
    if (m_dividerMoved || !split || !m_topics || split->count() != 2)
        return;
    const int total = split->height() - split->handleWidth();
    if (total <= 0)
        return;
    // Room for the tab bar, the page frame and one opened topic, so that a topic's details fit
    // without a drag.
    const int wanted
        = m_form.lowerTabPane->tabBar()->sizeHint().height() + kTabPageMargins + m_topics->oneTopicOpenHeight();
    // The groups table keeps room for its header and a few rows.
    const int lower = std::max(0, std::min(std::max(total / 5, wanted), total - kUpperMinimum));
    // The lower part gets the wanted height but at least a fifth, and the upper keeps 160 where it
    // can. With a wanted height of 250, a total of 500 gives 250 and 250, a total of 300 gives 160
    // and 140, and a total of 100 gives 100 and 0.
    split->setSizes({ total - lower, lower });
}

void ConsumerGroupsPane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeDivider();
}

void ConsumerGroupsPane::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    placeDivider();
    // Shown again: this pane's own last choice applies, whatever another
    // view selected meanwhile.
    m_paneModel->reapplySelection();
    // Read only after reapplySelection, so that the highlighted row matches the choice just
    // restored; with no selected group, none is passed on.
    const auto selected = m_paneModel->selectedConsumer()->get();
    m_rows->select(selected ? std::optional<QString>(selected->getGroupId()) : std::nullopt);
}

} // namespace orvanta::gui::panels::consumers
