/*
 * Supplies the headers and cell contents of the subscribed topics table. columnType gives a
 * column's id and translated title, createColumn the functions that read a cell from a
 * ConsumerTopicRowModel. Lag formatting is taken from ConsumerGroupCells, so it reads the same as
 * in the consumer groups table.
 */
#include "gui/panels/consumers/ConsumerTopicsTableColumnModel.h"

#include "common/localization/Localization.h"
#include "gui/panels/consumers/ConsumersTableColumnModel.h"

namespace orvanta::gui::panels::consumers {

using common::localization::Localization;
using widgets::controls::table::ColumnDefinition;

widgets::controls::table::TableColumnType columnType(ConsumerTopicColumn column)
{
    switch (column) {
    case ConsumerTopicColumn::EXPANSION:
        return { QStringLiteral("expansion"), QString() };
    case ConsumerTopicColumn::TOPIC:
        return { QStringLiteral("topic"), Localization::lang(QStringLiteral("Topic")) };
    // CONSUMER_LAG lands here, as would an enumerator added without its own case.
    default:
        return { QStringLiteral("consumer_lag"), Localization::lang(QStringLiteral("Consumer Lag")) };
    }
}

ColumnDefinition<ConsumerTopicRowModel> ConsumerTopicsTableColumnFactory::createColumn(
    const ConsumerTopicsTableColumnModel& model)
{
    ColumnDefinition<ConsumerTopicRowModel> definition;
    switch (model.getType()) {
    case ConsumerTopicColumn::EXPANSION:
        // The expander column has no data of its own: its text is empty and no value is set.
        definition.text = [](const ConsumerTopicRowModel&) { return QString(); };
        break;
    case ConsumerTopicColumn::TOPIC:
        definition.value = [](const ConsumerTopicRowModel& row) { return QVariant(row.getTopic()); };
        break;
    default:
        // Value and text are set apart so the lag can be ordered as a number while the cell shows
        // its formatted text.
        definition.value
            = [](const ConsumerTopicRowModel& row) { return ConsumerGroupCells::lagValue(row.getConsumerLag()); };
        definition.text
            = [](const ConsumerTopicRowModel& row) { return ConsumerGroupCells::lagText(row.getConsumerLag()); };
        break;
    }
    return definition;
}

} // namespace orvanta::gui::panels::consumers
