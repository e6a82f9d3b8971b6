/*
 * Defines the columns of the log directories table: columnType gives each one its id and
 * translated title, and createColumn supplies the functions that read its cells from a directory.
 * The two switches must agree on the columns, and each count column uses one counting method for
 * both its value and its text.
 */
#include "gui/panels/brokers/LogDirsTableColumnModel.h"

#include "common/localization/Localization.h"

namespace orvanta::gui::panels::brokers {

using common::localization::Localization;
using pt::model::BrokersLogdirsDTO;
using widgets::controls::table::ColumnDefinition;

// Only the title is translated; the id stays the same in every language.
widgets::controls::table::TableColumnType columnType(LogDirsColumn column)
{
    switch (column) {
    case LogDirsColumn::NAME:
        return { QStringLiteral("name"), Localization::lang(QStringLiteral("Name")) };
    case LogDirsColumn::ERROR:
        return { QStringLiteral("error"), Localization::lang(QStringLiteral("Error")) };
    case LogDirsColumn::TOPICS:
        return { QStringLiteral("topics"), Localization::lang(QStringLiteral("Topics")) };
    // PARTITIONS is handled here, and so would be a column added to the enum without its own case;
    // createColumn works the same way.
    default:
        return { QStringLiteral("partitions"), Localization::lang(QStringLiteral("Partitions")) };
    }
}

qlonglong LogDirsTableColumnFactory::topicCount(const BrokersLogdirsDTO& dir)
{
    return dir.getTopics() ? qlonglong(dir.getTopics()->size()) : 0;
}

// Adds up the partition lists of all topics, a missing list counting as 0: topics with 3
// partitions, no list and 2 partitions give 5.
qlonglong LogDirsTableColumnFactory::partitionCount(const BrokersLogdirsDTO& dir)
{
    qlonglong count = 0;
    if (dir.getTopics()) {
        for (const auto& topic : *dir.getTopics()) {
            count += topic.getPartitions() ? qlonglong(topic.getPartitions()->size()) : 0;
        }
    }
    return count;
}

ColumnDefinition<BrokersLogdirsDTO> LogDirsTableColumnFactory::createColumn(const LogDirsTableColumnModel& model)
{
    ColumnDefinition<BrokersLogdirsDTO> definition;
    switch (model.getType()) {
    case LogDirsColumn::NAME:
        definition.value = [](const BrokersLogdirsDTO& dir) { return QVariant(dir.getName().value_or(QString())); };
        break;
    case LogDirsColumn::ERROR:
        definition.value = [](const BrokersLogdirsDTO& dir) { return QVariant(dir.getError().value_or(QString())); };
        definition.tooltip = [](const BrokersLogdirsDTO& dir) { return dir.getError().value_or(QString()); };
        break;
    case LogDirsColumn::TOPICS:
        // The value stays a number, while the text is plain digits without group separators: 1200
        // reads "1200".
        definition.value = [](const BrokersLogdirsDTO& dir) { return QVariant(topicCount(dir)); };
        definition.text = [](const BrokersLogdirsDTO& dir) { return QString::number(topicCount(dir)); };
        break;
    default:
        definition.value = [](const BrokersLogdirsDTO& dir) { return QVariant(partitionCount(dir)); };
        definition.text = [](const BrokersLogdirsDTO& dir) { return QString::number(partitionCount(dir)); };
        break;
    }
    return definition;
}

} // namespace orvanta::gui::panels::brokers
