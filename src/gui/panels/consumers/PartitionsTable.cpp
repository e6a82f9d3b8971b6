/*
 * Shows the partitions of one topic as a table embedded in an expanded row. The entries given to
 * the constructor fill m_rows, which feeds a table model; the view sits on a filter proxy above
 * that model. The look and the placeholder come from the helpers shared by the consumer tables.
 */
#include "gui/panels/consumers/PartitionsTable.h"

#include "gui/panels/consumers/ConsumerTables.h"
#include "gui/panels/consumers/ConsumersTableColumnModel.h"
#include "widgets/controls/table/RowFilterProxyModel.h"
#include "widgets/util/NodeUtils.h"

#include <QtWidgets/QHeaderView>

namespace orvanta::gui::panels::consumers {

PartitionsTable::PartitionsTable(const QList<pt::model::ConsumerGroupTopicPartitionDTO>& partitions,
    const widgets::controls::helpers::ObservedValue& showHints, QWidget* parent)
    : QTreeView(parent)
{
    setObjectName(QStringLiteral("partitionsTable"));
    widgets::util::NodeUtils::addStyleClass(this, QStringLiteral("embedded-table"));
    m_rows->setAll(partitions);
    auto* model = new PartitionsTableModel(&PartitionsTableColumnFactory::createColumn, this);
    model->setSource(m_rows);
    auto* proxy = new widgets::controls::table::RowFilterProxyModel(this);
    proxy->setSourceModel(model);
    setModel(proxy);
    ConsumerTables::configure(this);
    // Must follow setModel: without a model the header has no sections to size.
    header()->resizeSections(QHeaderView::ResizeToContents);
    ConsumerTables::addPlaceholder(this, QStringLiteral("No topics to display"));
    // The lag header carries the same explanation as in the groups table, and showHints is passed
    // along with it.
    ConsumerTables::addHeaderInfo(
        this, { { int(PartitionColumn::CONSUMER_LAG), ConsumerGroupCells::lagInfo() } }, showHints);
    setMaximumHeight(300);
    setMinimumHeight(120);
}

QSize PartitionsTable::sizeHint() const
{
    // The width follows the columns, but the height is a constant, so the number of partitions
    // does not change the space the table asks for. The limits set in the constructor still hold:
    // a layout keeps it between 120 and 300 pixels.
    return { QTreeView::sizeHint().width(), kPreferredHeight };
}

} // namespace orvanta::gui::panels::consumers
