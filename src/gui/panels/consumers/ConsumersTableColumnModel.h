#pragma once

#include "model/dto/ConsumerGroupDTO.h"
#include "model/dto/InternalConsumerGroup.h"
#include "widgets/controls/table/ColumnTableModel.h"
#include "widgets/controls/table/TableColumnType.h"

#include <optional>

namespace orvanta::gui::panels::consumers {

// The columns of the consumer groups table.
enum class ConsumerGroupColumn {
    GROUP_ID,
    NUM_OF_MEMBERS,
    NUM_OF_TOPICS,
    CONSUMER_LAG,
    COORDINATOR,
    STATE,
    ColumnCount
};

widgets::controls::table::TableColumnType columnType(ConsumerGroupColumn column);

using ConsumerTableColumnModel = widgets::controls::table::TableColumnModelBase<ConsumerGroupColumn>;
using ConsumersTableModel
    = widgets::controls::table::ColumnTableModel<pt::model::InternalConsumerGroup, ConsumerGroupColumn>;

// Texts and sort values shared by the consumer-group tables. A missing
// number sorts as -1 (before every real one); a missing coordinator, state
// or member count shows an empty cell, a missing lag "N/A".
class ConsumerGroupCells
{
public:
    static QVariant number(std::optional<qint64> value);
    static QString decimalText(std::optional<qint64> value);
    static QVariant lagValue(std::optional<qint64> lag);
    static QString lagText(std::optional<qint64> lag);
    static std::optional<qint64> coordinatorId(const pt::model::ConsumerGroupDTO& group);
    static QString stateText(const pt::model::ConsumerGroupDTO& group);
    // The information texts of the columns that carry one.
    static QString membersInfo();
    static QString lagInfo();
    static QString coordinatorInfo();
};

// The column definitions of the consumer groups table; every cell reads the
// row's ConsumerGroupDTO made from the store's group.
class ConsumersTableColumnFactory
{
public:
    static widgets::controls::table::ColumnDefinition<pt::model::InternalConsumerGroup> createColumn(
        const ConsumerTableColumnModel& model);
    static pt::model::ConsumerGroupDTO rowOf(const pt::model::InternalConsumerGroup& group);
};

// The group filter of the consumer-group tables: no filter for an empty
// text, else the lower-cased group id contains the lower-cased text, blanks
// included.
class ConsumerGroupFilter
{
public:
    static bool matches(const QString& groupId, const QString& filter);
};

} // namespace orvanta::gui::panels::consumers
