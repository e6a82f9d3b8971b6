/*
 * Builds the tab that lists the selected group's topics, with a filter field above and a
 * partitions table inside each opened row. Rows come from the view model's list through a table
 * model and a filter proxy to the tree view. Filter text goes the other way round: field, view
 * model, its change signal, then a new predicate on the proxy, which asks the view model about
 * each row. The setup order matters, since the expander, the placeholder and the header tips all
 * build on the model the table already has.
 */
#include "gui/panels/consumers/ConsumerTopicsTabView.h"

#include "common/localization/Localization.h"
#include "gui/panels/consumers/ConsumerTables.h"
#include "gui/panels/consumers/ConsumerTopicsTableColumnModel.h"
#include "gui/panels/consumers/ConsumersPanel.h"
#include "gui/panels/consumers/ConsumersTableColumnModel.h"
#include "gui/panels/consumers/PartitionsTable.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/WorkspacePreferences.h"
#include "widgets/controls/table/RowExpander.h"
#include "widgets/controls/table/RowFilterProxyModel.h"
#include "widgets/controls/table/ViewModelTableRowFactory.h"
#include "widgets/util/NodeUtils.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::panels::consumers {

using common::localization::Localization;
using widgets::controls::helpers::ObservedValue;
using widgets::controls::table::RowFilterProxyModel;

namespace {

constexpr int kDetailBottomMargin = 10;

} // namespace

ConsumerTopicsTabView::ConsumerTopicsTabView(
    const Services& services, std::shared_ptr<ConsumerTopicsTabViewModel::Selection> selected, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(new ConsumerTopicsTabViewModel(std::move(selected), this))
{
    setObjectName(QStringLiteral("consumerTopicsTab"));
    auto* topVbox = new QVBoxLayout(this);
    topVbox->setContentsMargins(0, 0, 0, 0);
    auto* searchBar = new QWidget(this);
    searchBar->setObjectName(QStringLiteral("searchHbox"));
    widgets::util::NodeUtils::addStyleClass(searchBar, QStringLiteral("filter-bar"));
    auto* searchHbox = new QHBoxLayout(searchBar);
    searchHbox->setSpacing(20);
    m_filterField = ConsumerTables::createFilterField(searchBar, Localization::lang(QStringLiteral("Filter topics")),
        [vm = m_viewModel](const QString& text) { vm->setFilterText(text); });
    searchHbox->addWidget(m_filterField, 1);
    topVbox->addWidget(searchBar);

    // One observed preference serves both the header tip of the lag column and the partitions
    // tables in the opened rows.
    const ObservedValue showHints(&services.getPreferencesService()->getWorkspacePreferences(), "showAdvancedHints");
    auto* model = new ConsumerTopicsTableModel(&ConsumerTopicsTableColumnFactory::createColumn, this);
    // Rows are told apart by their own key and not by topic name, so a topic whose row was built
    // afresh counts as a new row.
    model->setRowKey([](const ConsumerTopicRowModel& row) { return row.key(); });
    model->setSource(m_viewModel->rows());
    m_proxy = new RowFilterProxyModel(this);
    m_proxy->setSourceModel(model);
    // The predicate is set again at each text change, although it reads the view model's current
    // text itself: this call is how the proxy learns that the filter differs.
    connect(m_viewModel, &ConsumerTopicsTabViewModel::filterTextChanged, m_proxy, [this] {
        if (m_viewModel->filterText().isEmpty()) {
            m_proxy->setRowPredicate({});
            return;
        }
        // A row whose item cannot be read is left out while a filter is set.
        m_proxy->setRowPredicate([vm = m_viewModel](const QAbstractItemModel& source, int row) {
            const auto item = ConsumerTopicsTableModel::itemOf(source.index(row, 0));
            return item && vm->accepts(*item);
        });
    });

    m_table = new QTreeView(this);
    m_table->setObjectName(QStringLiteral("consumerTopicsTable"));
    m_table->setModel(m_proxy);
    ConsumerTables::configure(m_table);
    widgets::controls::table::ViewModelTableRowFactory<ConsumerTopicRowModel>()
        .withExpanderColumn(int(ConsumerTopicColumn::EXPANSION),
            [this, showHints](const QModelIndex& row) -> QWidget* {
                const auto item = ConsumerTopicsTableModel::itemOf(row);
                auto* box = new QWidget;
                widgets::util::NodeUtils::addStyleClass(box, QStringLiteral("embedded-vbox"));
                auto* layout = new QVBoxLayout(box);
                layout->setContentsMargins(20, 0, 20, kDetailBottomMargin);
                layout->addWidget(new PartitionsTable(
                    item ? item->getPartitions() : QList<pt::model::ConsumerGroupTopicPartitionDTO>(), showHints, box));
                return box;
            })
        .install(m_table);
    // Looked up only after install(), which puts the expander under the table.
    m_expander = m_table->findChild<widgets::controls::table::RowExpander*>();
    // Holds for every column: none can be dragged narrower than the 40 pixels of the expander
    // column.
    m_table->header()->setMinimumSectionSize(40);
    m_table->header()->resizeSection(int(ConsumerTopicColumn::EXPANSION), 40);
    m_table->header()->setSectionResizeMode(int(ConsumerTopicColumn::EXPANSION), QHeaderView::Fixed);
    m_table->header()->setSectionResizeMode(int(ConsumerTopicColumn::TOPIC), QHeaderView::Stretch);
    // The expander column does not sort.
    connect(m_table->header(), &QHeaderView::sortIndicatorChanged, this, [this](int section, Qt::SortOrder) {
        // Puts the arrow back to the column and order the proxy reports, or to no column while the
        // proxy has none. Doing so emits this signal again, and the section check keeps that
        // second pass from going on.
        if (section == int(ConsumerTopicColumn::EXPANSION))
            m_table->header()->setSortIndicator(m_proxy->sortColumn(), m_proxy->sortOrder());
    });
    // These two come after the expander is installed: both start from the model the view has now,
    // including a proxy the expander may have put on top, and not from m_proxy.
    ConsumerTables::addPlaceholder(m_table, QStringLiteral("No consumers to display"));
    ConsumerTables::addHeaderInfo(
        m_table, { { int(ConsumerTopicColumn::CONSUMER_LAG), ConsumerGroupCells::lagInfo() } }, showHints);
    topVbox->addWidget(m_table, 1);
}

// The height at which one topic and its opened partitions fit without scrolling: the filter bar,
// the gap below it, the table's frame above and below, the header, one row, and the partitions
// table with its bottom margin. With a header 24 pixels high, header and row count as 48. The
// tab's layout has no margins of its own, so none are added.
int ConsumerTopicsTabView::oneTopicOpenHeight() const
{
    const int header = m_table->header()->sizeHint().height();
    // A row is about as high as the header.
    return m_filterField->parentWidget()->sizeHint().height() + layout()->spacing() + 2 * m_table->frameWidth()
        + 2 * header + PartitionsTable::kPreferredHeight + kDetailBottomMargin;
}

} // namespace orvanta::gui::panels::consumers
