/*
 * Drops the current index before its row is removed, so that the base view has none to move to a
 * neighbouring row.
 */
#include "gui/panels/consumers/ConsumerGroupTable.h"

#include <QtCore/QItemSelectionModel>

namespace orvanta::gui::panels::consumers {

void ConsumerGroupTable::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    const auto removed = [&](const QModelIndex& index) {
        return index.isValid() && index.parent() == parent && index.row() >= start && index.row() <= end;
    };
    if (selectionModel() && removed(currentIndex())) {
        // With no selected row, or one that goes too, everything is cleared; a selected row that
        // stays keeps its selection.
        const QModelIndexList selected = selectionModel()->selectedRows();
        if (selected.isEmpty() || removed(selected.first()))
            selectionModel()->clear();
        else
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    QTreeView::rowsAboutToBeRemoved(parent, start, end);
}

} // namespace orvanta::gui::panels::consumers
