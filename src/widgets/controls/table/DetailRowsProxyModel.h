#pragma once

#include <QtCore/QIdentityProxyModel>
#include <QtCore/QPersistentModelIndex>
#include <vector>

namespace orvanta::widgets::controls::table {

// A flat table seen as a tree in which every row has one child: the place of
// the row's detail widget. The child has no data of its own; everything else
// passes through unchanged, sorting and filtering included.
class DetailRowsProxyModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    explicit DetailRowsProxyModel(QObject* parent = nullptr);

    // The height of every row but the detail rows, given to views as the
    // size hint so a view need not lay out the texts of far rows to place a
    // detail (0: the cells' own hints).
    void setRowHeight(int height) { m_rowHeight = height; }

    static bool isDetailIndex(const QModelIndex& index) { return index.isValid() && index.internalId() != 0; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;

private:
    // Child ids (from 1) to the row they belong to; the persistent index
    // follows the row through sorting, filtering and updates.
    mutable std::vector<QPersistentModelIndex> m_parents;
    int m_rowHeight = 0;
};

} // namespace orvanta::widgets::controls::table
