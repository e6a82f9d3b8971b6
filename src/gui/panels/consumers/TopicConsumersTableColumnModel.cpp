/*
 * Describes the columns of a topic's consumers table by reusing what the general consumers table
 * offers. Ids and titles come from that table's columns, and numbers, lags, coordinator and state
 * are formatted by its shared cell helpers, so both tables read alike. The coordinator and state
 * helpers take a DTO, so those cells convert the topic's group first.
 */
#include "gui/panels/consumers/TopicConsumersTableColumnModel.h"

#include "gui/panels/consumers/ConsumersTableColumnModel.h"
#include "model/mapper/ConsumerGroupMapper.h"

namespace orvanta::gui::panels::consumers {

using pt::model::InternalTopicConsumerGroup;
using widgets::controls::table::ColumnDefinition;

widgets::controls::table::TableColumnType columnType(TopicConsumerColumn column)
{
    // Each column maps to its namesake in the other enum, and the call resolves to the overload
    // for ConsumerGroupColumn, not back to this function. The default branch stands for STATE and
    // would also take a new column that has no case.
    switch (column) {
    case TopicConsumerColumn::GROUP_ID:
        return columnType(ConsumerGroupColumn::GROUP_ID);
    case TopicConsumerColumn::NUM_OF_MEMBERS:
        return columnType(ConsumerGroupColumn::NUM_OF_MEMBERS);
    case TopicConsumerColumn::CONSUMER_LAG:
        return columnType(ConsumerGroupColumn::CONSUMER_LAG);
    case TopicConsumerColumn::COORDINATOR:
        return columnType(ConsumerGroupColumn::COORDINATOR);
    default:
        return columnType(ConsumerGroupColumn::STATE);
    }
}

ColumnDefinition<InternalTopicConsumerGroup> TopicConsumersTableColumnFactory::createColumn(
    const TopicConsumerTableColumnModel& model)
{
    using Cells = ConsumerGroupCells;
    using pt::mapper::ConsumerGroupMapper;
    ColumnDefinition<InternalTopicConsumerGroup> definition;
    switch (model.getType()) {
    case TopicConsumerColumn::GROUP_ID:
        definition.value = [](const InternalTopicConsumerGroup& g) { return QVariant(g.getGroupId()); };
        // Long ids and states are cut in narrow columns: whole in the tooltip.
        definition.tooltip = [](const InternalTopicConsumerGroup& g) { return g.getGroupId(); };
        break;
    case TopicConsumerColumn::NUM_OF_MEMBERS:
        // The value is a number and not the displayed digits: as numbers 9 comes before 10, while
        // as text "10" would come before "9".
        definition.value = [](const InternalTopicConsumerGroup& g) { return QVariant(qlonglong(g.getMembers())); };
        definition.text = [](const InternalTopicConsumerGroup& g) { return QString::number(g.getMembers()); };
        break;
    case TopicConsumerColumn::CONSUMER_LAG:
        definition.value = [](const InternalTopicConsumerGroup& g) { return Cells::lagValue(g.getConsumerLag()); };
        definition.text = [](const InternalTopicConsumerGroup& g) { return Cells::lagText(g.getConsumerLag()); };
        break;
    case TopicConsumerColumn::COORDINATOR:
        // The group is converted to a DTO each time a cell is asked for, once for the value and
        // again for the text; nothing is cached between the two.
        definition.value = [](const InternalTopicConsumerGroup& g) {
            return Cells::number(Cells::coordinatorId(ConsumerGroupMapper::toDto(g)));
        };
        definition.text = [](const InternalTopicConsumerGroup& g) {
            return Cells::decimalText(Cells::coordinatorId(ConsumerGroupMapper::toDto(g)));
        };
        break;
    default:
        // State has no separate text function. The value is already the display string, and the
        // tooltip repeats it in full.
        definition.value = [](const InternalTopicConsumerGroup& g) {
            return QVariant(Cells::stateText(ConsumerGroupMapper::toDto(g)));
        };
        definition.tooltip
            = [](const InternalTopicConsumerGroup& g) { return Cells::stateText(ConsumerGroupMapper::toDto(g)); };
        break;
    }
    return definition;
}

} // namespace orvanta::gui::panels::consumers
