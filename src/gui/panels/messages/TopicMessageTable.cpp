/*
 * Shows a page of messages as a sortable table. setEvents() gets a display record for each event
 * and swaps the rows in one reset; a sort proxy stands between that model and the view, so view
 * rows and source rows differ once sorted, and selection is reported in source rows. data() gives
 * texts for display and typed values for sorting. The view can also reserve a band at its lower
 * edge: updateGeometries() lengthens the scroll range for it, and scrollTo() relies on that extra
 * range to lift a row above the band.
 */
#include "gui/panels/messages/TopicMessageTable.h"

#include "common/localization/Localization.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollBar>
#include <algorithm>

namespace orvanta::gui::panels::messages {

using common::localization::Localization;

TopicMessageTableDataModel::TopicMessageTableDataModel(QObject* parent)
    : QAbstractTableModel(parent)
{ }

void TopicMessageTableDataModel::setEvents(const QList<pt::model::TopicMessageEventDTO>& events)
{
    // Filled before the reset begins, so the old rows stay in place while records are built and
    // the views see just the swap.
    std::vector<std::shared_ptr<const TopicMessageDisplayUtil>> rows;
    rows.reserve(std::size_t(events.size()));
    for (const auto& event : events)
        rows.push_back(TopicMessageDisplayUtil::buildOrFromCache(event));
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

QString TopicMessageTableDataModel::title(TopicMessageColumn column)
{
    switch (column) {
    case TopicMessageColumn::OFFSET:
        return Localization::lang("Offset");
    case TopicMessageColumn::PARTITION:
        return Localization::lang("Partition");
    case TopicMessageColumn::SIZE:
        return Localization::lang("Size");
    case TopicMessageColumn::TIME_DATE:
        return Localization::lang("Time");
    case TopicMessageColumn::KEY:
        return Localization::lang("Key");
    case TopicMessageColumn::MESSAGE:
        return Localization::lang("Message");
    case TopicMessageColumn::COUNT:
        break;
    }
    return QString();
}

int TopicMessageTableDataModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent has none; columnCount() follows the same rule.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TopicMessageTableDataModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(TopicMessageColumn::COUNT);
}

QVariant TopicMessageTableDataModel::data(const QModelIndex& index, int role) const
{
    // Tool tips take the display text, which lets a narrow column still reveal its whole value.
    if (!index.isValid() || index.row() >= rowCount()
        || (role != Qt::DisplayRole && role != SortRole && role != Qt::ToolTipRole))
        return {};
    const TopicMessageDisplayUtil& record = *m_rows[std::size_t(index.row())];
    static const pt::model::TopicMessageDTO none;
    const pt::model::TopicMessageDTO& m = record.getEvent().getMessage() ? *record.getEvent().getMessage() : none;
    const bool sort = role == SortRole;
    switch (TopicMessageColumn(index.column())) {
    case TopicMessageColumn::OFFSET:
        if (!m.getOffset())
            return {};
        // Sorted as a number, 9 comes before 10; as text, "10" would come first.
        return sort ? QVariant::fromValue<qint64>(*m.getOffset()) : QVariant(QString::number(*m.getOffset()));
    case TopicMessageColumn::PARTITION:
        if (!m.getPartition())
            return {};
        return sort ? QVariant::fromValue<qint64>(*m.getPartition()) : QVariant(QString::number(*m.getPartition()));
    case TopicMessageColumn::SIZE: {
        // A missing size counts as zero. Sorting uses the byte sum, so 1023 bytes comes before 1
        // KB and two sizes that both read "1 KB" still order correctly.
        const qint64 size = m.getKeySize().value_or(0) + m.getValueSize().value_or(0);
        return sort ? QVariant::fromValue<qint64>(size) : QVariant(TopicMessageDisplayUtil::byteCountText(size));
    }
    case TopicMessageColumn::TIME_DATE:
        if (sort) // the instant orders the rows; no date-time needs to be made
            return m.timestampMs() ? QVariant::fromValue<qint64>(*m.timestampMs()) : QVariant();
        if (m.timestampMs())
            return QVariant(TopicMessageDisplayUtil::instantText(*m.timestampMs()));
        return m.getTimestamp() ? QVariant(QString()) : QVariant(); // an invalid date-time shows as empty
    case TopicMessageColumn::KEY:
        return record.getSingleLineKey();
    case TopicMessageColumn::MESSAGE:
        return record.getSingleLineContent();
    case TopicMessageColumn::COUNT:
        break;
    }
    return {};
}

QVariant TopicMessageTableDataModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // COUNT marks the end of the columns and is not one itself. The base class answers for the
    // vertical header and for sections out of range.
    if (orientation != Qt::Horizontal || section < 0 || section >= int(TopicMessageColumn::COUNT))
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return title(TopicMessageColumn(section));
    return {};
}

