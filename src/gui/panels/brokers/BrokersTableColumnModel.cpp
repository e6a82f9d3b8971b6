/*
 * Defines what the brokers table displays and sorts by. For a column, createColumn() pairs a
 * sortable value with a display text, so that a formatted cell still sorts by its number.
 * DiskUsage and the skew helpers supply keys that put absent figures before present ones.
 * BrokersTableModel feeds these definitions to the generic column model, gives it the broker id as
 * row key and adds hints to the headers that have an information text.
 */
#include "gui/panels/brokers/BrokersTableColumnModel.h"

#include "common/localization/Localization.h"
#include "common/util/VeBytesFormatter.h"
#include "widgets/controls/ControlIcons.h"

#include <QtCore/QLocale>
#include <limits>

namespace orvanta::gui::panels::brokers {

using common::localization::Localization;
using logic::state::BrokerWithDiskUsage;
using widgets::controls::table::ColumnDefinition;
using widgets::controls::table::TableColumnType;

// HOST has no case of its own and is served by the default branch, so a new column without a case
// would get the host's key and title.
TableColumnType columnType(BrokersColumn column)
{
    switch (column) {
    case BrokersColumn::BROKER_ID:
        return { QStringLiteral("broker"), Localization::lang(QStringLiteral("Broker ID")) };
    case BrokersColumn::DISK_USAGE:
        return { QStringLiteral("disk_usage"), Localization::lang(QStringLiteral("Disk Usage")) };
    case BrokersColumn::PARTITION_SKEW:
        return { QStringLiteral("partition_skew"), Localization::lang(QStringLiteral("Partition Skew")) };
    case BrokersColumn::LEADERS:
        return { QStringLiteral("leader"), Localization::lang(QStringLiteral("Leader")) };
    case BrokersColumn::LEADER_SKEW:
        return { QStringLiteral("leader_skew"), Localization::lang(QStringLiteral("Leader Skew")) };
    case BrokersColumn::ONLINE_PARTITIONS:
        return { QStringLiteral("online_partitions"), Localization::lang(QStringLiteral("Online Partitions")) };
    case BrokersColumn::PORT:
        return { QStringLiteral("port"), Localization::lang(QStringLiteral("Port")) };
    default:
        return { QStringLiteral("host"), Localization::lang(QStringLiteral("Host")) };
    }
}

// An empty result is what headerData() takes as the sign of a plain header, so giving a column a
// text here is enough to give it an icon and a tooltip.
QString columnInfo(BrokersColumn column)
{
    switch (column) {
    case BrokersColumn::PARTITION_SKEW:
        return Localization::lang(QStringLiteral(
            "Partition skew occurs when some partitions have significantly more messages or larger data volumes than "
            "others, leading to uneven processing loads and potential performance bottlenecks."));
    case BrokersColumn::LEADER_SKEW:
        return Localization::lang(QStringLiteral(
            "Leader skew occurs when some brokers are assigned the leader role for many more partitions compared to "
            "others, causing those brokers to handle more read and write requests and potentially leading to uneven "
            "resource utilization and performance issues within the cluster."));
    default:
        return {};
    }
}

// Compares the keys instead of subtracting them, which cannot overflow. The segment count plays no
// part: two usages of 1024 bytes with 1 and 5 segments compare equal although their texts differ.
// An absent size has key -1 and so comes before an empty broker's 0.
int DiskUsage::compareTo(const DiskUsage& other) const
{
    const qlonglong left = sortKey();
    const qlonglong right = other.sortKey();
    return left < right ? -1 : (left > right ? 1 : 0);
}

QString DiskUsage::text() const
{
    // One missing figure is enough for "N/A", yet the row still sorts by its size if it has one.
    // Such a cell can therefore stand between rows with real figures.
    if (!m_size || !m_segmentCount) {
        return QStringLiteral("N/A");
    }
    return common::util::VeBytesFormatter::byteCountToDisplaySize(*m_size, 2) + QStringLiteral(" / ")
        + QString::number(*m_segmentCount) + QStringLiteral(" segments");
}

DiskUsage BrokersTableColumnFactory::diskUsage(const BrokerWithDiskUsage& row)
{
    return DiskUsage(row.diskUsageDTO.getSegmentSize(), row.diskUsageDTO.getSegmentCount());
}

QString BrokersTableColumnFactory::skewText(const std::optional<model::support::Decimal>& skew)
{
    if (!skew) {
        return QStringLiteral("N/A");
    }
    // The shortest form adds no trailing zeros, so 12.5 does not become 12.500. The decimal sign
    // follows the default locale.
    return QLocale().toString(skew->toDouble(), 'f', QLocale::FloatingPointShortest);
}

double BrokersTableColumnFactory::skewSortKey(const std::optional<model::support::Decimal>& skew)
{
    // lowest() is the most negative double, whereas min() would be the smallest positive one and
    // would put absent skews after negative skews such as -33.3.
    return skew ? skew->toDouble() : std::numeric_limits<double>::lowest();
}

ColumnDefinition<BrokerWithDiskUsage> BrokersTableColumnFactory::createColumn(const BrokersTableColumnModel& model)
{
    using Row = BrokerWithDiskUsage;
    // The value stays an integer so that broker 9 sorts before broker 10, which a text comparison
    // would reverse. The text has no group separators: id 1001 reads 1001 in any locale.
    auto plainNumber = [](std::function<qlonglong(const Row&)> number) {
        ColumnDefinition<Row> definition;
        definition.value = [number](const Row& row) { return QVariant(number(row)); };
        definition.text = [number](const Row& row) { return QString::number(number(row)); };
        return definition;
    };
    // The accessor is captured by value in both lambdas, because the definition outlives this
    // call. An absent skew sorts by the lowest double but reads "N/A".
    auto skew = [](std::function<std::optional<model::support::Decimal>(const Row&)> value) {
        ColumnDefinition<Row> definition;
        definition.value = [value](const Row& row) { return QVariant(skewSortKey(value(row))); };
        definition.text = [value](const Row& row) { return skewText(value(row)); };
        return definition;
    };
    switch (model.getType()) {
    case BrokersColumn::BROKER_ID:
        return plainNumber([](const Row& row) { return qlonglong(row.broker.getId()); });
    case BrokersColumn::DISK_USAGE: {
        ColumnDefinition<Row> definition;
        // Only the numeric key goes into the variant, so sorting needs no knowledge of the
        // DiskUsage type.
        definition.value = [](const Row& row) { return QVariant(diskUsage(row).sortKey()); };
        definition.text = [](const Row& row) { return diskUsage(row).text(); };
        return definition;
    }
    case BrokersColumn::PARTITION_SKEW:
        return skew([](const Row& row) { return row.broker.getPartitionsSkew(); });
    case BrokersColumn::LEADERS:
        // An absent count becomes 0 in both the value and the text, so it cannot be told apart
        // from a real 0, unlike an absent skew.
        return plainNumber([](const Row& row) { return qlonglong(row.broker.getPartitionsLeader().value_or(0)); });
    case BrokersColumn::LEADER_SKEW:
        return skew([](const Row& row) { return row.broker.getLeadersSkew(); });
    case BrokersColumn::ONLINE_PARTITIONS:
        return plainNumber([](const Row& row) { return qlonglong(row.broker.getPartitions().value_or(0)); });
    case BrokersColumn::PORT:
        return plainNumber([](const Row& row) { return qlonglong(row.broker.getPort()); });
    default: {
        ColumnDefinition<Row> definition;
        // Without a text function, the host string is the only content this definition supplies,
        // and it sorts as text.
        definition.value = [](const Row& row) { return QVariant(row.broker.getHost()); };
        return definition;
    }
    }
}

BrokersTableModel::BrokersTableModel(QObject* parent)
    : BrokersTableBaseModel(&BrokersTableColumnFactory::createColumn, parent)
{
    // The key is the id in decimal text. BrokersView::storeSelectionChanged() builds the same form
    // to find a broker's row again, so the two have to change together.
    setRowKey([](const BrokerWithDiskUsage& row) { return QString::number(row.broker.getId()); });
}

void BrokersTableModel::setShowHints(bool show)
{
    if (m_showHints == show) {
        return;
    }
    m_showHints = show;
    // The last section is inclusive, hence the minus one. Without this signal the views would keep
    // painting the old headers.
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

// Answers the tooltip and decoration roles for headers with an information text and leaves the
// rest to the base class. With hints off, those two roles return an empty variant at once and do
// not reach the base.
QVariant BrokersTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < columnCount()) {
        // The section number is taken as the enum value, so the model's columns must stay in enum
        // order: section 2 is PARTITION_SKEW and section 4 is LEADER_SKEW. The range check above
        // keeps the cast within the table's columns.
        const QString info = columnInfo(BrokersColumn(section));
        if (!info.isEmpty()) {
            if (role == Qt::ToolTipRole) {
                return m_showHints ? QVariant(info) : QVariant();
            }
            if (role == Qt::DecorationRole) {
                return m_showHints
                    ? QVariant(widgets::controls::ControlIcons::icon(QStringLiteral("HELP_CIRCLE_OUTLINE")))
                    : QVariant();
            }
        }
    }
    return BrokersTableBaseModel::headerData(section, orientation, role);
}

} // namespace orvanta::gui::panels::brokers
