#pragma once

#include "model/dto/ConsumerGroupTopicPartitionDTO.h"
#include "widgets/controls/table/ColumnTableModel.h"
#include "widgets/controls/table/TableColumnType.h"

namespace orvanta::gui::panels::consumers {

// The columns of the partitions nested below a subscribed topic.
enum class PartitionColumn { PARTITION_ID, CONSUMER_ID, HOST, CONSUMER_LAG, CURRENT_OFFSET, END_OFFSET, ColumnCount };

widgets::controls::table::TableColumnType columnType(PartitionColumn column);

using PartitionsTableColumnModel = widgets::controls::table::TableColumnModelBase<PartitionColumn>;
using PartitionsTableModel
    = widgets::controls::table::ColumnTableModel<pt::model::ConsumerGroupTopicPartitionDTO, PartitionColumn>;

// The column definitions of the partitions table. An offset that is not
// known (no committed offset, no end offset) shows an empty cell and its
// lag "N/A", never 0.
class PartitionsTableColumnFactory
{
public:
    static widgets::controls::table::ColumnDefinition<pt::model::ConsumerGroupTopicPartitionDTO> createColumn(
        const PartitionsTableColumnModel& model);
};

} // namespace orvanta::gui::panels::consumers
