#pragma once

#include "logic/state/BrokerWithDiskUsage.h"
#include "model/support/Decimal.h"
#include "widgets/controls/table/ColumnTableModel.h"
#include "widgets/controls/table/TableColumnType.h"

#include <compare>
#include <optional>

namespace orvanta::gui::panels::brokers {

// The columns of the brokers table, in display order.
enum class BrokersColumn {
    BROKER_ID,
    DISK_USAGE,
    PARTITION_SKEW,
    LEADERS,
    LEADER_SKEW,
    ONLINE_PARTITIONS,
    PORT,
    HOST,
    ColumnCount
};

widgets::controls::table::TableColumnType columnType(BrokersColumn column);
// The information text of a column's header; empty for plain headers.
QString columnInfo(BrokersColumn column);

// The sortable value of the Disk Usage column: ordered by size alone; an
// absent size comes before every size and equals another absent one.
class DiskUsage
{
public:
    DiskUsage(std::optional<qint64> size, std::optional<qint32> segmentCount)
        : m_size(size)
        , m_segmentCount(segmentCount)
    { }

    std::optional<qint64> size() const { return m_size; }
    std::optional<qint32> segmentCount() const { return m_segmentCount; }

    // Negative, 0 or positive as this one comes before, with or after the other.
    int compareTo(const DiskUsage& other) const;
    friend std::strong_ordering operator<=>(const DiskUsage& left, const DiskUsage& right)
    {
        return left.compareTo(right) <=> 0;
    }
    friend bool operator==(const DiskUsage& left, const DiskUsage& right) { return left.compareTo(right) == 0; }

    // What the table sorts by: the size, -1 without one.
    qlonglong sortKey() const { return m_size.value_or(-1); }
    // "1.50 KB / 3 segments"; "N/A" without a size or a count.
    QString text() const;

private:
    std::optional<qint64> m_size;
    std::optional<qint32> m_segmentCount;
};

using BrokersTableColumnModel = widgets::controls::table::TableColumnModelBase<BrokersColumn>;
using BrokersTableBaseModel
    = widgets::controls::table::ColumnTableModel<logic::state::BrokerWithDiskUsage, BrokersColumn>;

// The cell values and texts of the brokers table. A count that the cluster
// did not give counts as none (a broker leading nothing leads 0); a skew
// shows whatever its sign, "N/A" only when it could not be computed.
class BrokersTableColumnFactory
{
public:
    static widgets::controls::table::ColumnDefinition<logic::state::BrokerWithDiskUsage> createColumn(
        const BrokersTableColumnModel& model);

    static DiskUsage diskUsage(const logic::state::BrokerWithDiskUsage& row);
    // The locale's number form, at most three fraction digits; "N/A" when absent.
    static QString skewText(const std::optional<model::support::Decimal>& skew);
    // The skew as a double; an absent one before every skew.
    static double skewSortKey(const std::optional<model::support::Decimal>& skew);
};

// The brokers table's item model; the two skew headers carry an information
// icon and text while hints are shown.
class BrokersTableModel : public BrokersTableBaseModel
{
public:
    explicit BrokersTableModel(QObject* parent = nullptr);

    void setShowHints(bool show);
    bool showHints() const { return m_showHints; }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    bool m_showHints = false;
};

} // namespace orvanta::gui::panels::brokers
