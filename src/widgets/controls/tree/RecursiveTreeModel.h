#pragma once

#include "widgets/controls/tree/RecursiveTreeItemBase.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QPointer>
#include <memory>

class QTreeView;

namespace orvanta::widgets::controls::tree {

// Shows a tree of RecursiveTreeItems, the root included, with a check box
// per row. The items report their changes, so rows are inserted and removed
// in place and a view keeps its expansion and selection.
class RecursiveTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit RecursiveTreeModel(std::shared_ptr<RecursiveTreeItemBase> root, QObject* parent = nullptr);
    ~RecursiveTreeModel() override;

    RecursiveTreeItemBase* root() const { return m_root.get(); }
    RecursiveTreeItemBase* itemAt(const QModelIndex& index) const;
    QModelIndex indexOf(const RecursiveTreeItemBase* item) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Keeps the view's expansion and the values' expanded flags in step, both ways.
    void bindExpansion(QTreeView* view);

Q_SIGNALS:
    void expandedFlagChanged(const QModelIndex& index, bool expanded);

private:
    friend class RecursiveTreeItemBase;
    void attach(RecursiveTreeItemBase* item);

    std::shared_ptr<RecursiveTreeItemBase> m_root;
};

} // namespace orvanta::widgets::controls::tree
