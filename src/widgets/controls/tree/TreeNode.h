#pragma once

#include "common/binding/ObservableList.h"

#include <QtCore/QList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace orvanta::widgets::controls::tree {

// A read-only view of an observable list: read and listen, never change.
template <typename E> class ObservableListView
{
public:
    explicit ObservableListView(common::binding::ObservableList<E>& list)
        : m_list(list)
    { }
    qsizetype size() const { return m_list.size(); }
    E at(qsizetype index) const { return m_list.at(index); }
    QList<E> items() const { return m_list.items(); }
    common::binding::Subscription addListener(typename common::binding::ObservableList<E>::Listener listener) const
    {
        return m_list.addListener(std::move(listener));
    }
    common::binding::Subscription observe(
        typename common::binding::ObservableList<E>::Listener listener, QList<E>& snapshot) const
    {
        return m_list.observe(std::move(listener), snapshot);
    }

private:
    common::binding::ObservableList<E>& m_list;
};

// A node of a small tree whose child lists are observable, so views can
// follow them. T is the concrete node class, which derives from TreeNode<T>;
// nodes are held by std::shared_ptr, a parent owns its children. A node is in
// at most one child list, and each change of a child list is told to the
// node and every ancestor up to the root. Used on the GUI thread.
template <typename T> class TreeNode
{
public:
    using NodePtr = std::shared_ptr<T>;
    using DescendantChangeHandler = std::function<void(T& source)>;

    TreeNode()
        : m_childrenView(m_children)
    {
        static_assert(std::is_base_of_v<TreeNode<T>, T>, "The class extending TreeNode<T> has to derive from T");
    }
    virtual ~TreeNode()
    {
        for (const NodePtr& child : m_children.items()) {
            child->m_parent = nullptr;
        }
    }
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    const ObservableListView<NodePtr>& getChildren() const { return m_childrenView; }
    // The node this one is attached to; none for a root or a detached node.
    T* getParent() const { return m_parent; }

    NodePtr addChild(NodePtr child) { return addChild(std::move(child), int(m_children.size())); }

    // Inserts at the index (0 to the number of children). Refuses a node
    // that has a parent, and a node of which this one is a descendant; a bad
    // index fails with std::out_of_range. A refused node is left as it was.
    NodePtr addChild(NodePtr child, int index)
    {
        if (!child) {
            throw std::invalid_argument("Cannot add an absent node");
        }
        if (child->m_parent) {
            throw std::logic_error("Cannot add a node which already has a parent, use moveTo instead");
        }
        for (const TreeNode* node = this; node; node = node->m_parent) {
            if (node == child.get()) {
                throw std::logic_error("Cannot add a node to its own subtree");
            }
        }
        if (index < 0 || index > m_children.size()) {
            throw std::out_of_range("Child index out of range");
        }
        child->m_parent = self();
        try {
            m_children.insert(index, { child });
        } catch (...) {
            child->m_parent = nullptr;
            throw;
        }
        notifyAboutDescendantChange(*self());
        return child;
    }

    // The removed child, or none when the index does not exist; ancestors
    // are told in both cases.
    NodePtr removeChild(int index)
    {
        NodePtr child = getChildAt(index);
        if (child) {
            m_children.removeAt(index);
            child->m_parent = nullptr;
        }
        notifyAboutDescendantChange(*self());
        return child;
    }

    NodePtr getChildAt(int index) const { return childIndexExists(index) ? m_children.at(index) : nullptr; }
    bool childIndexExists(int index) const { return index >= 0 && index < m_children.size(); }

    // Depth first, a node before its children, children in order; this node
    // first when it matches.
    QList<T*> findChildrenSatisfying(const std::function<bool(const T&)>& predicate)
    {
        QList<T*> found;
        if (predicate(*self())) {
            found.append(self());
        }
        for (const NodePtr& child : m_children.items()) {
            found.append(child->findChildrenSatisfying(predicate));
        }
        return found;
    }

    // Tells this node's handler, then each ancestor's, nearest first.
    void notifyAboutDescendantChange(T& source)
    {
        if (m_onDescendantChange) {
            m_onDescendantChange(source);
        }
        if (m_parent) {
            m_parent->notifyAboutDescendantChange(source);
        }
    }

    void setDescendantChangeHandler(DescendantChangeHandler handler) { m_onDescendantChange = std::move(handler); }

private:
    T* self() { return static_cast<T*>(this); }

    common::binding::ObservableList<NodePtr> m_children;
    ObservableListView<NodePtr> m_childrenView;
    T* m_parent = nullptr;
    DescendantChangeHandler m_onDescendantChange;
};

} // namespace orvanta::widgets::controls::tree
