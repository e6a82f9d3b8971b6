#pragma once

#include <QtWidgets/QTreeView>

namespace orvanta::gui::panels::consumers {

// The tree view of a consumer-group table. When the selected row goes (the
// group was deleted, or the filter hides it) the table is left without a
// selection, where a plain single-selection view would select the next row
// while the state store holds no selected group.
class ConsumerGroupTable : public QTreeView
{
    Q_OBJECT

public:
    using QTreeView::QTreeView;

protected:
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
};

} // namespace orvanta::gui::panels::consumers
