/*
 * Shows a topic's partitions in a sortable table and a centred label in its place when there are
 * no rows. Data runs from the shared partition list into the column model, then through the filter
 * proxy to the view. For each column, columnType() supplies the key and title, while the factory
 * supplies the functions that read a cell out of a partition. Numeric cells carry a number and a
 * separate display text, so a missing figure can read "N/A" and still have a place in the sort
 * order.
 */
#include "gui/panels/topics/overview/table/TopicPartitionTable.h"

#include "common/localization/Localization.h"
#include "widgets/controls/table/RowFilterProxyModel.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::panels::topics::overview::table {

using common::localization::Localization;
using pt::model::InternalPartition;
using widgets::controls::table::ColumnDefinition;

namespace {

// A missing figure becomes -1, below any real offset or id from 0 up, so such rows gather at one
// end of a sorted column.
QVariant numberOrMissing(const std::optional<qint64>& value)
{
    return QVariant(qlonglong(value.value_or(-1)));
}

QString plain(const std::optional<qint64>& value)
{
    return value ? QString::number(*value) : QStringLiteral("N/A");
}

// The distance between the two offsets: a minimum of 5 and a maximum of 12 give 7, and equal
// offsets give 0. With either offset missing there is no count at all, which shows as "N/A" rather
// than as a misleading 0.
std::optional<qint64> messageCount(const InternalPartition& partition)
{
    if (!partition.getOffsetMin() || !partition.getOffsetMax()) {
        return std::nullopt;
    }
    return *partition.getOffsetMax() - *partition.getOffsetMin();
}

// Joins the broker ids in the order the partition lists them: replicas on brokers 3, 1 and 2 give
// "3, 1, 2", and no replicas give an empty string.
QString replicas(const InternalPartition& partition)
{
    QStringList brokers;
    for (const auto& replica : partition.getReplicas()) {
        brokers << QString::number(replica.getBroker());
    }
    return brokers.join(QStringLiteral(", "));
}

// Builds both halves of a column from one reader: an offset of 42 gives the value 42 and the text
// "42", an absent one gives -1 and "N/A". The reader is captured by value because the definition
// outlives this call.
ColumnDefinition<InternalPartition> numeric(std::function<std::optional<qint64>(const InternalPartition&)> read)
{
    ColumnDefinition<InternalPartition> definition;
    definition.value = [read](const InternalPartition& p) { return numberOrMissing(read(p)); };
    definition.text = [read](const InternalPartition& p) { return plain(read(p)); };
    return definition;
}

} // namespace

widgets::controls::table::TableColumnType columnType(TopicPartitionColumn column)
{
    switch (column) {
    case TopicPartitionColumn::PARTITION_ID:
        return { QStringLiteral("partition"), Localization::lang(QStringLiteral("Partition ID")) };
    case TopicPartitionColumn::LEADER_ID:
        return { QStringLiteral("leader"), Localization::lang(QStringLiteral("Leader ID")) };
    case TopicPartitionColumn::REPLICAS:
        return { QStringLiteral("replicas"), Localization::lang(QStringLiteral("Replicas")) };
    case TopicPartitionColumn::FIRST_OFFSET:
        return { QStringLiteral("first offset"), Localization::lang(QStringLiteral("First Offset")) };
    case TopicPartitionColumn::NEXT_OFFSET:
        // The offset the next message gets (the last message's plus one).
        return { QStringLiteral("end offset"), Localization::lang(QStringLiteral("End Offset")) };
    // Takes MESSAGE_COUNT, but also any enumerator without a case. A new column needs its own case
    // both here and in createColumn(), or it appears as a second message count.
    default:
        return { QStringLiteral("message count"), Localization::lang(QStringLiteral("Message Count")) };
    }
}

ColumnDefinition<InternalPartition> TopicPartitionTableColumnFactory::createColumn(
    const TopicPartitionTableColumnModel& model)
{
    switch (model.getType()) {
    case TopicPartitionColumn::PARTITION_ID:
        return numeric([](const InternalPartition& p) { return std::optional<qint64>(p.getPartition()); });
    case TopicPartitionColumn::LEADER_ID:
        return numeric([](const InternalPartition& p) {
            // A partition may have no leader; dereferencing only after the check turns that into
            // "N/A".
            return p.getLeader() ? std::optional<qint64>(*p.getLeader()) : std::nullopt;
        });
    case TopicPartitionColumn::REPLICAS: {
        ColumnDefinition<InternalPartition> definition;
        // The joined string is itself the value, so no separate text function is set.
        definition.value = [](const InternalPartition& p) { return QVariant(replicas(p)); };
        return definition;
    }
    case TopicPartitionColumn::FIRST_OFFSET:
        return numeric([](const InternalPartition& p) { return p.getOffsetMin(); });
    case TopicPartitionColumn::NEXT_OFFSET:
        return numeric([](const InternalPartition& p) { return p.getOffsetMax(); });
    default:
        return numeric(messageCount);
    }
}

TopicPartitionTable::TopicPartitionTable(std::shared_ptr<List> partitions, QWidget* parent)
    : QTableView(parent)
    , m_model(new TopicPartitionTableModel(&TopicPartitionTableColumnFactory::createColumn, this))
    , m_proxy(new widgets::controls::table::RowFilterProxyModel(this))
    , m_placeholder(new QLabel(QStringLiteral("No partitions to display"), viewport()))
{
    setObjectName(QStringLiteral("topicPartitionTable"));
    // The partition number identifies a row, so it has to be unique within the list.
    m_model->setRowKey([](const InternalPartition& p) { return QString::number(p.getPartition()); });
    m_model->setSource(std::move(partitions));
    m_proxy->setSourceModel(m_model);
    setModel(m_proxy);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(true);
    // Switching sorting on sorts by the header's current section at once. Column -1 undoes that,
    // so the table opens in the order of the source list until the user clicks a header.
    sortByColumn(-1, Qt::AscendingOrder);
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_placeholder->setObjectName(QStringLiteral("placeholder"));
    m_placeholder->setAlignment(Qt::AlignCenter);
    // The layout sits on the viewport, where the label is parented, so the label stays centred
    // over the row area as the table is resized.
    auto* layout = new QVBoxLayout(viewport());
    layout->addWidget(m_placeholder);
    // The label follows the proxy rather than the source model, because rows can vanish through
    // filtering as well as through a change of the list.
    for (auto signal : { &QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved }) {
        connect(m_proxy, signal, this, &TopicPartitionTable::updatePlaceholder);
    }
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &TopicPartitionTable::updatePlaceholder);
    // The source was attached before the signals were connected, so the first state has to be set
    // by hand.
    updatePlaceholder();
}

void TopicPartitionTable::updatePlaceholder()
{
    m_placeholder->setVisible(m_proxy->rowCount() == 0);
}

} // namespace orvanta::gui::panels::topics::overview::table
