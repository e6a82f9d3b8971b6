#pragma once

#include "model/dto/BrokersLogdirsDTO.h"
#include "widgets/controls/table/ColumnTableModel.h"
#include "widgets/controls/table/TableColumnType.h"

namespace orvanta::gui::panels::brokers {

// The columns of the log directories table, in display order.
enum class LogDirsColumn { NAME, ERROR, TOPICS, PARTITIONS, ColumnCount };

widgets::controls::table::TableColumnType columnType(LogDirsColumn column);

using LogDirsTableColumnModel = widgets::controls::table::TableColumnModelBase<LogDirsColumn>;
using LogDirsTableModel = widgets::controls::table::ColumnTableModel<pt::model::BrokersLogdirsDTO, LogDirsColumn>;

// One row per log directory: its path, its error (blank when healthy), and
// how many topics and partitions it holds.
class LogDirsTableColumnFactory
{
public:
    static widgets::controls::table::ColumnDefinition<pt::model::BrokersLogdirsDTO> createColumn(
        const LogDirsTableColumnModel& model);

    static qlonglong topicCount(const pt::model::BrokersLogdirsDTO& dir);
    static qlonglong partitionCount(const pt::model::BrokersLogdirsDTO& dir);
};

} // namespace orvanta::gui::panels::brokers
