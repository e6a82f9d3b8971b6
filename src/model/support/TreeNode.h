#pragma once

#include <QtCore/QList>
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

namespace orvanta::model::support {

// A node of an ordered tree over its own derived type T (T derives from
// TreeNode<T>). Children are owned by their parent; a node knows its parent.
// Change listeners of a node hear about changes of its subtree.
template <typename T> class TreeNode
{
public:
    using ChangeListener = std::function<void(T& changed)>;

    TreeNode() = default;
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;
    virtual ~TreeNode()
    {
        for (const auto& child : m_children)
            child->m_parent = nullptr;
    }

    const QList<std::shared_ptr<T>>& getChildren() const { return m_children; }
    // The parent, or nullptr for a root.
    T* getParent() const { return m_parent; }
    bool isRoot() const { return m_parent == nullptr; }

    void addChild(std::shared_ptr<T> child) { addChild(std::move(child), m_children.size()); }
    // Inserts at the index (clamped to the list) and notifies the ancestors.
    void addChild(std::shared_ptr<T> child, qsizetype index)
    {
        if (!child)
            throw std::invalid_argument("child is marked non-null but is null");
        if (child->m_parent)
            throw std::logic_error("Cannot add a node which already has a parent, use moveTo instead");
        index = std::clamp<qsizetype>(index, 0, m_children.size());
        child->m_parent = self();
        m_children.insert(index, std::move(child));
        notifyChanged(*self());
    }
    // Removes the child; false when it is not a child of this node.
    bool removeChild(const T& child)
    {
        for (qsizetype i = 0; i < m_children.size(); ++i) {
            if (m_children.at(i).get() == &child) {
                m_children.at(i)->m_parent = nullptr;
                m_children.removeAt(i);
                notifyChanged(*self());
                return true;
            }
        }
        return false;
    }
    // Moves this node below another parent (at the end).
    void moveTo(T& newParent)
    {
        std::shared_ptr<T> keep;
        if (m_parent) {
            for (const auto& sibling : m_parent->m_children) {
                if (sibling.get() == self())
                    keep = sibling;
            }
            m_parent->removeChild(*self());
        }
        if (!keep)
            throw std::logic_error("Only a node held by a parent can be moved");
        newParent.addChild(std::move(keep));
    }

    void addChangeListener(ChangeListener listener) { m_listeners.append(std::move(listener)); }

protected:
    // Tells this node's listeners and those of every ancestor.
    void notifyChanged(T& changed)
    {
        for (TreeNode* node = this; node; node = node->m_parent) {
            for (const auto& listener : node->m_listeners)
                listener(changed);
        }
    }

private:
    T* self() { return static_cast<T*>(this); }

    QList<std::shared_ptr<T>> m_children;
    T* m_parent = nullptr;
    QList<ChangeListener> m_listeners;
};

} // namespace orvanta::model::support