TopicMessageTable::TopicMessageTable(TopicMessageTableDataModel* dataModel, QWidget* parent)
    : QTableView(parent)
    , m_data(dataModel)
    , m_sorted(new QSortFilterProxyModel(this))
    , m_placeholder(new QLabel(QStringLiteral("No messages to display"), this))
{
    setObjectName(QStringLiteral("topicMessageTable"));
    // The table takes over the model passed in and deletes it with itself.
    m_data->setParent(this);
    m_sorted->setSourceModel(m_data);
    m_sorted->setSortRole(TopicMessageTableDataModel::SortRole);
    m_sorted->setSortLocaleAware(true);
    // Unsorted until the user clicks a header.
    m_sorted->sort(-1);
    setModel(m_sorted);
    setSortingEnabled(true);
    // Has to follow setSortingEnabled(true), which sorts at once by the header's current section.
    // Section -1 brings back the source order and hides the arrow.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setAlternatingRowColors(true);
    verticalHeader()->hide();
    // By pixel, so that the scroll range can reach past the last row by any height.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setMinimumSectionSize(40);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Wide enough for the title (with the sort arrow) and a typical value.
    const QFontMetrics metrics = horizontalHeader()->fontMetrics();
    const auto fit = [&](TopicMessageColumn column, const QString& sample) {
        const int title = metrics.horizontalAdvance(TopicMessageTableDataModel::title(column)) + 40;
        setColumnWidth(int(column), std::max(title, fontMetrics().horizontalAdvance(sample) + 30));
    };
    // MESSAGE gets no width here because, as the last section, it stretches over what the others
    // leave.
    fit(TopicMessageColumn::OFFSET, QStringLiteral("00000000"));
    fit(TopicMessageColumn::PARTITION, QStringLiteral("000"));
    fit(TopicMessageColumn::SIZE, QStringLiteral("1023 bytes"));
    fit(TopicMessageColumn::TIME_DATE, QStringLiteral("2024-10-24T10:11:12.345Z"));
    fit(TopicMessageColumn::KEY, QStringLiteral("order-00000000000"));

    m_placeholder->setAlignment(Qt::AlignCenter);
    // The label lies over the viewport, so mouse events must pass through it to the table.
    m_placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A new page arrives here as a reset, which the proxy passes on from the data model.
    connect(m_sorted, &QAbstractItemModel::modelReset, this, &TopicMessageTable::updatePlaceholder);
    connect(m_sorted, &QAbstractItemModel::rowsInserted, this, &TopicMessageTable::updatePlaceholder);
    connect(m_sorted, &QAbstractItemModel::rowsRemoved, this, &TopicMessageTable::updatePlaceholder);
    // Connected after setModel(), which installs a new selection model; setting another model
    // later would leave this connection behind. Losing the current row sends no signal.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (current.isValid())
            Q_EMIT selectedRowChanged(m_sorted->mapToSource(current).row());
    });
    updatePlaceholder();
}

std::optional<int> TopicMessageTable::selectedSourceRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    // Translated so that the number fits eventAt() and recordAt(): source row 7 sorted to the top
    // gives 7, not 0.
    return m_sorted->mapToSource(rows.first()).row();
}

void TopicMessageTable::setBottomReserve(int height)
{
    height = std::max(0, height);
    if (height == m_bottomReserve)
        return;
    // Stored before the update, which reads it to work out the new range.
    m_bottomReserve = height;
    updateGeometries();
}

void TopicMessageTable::updateGeometries()
{
    // Read before the base call, which may shorten the range and so pull the position back.
    const int value = verticalScrollBar()->value();
    QTableView::updateGeometries();
    // The view sets the range to the rows' height less the viewport's; the reserve
    // lengthens it wherever the rows reach into the reserved band. A position
    // the shorter range cut back comes back within the longer one.
    const int rows = verticalHeader()->length();
    const int shown = viewport()->height() - m_bottomReserve;
    // With 1000 pixels of rows, a viewport of 400 and a reserve of 50, the base range ends at 600
    // and this one at 650; a position of 640 cut to 600 returns to 640. Rows that end above the
    // band need no extra range.
    if (m_bottomReserve > 0 && rows > shown) {
        verticalScrollBar()->setRange(0, rows - shown);
        verticalScrollBar()->setValue(std::min(value, rows - shown));
    }
}

void TopicMessageTable::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // The base class scrolls first, so the rectangle read below is the row's place after that
    // move.
    QTableView::scrollTo(index, hint);
    if (m_bottomReserve <= 0 || !index.isValid())
        return;
    // A row brought into view at the bottom lands above the reserved band.
    const QRect cell = visualRect(index);
    // bottom() is the last pixel inside the cell, hence the + 1. With a viewport of 400 and a
    // reserve of 50, a bottom of 389 gives 390 - 350 = 40 pixels to scroll.
    const int overlap = cell.bottom() + 1 - (viewport()->height() - m_bottomReserve);
    // Skipped when the move would push the row's top out of the viewport. The overlap can be added
    // directly because the scroll bar counts in pixels.
    if (overlap > 0 && cell.top() - overlap >= 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + overlap);
}

void TopicMessageTable::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // The label is a child of the table, not of the viewport, so the viewport's geometry is
    // already in the right coordinates.
    m_placeholder->setGeometry(viewport()->geometry());
}

void TopicMessageTable::updatePlaceholder()
{
    // Counts the proxy's rows, that is, what the view really shows.
    m_placeholder->setVisible(m_sorted->rowCount() == 0);
    m_placeholder->setGeometry(viewport()->geometry());
}

} // namespace orvanta::gui::panels::messages
