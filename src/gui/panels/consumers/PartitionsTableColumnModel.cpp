/*
 * Supplies the columns of the partitions table: an id and localized title for each column, and the
 * functions that turn a partition row into cell content. createColumn picks the functions from the
 * column model's type, and they run later, once for a given row. Numbers and lags get both a raw
 * value and a separate text, while the consumer id and host set only a value.
 */
#include "gui/panels/consumers/PartitionsTableColumnModel.h"

#include "common/localization/Localization.h"
#include "gui/panels/consumers/ConsumersTableColumnModel.h"

namespace orvanta::gui::panels::consumers {

using common::localization::Localization;
using pt::model::ConsumerGroupTopicPartitionDTO;
using widgets::controls::table::ColumnDefinition;

widgets::controls::table::TableColumnType columnType(PartitionColumn column)
{
    // The default branch serves END_OFFSET, but it would also catch ColumnCount or a newly added
    // column, which would then share the id "end_offset". Give a new column its own case here and
    // in createColumn.
    switch (column) {
    case PartitionColumn::PARTITION_ID:
        return { QStringLiteral("partition_id"), Localization::lang(QStringLiteral("Partition ID")) };
    case PartitionColumn::CONSUMER_ID:
        return { QStringLiteral("consumer_id"), Localization::lang(QStringLiteral("Consumer ID")) };
    case PartitionColumn::HOST:
        return { QStringLiteral("host"), Localization::lang(QStringLiteral("Host")) };
    case PartitionColumn::CONSUMER_LAG:
        return { QStringLiteral("consumer_lag"), Localization::lang(QStringLiteral("Consumer Lag")) };
    case PartitionColumn::CURRENT_OFFSET:
        return { QStringLiteral("current_offset"), Localization::lang(QStringLiteral("Current Offset")) };
    default:
        return { QStringLiteral("end_offset"), Localization::lang(QStringLiteral("End Offset")) };
    }
}

namespace {

// An absent text becomes a null QString inside a valid QVariant, so the cell still holds a string
// and compares with the other strings of its column.
QVariant optionalText(const std::optional<QString>& text)
{
    // An absent text sorts before every present one.
    return QVariant(text.value_or(QString()));
}

} // namespace

ColumnDefinition<ConsumerGroupTopicPartitionDTO> PartitionsTableColumnFactory::createColumn(
    const PartitionsTableColumnModel& model)
{
    using Cells = ConsumerGroupCells;
    using Row = ConsumerGroupTopicPartitionDTO;
    ColumnDefinition<Row> definition;
    switch (model.getType()) {
    case PartitionColumn::PARTITION_ID:
        definition.value = [](const Row& p) { return Cells::number(p.getPartition()); };
        definition.text = [](const Row& p) { return Cells::decimalText(p.getPartition()); };
        break;
    case PartitionColumn::CONSUMER_ID:
        definition.value = [](const Row& p) { return optionalText(p.getConsumerId()); };
        break;
    case PartitionColumn::HOST:
        definition.value = [](const Row& p) { return optionalText(p.getHost()); };
        break;
    case PartitionColumn::CONSUMER_LAG:
        // The value and the text come from the same lag through different helpers, so a change to
        // how an unknown lag is treated has to be made in both.
        definition.value = [](const Row& p) { return Cells::lagValue(p.getConsumerLag()); };
        definition.text = [](const Row& p) { return Cells::lagText(p.getConsumerLag()); };
        break;
    case PartitionColumn::CURRENT_OFFSET:
        definition.value = [](const Row& p) { return Cells::number(p.getCurrentOffset()); };
        definition.text = [](const Row& p) { return Cells::decimalText(p.getCurrentOffset()); };
        break;
    default:
        definition.value = [](const Row& p) { return Cells::number(p.getEndOffset()); };
        definition.text = [](const Row& p) { return Cells::decimalText(p.getEndOffset()); };
        break;
    }
    return definition;
}

} // namespace orvanta::gui::panels::consumers
