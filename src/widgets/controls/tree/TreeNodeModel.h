#pragma once

#include "widgets/controls/table/ItemDataRole.h"
#include "widgets/controls/tree/TreeNode.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QHash>
#include <QtGui/QIcon>
#include <vector>

namespace orvanta::widgets::controls::tree {

// How one column of a tree shows a node.
template <typename T> struct TreeColumn
{
    QString title;
    std::function<QString(const T&)> text;
    std::function<QIcon(const T&)> icon;
    std::function<QString(const T&)> tooltip;
};

// An item model over a TreeNode tree (the root itself is not shown). It
// follows every child list, inserting and removing rows where they change, so
// views keep their expanded and selected rows; nodeChanged() repaints a node
// whose own data changed. ItemRole holds the node as a T*.
template <typename T> class TreeNodeModel : public QAbstractItemModel
{
public:
    using NodePtr = std::shared_ptr<T>;

    TreeNodeModel(NodePtr root, std::vector<TreeColumn<T>> columns, QObject* parent = nullptr)
        : QAbstractItemModel(parent)
        , m_root(std::move(root))
        , m_columns(std::move(columns))
    {
        attach(m_root.get());
    }
    ~TreeNodeModel() override
    {
        for (auto it = m_subscriptions.begin(); it != m_subscriptions.end(); ++it) {
            it.value().unsubscribe();
        }
    }

    T* root() const { return m_root.get(); }

    static T* nodeOf(const QModelIndex& index)
    {
        return index.isValid() ? static_cast<T*>(index.internalPointer()) : nullptr;
    }

    // The index of a shown node (column 0); invalid for the root or a node not shown.
    QModelIndex indexOf(const T* node) const
    {
        if (!node || node == m_root.get() || !node->getParent()) {
            return {};
        }
        const QList<NodePtr>& siblings = m_mirror.value(node->getParent());
        for (int row = 0; row < int(siblings.size()); ++row) {
            if (siblings.at(row).get() == node) {
                return createIndex(row, 0, const_cast<T*>(node));
            }
        }
        return {};
    }

    void nodeChanged(const T* node)
    {
        const QModelIndex index = indexOf(node);
        if (index.isValid()) {
            Q_EMIT dataChanged(index, index.siblingAtColumn(columnCount() - 1));
        }
    }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override
    {
        const T* owner = parent.isValid() ? nodeOf(parent) : m_root.get();
        const QList<NodePtr>& children = m_mirror.value(owner);
        if (row < 0 || row >= children.size() || column < 0 || column >= columnCount()) {
            return {};
        }
        return createIndex(row, column, children.at(row).get());
    }

    QModelIndex parent(const QModelIndex& child) const override
    {
        const T* node = nodeOf(child);
        return node ? indexOf(node->getParent()) : QModelIndex();
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        if (parent.isValid() && parent.column() != 0) {
            return 0;
        }
        return int(m_mirror.value(parent.isValid() ? nodeOf(parent) : m_root.get()).size());
    }
    int columnCount(const QModelIndex& = {}) const override { return int(m_columns.size()); }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        T* node = nodeOf(index);
        if (!node || index.column() >= columnCount()) {
            return {};
        }
        const TreeColumn<T>& column = m_columns.at(size_t(index.column()));
        switch (role) {
        case Qt::DisplayRole:
        case table::RawValueRole:
            return column.text ? QVariant(column.text(*node)) : QVariant();
        case Qt::DecorationRole:
            return column.icon ? QVariant(column.icon(*node)) : QVariant();
        case Qt::ToolTipRole:
            return column.tooltip ? QVariant(column.tooltip(*node)) : QVariant();
        case table::ItemRole:
            return QVariant::fromValue(node);
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount()) {
            return m_columns.at(size_t(section)).title;
        }
        return {};
    }

private:
    void attach(T* node)
    {
        QList<NodePtr> children;
        m_subscriptions.insert(node,
            node->getChildren().observe(
                [this, node](const common::binding::ListChange<NodePtr>& change) { onChildrenChanged(node, change); },
                children));
        m_mirror.insert(node, children);
        for (const NodePtr& child : children) {
            attach(child.get());
        }
    }

    void detach(T* node)
    {
        for (const NodePtr& child : m_mirror.value(node)) {
            detach(child.get());
        }
        m_subscriptions.take(node).unsubscribe();
        m_mirror.remove(node);
    }

    void onChildrenChanged(T* owner, const common::binding::ListChange<NodePtr>& change)
    {
        const QModelIndex parent = indexOf(owner);
        if (!change.removed.isEmpty()) {
            beginRemoveRows(parent, int(change.from), int(change.from + change.removed.size() - 1));
            for (const NodePtr& child : change.removed) {
                detach(child.get());
            }
            m_mirror[owner].remove(change.from, change.removed.size());
            endRemoveRows();
        }
        if (!change.added.isEmpty()) {
            beginInsertRows(parent, int(change.from), int(change.from + change.added.size() - 1));
            QList<NodePtr>& children = m_mirror[owner];
            for (qsizetype i = 0; i < change.added.size(); ++i) {
                children.insert(change.from + i, change.added.at(i));
            }
            for (const NodePtr& child : change.added) {
                attach(child.get());
            }
            endInsertRows();
        }
    }

    NodePtr m_root;
    std::vector<TreeColumn<T>> m_columns;
    QHash<const T*, QList<NodePtr>> m_mirror;
    QHash<const T*, common::binding::Subscription> m_subscriptions;
};

} // namespace orvanta::widgets::controls::tree
