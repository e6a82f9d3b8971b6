#pragma once

#include "model/dto/InternalTopic.h"
#include "widgets/controls/table/ColumnTableModel.h"
#include "widgets/controls/table/TableColumnType.h"

namespace orvanta::gui::panels::topics {

// The columns of the topic list.
enum class TopicListColumn { TOPIC_NAME, MESSAGE_COUNT, ColumnCount };

widgets::controls::table::TableColumnType columnType(TopicListColumn column);

using TopicListTableColumnModel = widgets::controls::table::TableColumnModelBase<TopicListColumn>;
using TopicListTableModel = widgets::controls::table::ColumnTableModel<pt::model::InternalTopic, TopicListColumn>;

// The column definitions of the topic list: the name, and the message
// count computed from the offsets the topic carries, shown abbreviated and
// sorted by the number.
class TopicListTableColumnFactory
{
public:
    static widgets::controls::table::ColumnDefinition<pt::model::InternalTopic> createColumn(
        const TopicListTableColumnModel& model);
    static qint64 messageCount(const pt::model::InternalTopic& topic);
};

// The topic filter of the list: no filter for an empty text, else the
// lower-cased name contains the lower-cased text (blanks included).
class TopicListFilter
{
public:
    static bool matches(const QString& topicName, const QString& filter);
};

} // namespace orvanta::gui::panels::topics
