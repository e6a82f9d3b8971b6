#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtGui/QIcon>

namespace orvanta::widgets::controls::tree {

class RecursiveTreeModel;

// The type-independent part of a RecursiveTreeItem: the shown children, the
// parent, the check state and the model that shows the tree.
class RecursiveTreeItemBase
{
public:
    virtual ~RecursiveTreeItemBase() = default;

    RecursiveTreeItemBase* parentItem() const { return m_parent; }
    // The children that pass the filter, in the order of their values.
    const QList<RecursiveTreeItemBase*>& shownChildren() const { return m_shown; }
    int row() const { return m_parent ? int(m_parent->m_shown.indexOf(const_cast<RecursiveTreeItemBase*>(this))) : 0; }

    virtual QString text() const = 0;
    QIcon graphic() const { return m_graphic; }

    // Checking an item checks or unchecks its shown subtree; a parent is
    // checked when all its shown children are, unchecked when none is, and
    // partly checked otherwise.
    Qt::CheckState checkState() const { return m_checkState; }
    void setChecked(bool checked);

    // The value's own expanded flag, where the tree mirrors one.
    virtual bool hasExpandedFlag() const { return false; }
    virtual bool expandedFlag() const { return false; }
    virtual void setExpandedFlag(bool) { }

protected:
    void setParentItem(RecursiveTreeItemBase* parent) { m_parent = parent; }
    void setGraphic(const QIcon& graphic) { m_graphic = graphic; }
    // Changes of the shown children, reported to the model.
    void insertShown(int row, RecursiveTreeItemBase* child);
    void removeShown(int row);
    RecursiveTreeModel* model() const;
    // Tells the model that the value's expanded flag changed.
    void expandedFlagChanged(bool expanded);

private:
    friend class RecursiveTreeModel;
    void cascadeDown(Qt::CheckState state);
    void updateFromChildren();
    void checkStateChanged();

    RecursiveTreeItemBase* m_parent = nullptr;
    QList<RecursiveTreeItemBase*> m_shown;
    QIcon m_graphic;
    Qt::CheckState m_checkState = Qt::Unchecked;
    RecursiveTreeModel* m_model = nullptr;
};

} // namespace orvanta::widgets::controls::tree
