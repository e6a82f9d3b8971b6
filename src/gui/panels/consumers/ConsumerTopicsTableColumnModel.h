/*
 * Declares the columns of the subscribed topics table and binds them to the generic table types. A
 * new column needs a case in both columnType and createColumn, whose default branches would
 * otherwise treat it as the lag column.
 */
#pragma once

#include "gui/panels/consumers/ConsumerTopicRowModel.h"
#include "widgets/controls/table/ColumnTableModel.h"
#include "widgets/controls/table/TableColumnType.h"

namespace orvanta::gui::panels::consumers {

// The columns of the subscribed topics table: the expander, the topic and its lag.
enum class ConsumerTopicColumn { EXPANSION, TOPIC, CONSUMER_LAG, ColumnCount };

widgets::controls::table::TableColumnType columnType(ConsumerTopicColumn column);

using ConsumerTopicsTableColumnModel = widgets::controls::table::TableColumnModelBase<ConsumerTopicColumn>;
using ConsumerTopicsTableModel = widgets::controls::table::ColumnTableModel<ConsumerTopicRowModel, ConsumerTopicColumn>;

// Keeps no state; createColumn is static, so it can be handed to a table model as a plain
// function.
class ConsumerTopicsTableColumnFactory
{
public:
    static widgets::controls::table::ColumnDefinition<ConsumerTopicRowModel> createColumn(
        const ConsumerTopicsTableColumnModel& model);
};

} // namespace orvanta::gui::panels::consumers
