/*
 * Declares the partition table, its column set and the factory its model uses to build cells. The
 * enumerator is the shared key: the column model carries it, columnType() maps it to a heading and
 * createColumn() to the cell functions, so all three have to agree on the set.
 */
#pragma once

#include "model/dto/InternalPartition.h"
#include "widgets/controls/table/ColumnTableModel.h"
#include "widgets/controls/table/TableColumnType.h"

#include <QtWidgets/QTableView>

class QLabel;

namespace orvanta::widgets::controls::table {
class RowFilterProxyModel;
}

namespace orvanta::gui::panels::topics::overview::table {

// The columns of the partition table.
enum class TopicPartitionColumn {
    PARTITION_ID,
    LEADER_ID,
    REPLICAS,
    FIRST_OFFSET,
    NEXT_OFFSET,
    MESSAGE_COUNT,
    // Stays last: with numbering from 0, its value 6 equals the number of real columns above it.
    // It is not a column itself.
    ColumnCount
};

widgets::controls::table::TableColumnType columnType(TopicPartitionColumn column);

using TopicPartitionTableColumnModel = widgets::controls::table::TableColumnModelBase<TopicPartitionColumn>;
using TopicPartitionTableModel
    = widgets::controls::table::ColumnTableModel<pt::model::InternalPartition, TopicPartitionColumn>;

// Holds no state, so createColumn() can be passed to the table model as a plain function.
class TopicPartitionTableColumnFactory
{
public:
    static widgets::controls::table::ColumnDefinition<pt::model::InternalPartition> createColumn(
        const TopicPartitionTableColumnModel& model);
};

// One row per partition of a topic: number, leader, replicas, first and end
// offset and message count, all sortable; the columns fill the width.
class TopicPartitionTable : public QTableView
{
    Q_OBJECT

public:
    using List = common::binding::ObservableList<pt::model::InternalPartition>;

    explicit TopicPartitionTable(std::shared_ptr<List> partitions, QWidget* parent = nullptr);

    QLabel* placeholder() const { return m_placeholder; }
    TopicPartitionTableModel* tableModel() const { return m_model; }

private:
    void updatePlaceholder();

    // The table model, and the proxy below, are created with the table as parent, which deletes
    // them; callers of tableModel() must not.
    TopicPartitionTableModel* m_model;
    // The view displays this proxy, so view indexes have to be mapped to the source before they
    // are used with m_model.
    widgets::controls::table::RowFilterProxyModel* m_proxy;
    QLabel* m_placeholder;
};

} // namespace orvanta::gui::panels::topics::overview::table
