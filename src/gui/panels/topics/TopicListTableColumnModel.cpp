/*
 * Defines the two columns of the topic list and the name filter. Cells are described by functions
 * that work on the topic they are handed, so nothing is cached here and a replaced topic shows its
 * new count.
 */
#include "gui/panels/topics/TopicListTableColumnModel.h"

#include "common/localization/Localization.h"
#include "common/util/VeStringUtils.h"
#include "pt/util/StatUtils.h"

namespace orvanta::gui::panels::topics {

using common::localization::Localization;
using pt::model::InternalTopic;
using widgets::controls::table::ColumnDefinition;

widgets::controls::table::TableColumnType columnType(TopicListColumn column)
{
    // Every value other than TOPIC_NAME gets the message column, ColumnCount included.
    switch (column) {
    case TopicListColumn::TOPIC_NAME:
        return { QStringLiteral("topic name"), Localization::lang(QStringLiteral("Topic")) };
    default:
        return { QStringLiteral("messages"), Localization::lang(QStringLiteral("# Msgs")) };
    }
}

qint64 TopicListTableColumnFactory::messageCount(const InternalTopic& topic)
{
    // Summed again from the partitions on each call, and value, text and tooltip each call it.
    return pt::util::StatUtils::countMessages(topic.getPartitions().values());
}

ColumnDefinition<InternalTopic> TopicListTableColumnFactory::createColumn(const TopicListTableColumnModel& model)
{
    ColumnDefinition<InternalTopic> definition;
    if (model.getType() == TopicListColumn::TOPIC_NAME) {
        definition.value = [](const InternalTopic& topic) { return QVariant(topic.getName()); };
        // The side pane is narrow: a long name is cut, whole in the tooltip.
        definition.tooltip = [](const InternalTopic& topic) { return topic.getName(); };
        return definition;
    }
    // Kept as a number so that sorting is numeric: 900 comes before 1200, while as text 1200 would
    // come first. The short form is for display only, and the tooltip gives the full count.
    definition.value = [](const InternalTopic& topic) { return QVariant(qlonglong(messageCount(topic))); };
    definition.text
        = [](const InternalTopic& topic) { return common::util::VeStringUtils::abbreviateNumber(messageCount(topic)); };
    definition.tooltip = [](const InternalTopic& topic) { return QLocale().toString(qlonglong(messageCount(topic))); };
    return definition;
}

bool TopicListFilter::matches(const QString& topicName, const QString& filter)
{
    if (filter.isEmpty()) {
        return true;
    }
    // With the filter ord, Orders matches; with a blank typed before ord it does not, as the text
    // is not trimmed.
    return topicName.toLower().contains(filter.toLower());
}

} // namespace orvanta::gui::panels::topics
