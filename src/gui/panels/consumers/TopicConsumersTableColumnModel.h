#pragma once

#include "model/dto/InternalTopicConsumerGroup.h"
#include "widgets/controls/table/ColumnTableModel.h"
#include "widgets/controls/table/TableColumnType.h"

namespace orvanta::gui::panels::consumers {

// The columns of a topic's consumers table.
enum class TopicConsumerColumn { GROUP_ID, NUM_OF_MEMBERS, CONSUMER_LAG, COORDINATOR, STATE, ColumnCount };

widgets::controls::table::TableColumnType columnType(TopicConsumerColumn column);

using TopicConsumerTableColumnModel = widgets::controls::table::TableColumnModelBase<TopicConsumerColumn>;
using TopicConsumersTableModel
    = widgets::controls::table::ColumnTableModel<pt::model::InternalTopicConsumerGroup, TopicConsumerColumn>;

// The column definitions of a topic's consumers table; every cell reads the
// row's ConsumerGroupDTO made from the topic's group.
class TopicConsumersTableColumnFactory
{
public:
    static widgets::controls::table::ColumnDefinition<pt::model::InternalTopicConsumerGroup> createColumn(
        const TopicConsumerTableColumnModel& model);
};

} // namespace orvanta::gui::panels::consumers
