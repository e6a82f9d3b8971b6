/*
 * Adds one child under each row of a flat source table and tells the two levels apart by the
 * internal id: 0 for a table row, a positive number for a detail. Asking index() for a row's child
 * registers that row in m_parents, and parent() turns the id back into the row. Mapping to and
 * from the source goes by position and knows table rows alone, so the other overrides treat detail
 * indexes first and leave the rest to the identity proxy.
 */
#include "widgets/controls/table/DetailRowsProxyModel.h"

#include <QtCore/QSize>

namespace orvanta::widgets::controls::table {

DetailRowsProxyModel::DetailRowsProxyModel(QObject* parent)
    : QIdentityProxyModel(parent)
{
    // A reset invalidates the persistent indexes, so the table is emptied and ids start again from
    // 1.
    connect(this, &QAbstractItemModel::modelReset, this, [this] { m_parents.clear(); });
}

QModelIndex DetailRowsProxyModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!parent.isValid()) {
        // Rows carry no pointer of the source (a sorting proxy's would be
        // taken for a detail id); they map to the source by position.
        return hasIndex(row, column) ? createIndex(row, column, quintptr(0)) : QModelIndex();
    }
    // The only child is at row 0, column 0, and a detail has no children itself.
    if (isDetailIndex(parent) || row != 0 || column != 0 || parent.model() != this) {
        return {};
    }
    // Few rows ever show a detail, so a linear search is enough; the slot of
    // a row that has gone is reused.
    const QModelIndex owner = parent.siblingAtColumn(0);
    quintptr id = 0;
    // The size of the list stands for "no free slot found yet".
    size_t freeSlot = m_parents.size();
    for (size_t i = 0; i < m_parents.size(); ++i) {
        if (m_parents[i] == owner) {
            id = quintptr(i + 1);
            break;
        }
        if (!m_parents[i].isValid() && freeSlot == m_parents.size()) {
            freeSlot = i;
        }
    }
    if (id == 0) {
        if (freeSlot == m_parents.size()) {
            m_parents.emplace_back(owner);
        } else {
            m_parents[freeSlot] = QPersistentModelIndex(owner);
        }
        // Slot plus one keeps 0 free for table rows: with slot 0 vacated and slot 1 taken by
        // another row, the new detail gets slot 0 and id 1.
        id = quintptr(freeSlot + 1);
    }
    return createIndex(0, 0, id);
}

QModelIndex DetailRowsProxyModel::parent(const QModelIndex& child) const
{
    if (!isDetailIndex(child)) {
        return {};
    }
    // An id beyond the list, or one whose row has gone, yields an invalid parent.
    const size_t at = size_t(child.internalId() - 1);
    return at < m_parents.size() ? QModelIndex(m_parents.at(at)) : QModelIndex();
}

int DetailRowsProxyModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid()) {
        return QIdentityProxyModel::rowCount(parent);
    }
    // Column 0 alone carries the child, in line with the usual rule for Qt tree models.
    return isDetailIndex(parent) || parent.column() != 0 ? 0 : 1;
}

int DetailRowsProxyModel::columnCount(const QModelIndex& parent) const
{
    return QIdentityProxyModel::columnCount(parent.isValid() ? QModelIndex() : parent);
}

bool DetailRowsProxyModel::hasChildren(const QModelIndex& parent) const
{
    return rowCount(parent) > 0;
}

QModelIndex DetailRowsProxyModel::sibling(int row, int column, const QModelIndex& index) const
{
    // Answered here because a detail has no source index through which a sibling could be found.
    if (isDetailIndex(index)) {
        return row == 0 && column == 0 ? index : QModelIndex();
    }
    return index.isValid() ? this->index(row, column) : QModelIndex();
}

QVariant DetailRowsProxyModel::data(const QModelIndex& index, int role) const
{
    if (isDetailIndex(index)) {
        return {};
    }
    if (role == Qt::SizeHintRole && m_rowHeight > 0) {
        const QVariant own = QIdentityProxyModel::data(index, role);
        // A hint from the source wins; otherwise a row height of 24 gives QSize(-1, 24), which
        // leaves the width open.
        return own.isValid() ? own : QVariant(QSize(-1, m_rowHeight));
    }
    return QIdentityProxyModel::data(index, role);
}

Qt::ItemFlags DetailRowsProxyModel::flags(const QModelIndex& index) const
{
    if (isDetailIndex(index)) {
        return Qt::ItemIsEnabled;
    }
    // Table models say their rows never have children; these have one.
    return QIdentityProxyModel::flags(index) & ~Qt::ItemNeverHasChildren;
}

QModelIndex DetailRowsProxyModel::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || isDetailIndex(proxyIndex) || !sourceModel()) {
        return {};
    }
    return sourceModel()->index(proxyIndex.row(), proxyIndex.column());
}

QModelIndex DetailRowsProxyModel::mapFromSource(const QModelIndex& sourceIndex) const
{
    // Nested source rows have no place here, as the source is treated as flat.
    if (!sourceIndex.isValid() || sourceIndex.parent().isValid()) {
        return {};
    }
    return createIndex(sourceIndex.row(), sourceIndex.column(), quintptr(0));
}

} // namespace orvanta::widgets::controls::table
