/*
 * Defines how a consumer group appears in table cells: column titles, displayed texts, sort
 * values, header information and the group filter. createColumn returns a set of cell functions
 * per column; apart from the group id, they first convert the stored group to a ConsumerGroupDTO
 * with rowOf, then format one field through ConsumerGroupCells. Values and texts are kept
 * separate, so numbers sort numerically and a missing number can still have its own display. The
 * cell helpers and the filter hold no state and also serve the subscribed topics table.
 */
#include "gui/panels/consumers/ConsumersTableColumnModel.h"

#include "common/localization/Localization.h"
#include "model/mapper/ConsumerGroupMapper.h"
#include "model/support/EnumNames.h"
#include "widgets/controls/table/ColumnFactoryHelper.h"

namespace orvanta::gui::panels::consumers {

using common::localization::Localization;
using pt::model::ConsumerGroupDTO;
using pt::model::InternalConsumerGroup;
using widgets::controls::table::ColumnDefinition;
using widgets::controls::table::ColumnFactoryHelper;

widgets::controls::table::TableColumnType columnType(ConsumerGroupColumn column)
{
    switch (column) {
    case ConsumerGroupColumn::GROUP_ID:
        return { QStringLiteral("group_id"), Localization::lang(QStringLiteral("Group ID")) };
    case ConsumerGroupColumn::NUM_OF_MEMBERS:
        return { QStringLiteral("number_of_members"), Localization::lang(QStringLiteral("Number of Members")) };
    case ConsumerGroupColumn::NUM_OF_TOPICS:
        return { QStringLiteral("number_of_topics"), Localization::lang(QStringLiteral("Number of Topics")) };
    case ConsumerGroupColumn::CONSUMER_LAG:
        return { QStringLiteral("consumer_lag"), Localization::lang(QStringLiteral("Consumer Lag")) };
    case ConsumerGroupColumn::COORDINATOR:
        return { QStringLiteral("coordinator"), Localization::lang(QStringLiteral("Coordinator")) };
    // Serves STATE; an enumerator added without a case would also get this title.
    default:
        return { QStringLiteral("state"), Localization::lang(QStringLiteral("State")) };
    }
}

// Gives the sort value of a count or id. Real values are expected to be zero or more, so the -1
// for a missing one sorts below them: missing, 3 and 12 are ordered as -1, 3, 12, whereas as texts
// "12" would come before "3".
QVariant ConsumerGroupCells::number(std::optional<qint64> value)
{
    return QVariant(qlonglong(value.value_or(-1)));
}

// Keeps zero and missing apart: 0 gives "0", a missing value an empty text.
QString ConsumerGroupCells::decimalText(std::optional<qint64> value)
{
    return value ? QString::number(*value) : QString();
}

// Passes the optional on unresolved, so that the shared column helper settles what a missing lag
// sorts as; lagText does the same for the display.
QVariant ConsumerGroupCells::lagValue(std::optional<qint64> lag)
{
    return ColumnFactoryHelper::getReadonlyNumberWrapper(lag);
}

QString ConsumerGroupCells::lagText(std::optional<qint64> lag)
{
    return ColumnFactoryHelper::valueOrNa(lag);
}

std::optional<qint64> ConsumerGroupCells::coordinatorId(const ConsumerGroupDTO& group)
{
    // Both the coordinator and its id are optional, and either one missing means no id. The
    // coordinator must be tested first, as the second test dereferences it.
    if (!group.getCoordinator() || !group.getCoordinator()->getId())
        return std::nullopt;
    return *group.getCoordinator()->getId();
}

// The state is shown by its enum name, without translation.
QString ConsumerGroupCells::stateText(const ConsumerGroupDTO& group)
{
    return group.getState() ? model::support::enumName(*group.getState()) : QString();
}

// The two paragraphs are translated separately and joined by a blank line that is not part of
// either text. The first one ends in a space, which belongs to the string given to lang; changing
// it changes what is looked up.
QString ConsumerGroupCells::membersInfo()
{
    return Localization::lang(QStringLiteral(
               "The number of consumer instances that are part of the consumer group. Each member (or consumer "
               "instance) in the group is responsible for consuming data from one or more partitions of the topics "
               "that the group subscribes to. "))
        + QStringLiteral("\n\n")
        + Localization::lang(QStringLiteral(
            "The Kafka broker coordinates and balances the assignment of partitions to the consumers in the group to "
            "ensure that each partition is consumed by exactly one consumer instance in the group. This allows for "
            "parallel consumption of data and improves throughput and fault tolerance."));
}

QString ConsumerGroupCells::lagInfo()
{
    return Localization::lang(QStringLiteral(
        "Consumer lag indicates how far behind a consumer is in processing messages from a Kafka topic."));
}

QString ConsumerGroupCells::coordinatorInfo()
{
    return Localization::lang(QStringLiteral(
        "The coordinator is a node that manages state of consumer groups, including tracking the offsets of each "
        "partition consumed by the group and ensuring that each partition is assigned to only one consumer at a "
        "time, etc."));
}

// Converts the group anew on each call and caches nothing. A cell asked for its value and then its
// text therefore runs the mapper twice, which is worth knowing before adding more work to the
// conversion.
ConsumerGroupDTO ConsumersTableColumnFactory::rowOf(const InternalConsumerGroup& group)
{
    ConsumerGroupDTO dto;
    pt::mapper::ConsumerGroupMapper::convertToConsumerGroup(group, dto);
    return dto;
}

// The lambdas capture nothing and read the group they are handed, so a definition stays valid when
// the rows are replaced.
ColumnDefinition<InternalConsumerGroup> ConsumersTableColumnFactory::createColumn(const ConsumerTableColumnModel& model)
{
    using Cells = ConsumerGroupCells;
    ColumnDefinition<InternalConsumerGroup> definition;
    switch (model.getType()) {
    case ConsumerGroupColumn::GROUP_ID:
        definition.value = [](const InternalConsumerGroup& g) { return QVariant(g.getGroupId()); };
        // Long ids and states ("COMPLETING_REBALANCE") are cut in narrow columns: whole in the tooltip.
        definition.tooltip = [](const InternalConsumerGroup& g) { return g.getGroupId(); };
        break;
    case ConsumerGroupColumn::NUM_OF_MEMBERS:
        // Value and text differ for a missing member count: it sorts as -1, but the cell stays
        // empty.
        definition.value = [](const InternalConsumerGroup& g) { return Cells::number(rowOf(g).getMembers()); };
        definition.text = [](const InternalConsumerGroup& g) { return Cells::decimalText(rowOf(g).getMembers()); };
        break;
    case ConsumerGroupColumn::NUM_OF_TOPICS:
        // An absent count shows as -1, not as 0.
        definition.value = [](const InternalConsumerGroup& g) { return Cells::number(rowOf(g).getTopics()); };
        definition.text
            = [](const InternalConsumerGroup& g) { return QString::number(rowOf(g).getTopics().value_or(-1)); };
        break;
    case ConsumerGroupColumn::CONSUMER_LAG:
        // Uses the lag helpers instead of number and decimalText, because a missing lag has a
        // visible text of its own.
        definition.value = [](const InternalConsumerGroup& g) { return Cells::lagValue(rowOf(g).getConsumerLag()); };
        definition.text = [](const InternalConsumerGroup& g) { return Cells::lagText(rowOf(g).getConsumerLag()); };
        break;
    case ConsumerGroupColumn::COORDINATOR:
        // A group without a coordinator sorts as -1, ahead of broker id 0, and its cell is empty.
        definition.value = [](const InternalConsumerGroup& g) { return Cells::number(Cells::coordinatorId(rowOf(g))); };
        definition.text
            = [](const InternalConsumerGroup& g) { return Cells::decimalText(Cells::coordinatorId(rowOf(g))); };
        break;
    default:
        // The value is already the text to show, so no separate text function is set, and states
        // sort by name. A missing state gives an empty string.
        definition.value = [](const InternalConsumerGroup& g) { return QVariant(Cells::stateText(rowOf(g))); };
        definition.tooltip = [](const InternalConsumerGroup& g) { return Cells::stateText(rowOf(g)); };
        break;
    }
    return definition;
}

// Also applied to topic names by the subscribed topics tab. The filter "ORD" finds "my-orders",
// while " ord" with its leading blank does not, since the text is not trimmed.
bool ConsumerGroupFilter::matches(const QString& groupId, const QString& filter)
{
    if (filter.isEmpty())
        return true;
    return groupId.toLower().contains(filter.toLower());
}

} // namespace orvanta::gui::panels::consumers
