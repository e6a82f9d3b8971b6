#pragma once

#include "common/binding/ObservableList.h"
#include "common/binding/ObservableValue.h"
#include "widgets/controls/tree/RecursiveTreeItemBase.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace orvanta::widgets::controls::tree {

// A check-box tree item that builds and keeps a whole tree from a root
// value and a callback giving each value's observable list of child values.
// It mirrors each value's expanded flag (where a callback gives one) and
// hides every child that neither passes the shared filter nor has a
// descendant that passes; the root itself is never filtered. The whole
// tree is built at once; a change of the filter re-tests every item. Used
// on the GUI thread.
template <typename T> class RecursiveTreeItem : public RecursiveTreeItemBase
{
public:
    using ChildrenFactory = std::function<common::binding::ObservableList<T>&(const T&)>;
    using ExpandedProperty = std::function<common::binding::ObservableValue<bool>*(const T&)>;
    using Predicate = std::function<bool(const T&)>;
    // The filter: no predicate (a null pointer) shows everything.
    using FilterSource = common::binding::ObservableValue<std::shared_ptr<const Predicate>>;
    using TextOf = std::function<QString(const T&)>;

    RecursiveTreeItem(T value, QIcon graphic, ChildrenFactory childrenFactory, ExpandedProperty expandedProperty,
        std::shared_ptr<FilterSource> filter, TextOf textOf)
        : RecursiveTreeItem(std::move(value), std::move(graphic),
            std::make_shared<Shared>(Shared {
                std::move(childrenFactory), std::move(expandedProperty), std::move(filter), std::move(textOf) }),
            nullptr)
    {
        if (m_shared->filter) {
            m_filterSubscription = m_shared->filter->subscribe([this](const auto&) { refilterTree(); });
        }
    }
    ~RecursiveTreeItem() override
    {
        m_filterSubscription.unsubscribe();
        m_childrenSubscription.unsubscribe();
        m_expandedSubscription.unsubscribe();
    }
    RecursiveTreeItem(const RecursiveTreeItem&) = delete;
    RecursiveTreeItem& operator=(const RecursiveTreeItem&) = delete;

    const T& getValue() const { return m_value; }
    // Every child item, shown or not, in the order of the values.
    QList<RecursiveTreeItem*> allChildren() const
    {
        QList<RecursiveTreeItem*> result;
        for (const auto& child : m_children) {
            result.append(child.get());
        }
        return result;
    }

    QString text() const override { return m_shared->textOf ? m_shared->textOf(m_value) : QString(); }
    bool hasExpandedFlag() const override { return m_expanded != nullptr; }
    bool expandedFlag() const override { return m_expanded && m_expanded->get(); }
    void setExpandedFlag(bool expanded) override
    {
        if (m_expanded) {
            m_expanded->set(expanded);
        }
    }

    // Whether a child item shows under the filter.
    bool showNode() const
    {
        const std::shared_ptr<const Predicate> predicate = m_shared->filter ? m_shared->filter->get() : nullptr;
        if (!predicate || !*predicate || (*predicate)(m_value)) {
            return true;
        }
        for (const auto& child : m_children) {
            if (child->showNode()) {
                return true;
            }
        }
        return false;
    }

private:
    struct Shared
    {
        ChildrenFactory childrenFactory;
        ExpandedProperty expandedProperty;
        std::shared_ptr<FilterSource> filter;
        TextOf textOf;
    };

    RecursiveTreeItem(T value, QIcon graphic, std::shared_ptr<Shared> shared, RecursiveTreeItem* parent)
        : m_value(std::move(value))
        , m_shared(std::move(shared))
    {
        setParentItem(parent);
        setGraphic(graphic);
        addChildrenListener();
        bindExpandedProperty();
    }

    std::unique_ptr<RecursiveTreeItem> makeChild(const T& value)
    {
        return std::unique_ptr<RecursiveTreeItem>(new RecursiveTreeItem(value, graphic(), m_shared, this));
    }

    void addChildrenListener()
    {
        if (!m_shared->childrenFactory) {
            return;
        }
        common::binding::ObservableList<T>& source = m_shared->childrenFactory(m_value);
        for (const T& child : source.items()) {
            m_children.push_back(makeChild(child));
        }
        syncShown();
        m_childrenSubscription = source.addListener([this](const common::binding::ListChange<T>& change) {
            // Removed items live until the model has let go of their rows.
            const auto from = m_children.begin() + qsizetype(change.from);
            std::vector<std::unique_ptr<RecursiveTreeItem>> removed(
                std::make_move_iterator(from), std::make_move_iterator(from + change.removed.size()));
            m_children.erase(from, from + change.removed.size());
            std::vector<std::unique_ptr<RecursiveTreeItem>> added;
            for (const T& value : change.added) {
                added.push_back(makeChild(value));
            }
            m_children.insert(m_children.begin() + qsizetype(change.from), std::make_move_iterator(added.begin()),
                std::make_move_iterator(added.end()));
            syncShown();
        });
    }

    void bindExpandedProperty()
    {
        if (!m_shared->expandedProperty) {
            return;
        }
        m_expanded = m_shared->expandedProperty(m_value);
        if (m_expanded) {
            m_expandedSubscription
                = m_expanded->subscribe([this](const bool& expanded) { expandedFlagChanged(expanded); });
        }
    }

    // Brings the shown children in line with the filter, in place.
    void syncShown()
    {
        // Items whose values were removed leave first.
        for (int row = int(shownChildren().size()) - 1; row >= 0; --row) {
            RecursiveTreeItemBase* shown = shownChildren().at(row);
            const bool alive = std::any_of(
                m_children.begin(), m_children.end(), [shown](const auto& child) { return child.get() == shown; });
            if (!alive) {
                removeShown(row);
            }
        }
        int position = 0;
        for (const auto& child : m_children) {
            const bool show = child->showNode();
            const bool isShown = position < shownChildren().size() && shownChildren().at(position) == child.get();
            if (show && !isShown) {
                insertShown(position, child.get());
                ++position;
            } else if (!show && isShown) {
                removeShown(position);
            } else if (show) {
                ++position;
            }
        }
    }

    void refilterTree()
    {
        syncShown();
        for (const auto& child : m_children) {
            child->refilterTree();
        }
    }

    T m_value;
    std::shared_ptr<Shared> m_shared;
    std::vector<std::unique_ptr<RecursiveTreeItem>> m_children;
    common::binding::ObservableValue<bool>* m_expanded = nullptr;
    common::binding::Subscription m_filterSubscription;
    common::binding::Subscription m_childrenSubscription;
    common::binding::Subscription m_expandedSubscription;
};

} // namespace orvanta::widgets::controls::tree
