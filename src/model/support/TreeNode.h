#pragma once

#include "common/binding/ObservableList.h"

#include <QtCore/QList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace orvanta::model::support {

// A read-only view of an observable list: read and listen, never change.
template <typename E> class ObservableListView
{
public:
    explicit ObservableListView(common::binding::ObservableList<E>& list)
        : m_list(list)
    { }
    qsizetype size() const { return m_list.size(); }
    bool isEmpty() const { return m_list.size() == 0; }
    E at(qsizetype index) const { return m_list.at(index); }
    QList<E> items() const { return m_list.items(); }
    common::binding::Subscription addListener(typename common::binding::ObservableList<E>::Listener listener) const
    {
        return m_list.addListener(std::move(listener));
    }

private:
    common::binding::ObservableList<E>& m_list;
};

// A node of an ordered tree over its own derived type T (T derives from
// TreeNode<T>), whose child lists are observable so that views can follow
// them. Nodes are held by std::shared_ptr; a parent owns its children and a
// node is in at most one child list. Each change of a child list is told to
// the node's descendant-change handler and to those of every ancestor up to
// the root, nearest first. Used on the GUI thread.
template <typename T> class TreeNode
{
public:
    using NodePtr = std::shared_ptr<T>;
    using DescendantChangeHandler = std::function<void(T& source)>;

    TreeNode()
        : m_childrenView(m_children)
    { }
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;
    virtual ~TreeNode()
    {
        for (const NodePtr& child : m_children.items())
            child->m_parent = nullptr;
    }

    const ObservableListView<NodePtr>& getChildren() const { return m_childrenView; }
    // The parent, or none for a root and for a node in no list.
    T* getParent() const { return m_parent; }
    bool isRoot() const { return m_parent == nullptr; }

    // Appends at the end.
    NodePtr addChild(NodePtr child) { return addChild(std::move(child), m_children.size()); }

    // Inserts at the index (0 to the number of children) and notifies the
    // ancestors. A node that has a parent is refused, as is a node that this
    // one descends from; a bad index fails with std::out_of_range. A refused
    // node is left as it was.
    NodePtr addChild(NodePtr child, qsizetype index)
    {
        if (!child)
            throw std::invalid_argument("child is marked non-null but is null");
        if (child->m_parent)
            throw std::logic_error("Cannot add a node which already has a parent, use moveTo instead");
        for (const TreeNode* node = this; node; node = node->m_parent) {
            if (node == child.get())
                throw std::logic_error("Cannot add a node to its own subtree");
        }
        if (index < 0 || index > m_children.size())
            throw std::out_of_range("Index out of range: " + std::to_string(index));
        // Inserted before the parent is set, so a failing insert leaves the child free.
        m_children.insert(index, { child });
        child->m_parent = self();
        notifyAboutDescendantChange(*self());
        return child;
    }

    // The removed child, or none when the index does not exist; the
    // ancestors are told in both cases.
    NodePtr removeChild(qsizetype index)
    {
        NodePtr child = getChildAt(index);
        if (child) {
            m_children.removeAt(index);
            child->m_parent = nullptr;
        }
        notifyAboutDescendantChange(*self());
        return child;
    }

    // The child at the index, or none when childIndexExists says no.
    NodePtr getChildAt(qsizetype index) const { return childIndexExists(index) ? m_children.at(index) : nullptr; }
    bool childIndexExists(qsizetype index) const { return index >= 0 && index < m_children.size(); }
    // The position of the child in this node's list, or -1.
    qsizetype indexOfChild(const T& child) const
    {
        const QList<NodePtr> children = m_children.items();
        for (qsizetype i = 0; i < children.size(); ++i) {
            if (children.at(i).get() == &child)
                return i;
        }
        return -1;
    }

    // Moves this node to the end of another parent's children.
    void moveTo(T& newParent)
    {
        if (!m_parent)
            throw std::logic_error("Only a node held by a parent can be moved");
        const NodePtr keep = m_parent->removeChild(m_parent->indexOfChild(*self()));
        newParent.addChild(keep);
    }

    // Depth first, a node before its children, children in list order; the
    // result starts with this node when it matches.
    QList<T*> findChildrenSatisfying(const std::function<bool(const T&)>& predicate)
    {
        QList<T*> found;
        if (predicate(*self()))
            found.append(self());
        for (const NodePtr& child : m_children.items())
            found.append(child->findChildrenSatisfying(predicate));
        return found;
    }

    // Hands the source to this node's handler, then to each ancestor's.
    void notifyAboutDescendantChange(T& source)
    {
        if (m_onDescendantChange)
            m_onDescendantChange(source);
        if (m_parent)
            m_parent->notifyAboutDescendantChange(source);
    }

    void setDescendantChangeHandler(DescendantChangeHandler handler) { m_onDescendantChange = std::move(handler); }

private:
    T* self()
    {
        static_assert(std::is_base_of_v<TreeNode<T>, T>, "The class extending TreeNode<T> has to derive from T");
        return static_cast<T*>(this);
    }

    common::binding::ObservableList<NodePtr> m_children;
    ObservableListView<NodePtr> m_childrenView;
    T* m_parent = nullptr;
    DescendantChangeHandler m_onDescendantChange;
};

} // namespace orvanta::model::support
