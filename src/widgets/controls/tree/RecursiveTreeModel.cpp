#include "widgets/controls/tree/RecursiveTreeModel.h"

#include <QtWidgets/QTreeView>

namespace orvanta::widgets::controls::tree {

// RecursiveTreeItemBase

RecursiveTreeModel* RecursiveTreeItemBase::model() const
{
    // Only an item whose whole chain of ancestors shows it is in the model.
    const RecursiveTreeItemBase* item = this;
    while (item->m_parent) {
        if (!item->m_parent->m_shown.contains(const_cast<RecursiveTreeItemBase*>(item))) {
            return nullptr;
        }
        item = item->m_parent;
    }
    return item->m_model;
}

void RecursiveTreeItemBase::insertShown(int row, RecursiveTreeItemBase* child)
{
    RecursiveTreeModel* shownBy = model();
    if (shownBy) {
        shownBy->beginInsertRows(shownBy->indexOf(this), row, row);
    }
    m_shown.insert(row, child);
    if (shownBy) {
        shownBy->endInsertRows();
    }
}

void RecursiveTreeItemBase::removeShown(int row)
{
    RecursiveTreeModel* shownBy = model();
    if (shownBy) {
        shownBy->beginRemoveRows(shownBy->indexOf(this), row, row);
    }
    m_shown.removeAt(row);
    if (shownBy) {
        shownBy->endRemoveRows();
    }
}

void RecursiveTreeItemBase::setChecked(bool checked)
{
    cascadeDown(checked ? Qt::Checked : Qt::Unchecked);
    for (RecursiveTreeItemBase* parent = m_parent; parent; parent = parent->m_parent) {
        parent->updateFromChildren();
    }
}

void RecursiveTreeItemBase::cascadeDown(Qt::CheckState state)
{
    if (m_checkState != state) {
        m_checkState = state;
        checkStateChanged();
    }
    for (RecursiveTreeItemBase* child : m_shown) {
        child->cascadeDown(state);
    }
}

void RecursiveTreeItemBase::updateFromChildren()
{
    if (m_shown.isEmpty()) {
        return;
    }
    int checked = 0;
    bool partial = false;
    for (const RecursiveTreeItemBase* child : m_shown) {
        checked += child->m_checkState == Qt::Checked ? 1 : 0;
        partial = partial || child->m_checkState == Qt::PartiallyChecked;
    }
    const Qt::CheckState state = partial ? Qt::PartiallyChecked
        : checked == m_shown.size()      ? Qt::Checked
        : checked == 0                   ? Qt::Unchecked
                                         : Qt::PartiallyChecked;
    if (state != m_checkState) {
        m_checkState = state;
        checkStateChanged();
    }
}

void RecursiveTreeItemBase::checkStateChanged()
{
    if (RecursiveTreeModel* shownBy = model()) {
        const QModelIndex index = shownBy->indexOf(this);
        Q_EMIT shownBy->dataChanged(index, index, { Qt::CheckStateRole });
    }
}

void RecursiveTreeItemBase::expandedFlagChanged(bool expanded)
{
    if (RecursiveTreeModel* shownBy = model()) {
        Q_EMIT shownBy->expandedFlagChanged(shownBy->indexOf(this), expanded);
    }
}

// RecursiveTreeModel

RecursiveTreeModel::RecursiveTreeModel(std::shared_ptr<RecursiveTreeItemBase> root, QObject* parent)
    : QAbstractItemModel(parent)
    , m_root(std::move(root))
{
    attach(m_root.get());
}

RecursiveTreeModel::~RecursiveTreeModel()
{
    if (m_root) {
        m_root->m_model = nullptr;
    }
}

void RecursiveTreeModel::attach(RecursiveTreeItemBase* item)
{
    if (item) {
        item->m_model = this;
    }
}

RecursiveTreeItemBase* RecursiveTreeModel::itemAt(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<RecursiveTreeItemBase*>(index.internalPointer()) : nullptr;
}

QModelIndex RecursiveTreeModel::indexOf(const RecursiveTreeItemBase* item) const
{
    if (item == nullptr) {
        return {};
    }
    if (item == m_root.get()) {
        return createIndex(0, 0, const_cast<RecursiveTreeItemBase*>(item));
    }
    return createIndex(item->row(), 0, const_cast<RecursiveTreeItemBase*>(item));
}

QModelIndex RecursiveTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0) {
        return {};
    }
    if (!parent.isValid()) {
        return row == 0 && m_root ? createIndex(0, 0, m_root.get()) : QModelIndex();
    }
    RecursiveTreeItemBase* item = itemAt(parent);
    if (row >= item->shownChildren().size()) {
        return {};
    }
    return createIndex(row, 0, item->shownChildren().at(row));
}

QModelIndex RecursiveTreeModel::parent(const QModelIndex& child) const
{
    RecursiveTreeItemBase* item = itemAt(child);
    if (item == nullptr || item == m_root.get() || item->parentItem() == nullptr) {
        return {};
    }
    return indexOf(item->parentItem());
}

int RecursiveTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid()) {
        return m_root ? 1 : 0;
    }
    return int(itemAt(parent)->shownChildren().size());
}

int RecursiveTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant RecursiveTreeModel::data(const QModelIndex& index, int role) const
{
    const RecursiveTreeItemBase* item = itemAt(index);
    if (item == nullptr) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return item->text();
    case Qt::DecorationRole:
        return item->graphic().isNull() ? QVariant() : QVariant(item->graphic());
    case Qt::CheckStateRole:
        return int(item->checkState());
    default:
        return {};
    }
}

bool RecursiveTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    RecursiveTreeItemBase* item = itemAt(index);
    if (item == nullptr || role != Qt::CheckStateRole) {
        return false;
    }
    item->setChecked(Qt::CheckState(value.toInt()) == Qt::Checked);
    return true;
}

Qt::ItemFlags RecursiveTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

} // namespace orvanta::widgets::controls::tree

namespace orvanta::widgets::controls::tree {

void RecursiveTreeModel::bindExpansion(QTreeView* view)
{
    QPointer<QTreeView> guard(view);
    const std::function<void(const QModelIndex&)> apply = [this, guard](const QModelIndex& parent) {
        std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& index) {
            if (RecursiveTreeItemBase* item = itemAt(index); item && item->hasExpandedFlag() && guard) {
                guard->setExpanded(index, item->expandedFlag());
            }
            for (int row = 0; row < rowCount(index); ++row) {
                walk(this->index(row, 0, index));
            }
        };
        walk(parent);
    };
    connect(view, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        if (RecursiveTreeItemBase* item = itemAt(index); item && item->hasExpandedFlag()) {
            item->setExpandedFlag(true);
        }
    });
    connect(view, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        if (RecursiveTreeItemBase* item = itemAt(index); item && item->hasExpandedFlag()) {
            item->setExpandedFlag(false);
        }
    });
    connect(this, &RecursiveTreeModel::expandedFlagChanged, view, [guard](const QModelIndex& index, bool expanded) {
        if (guard && guard->isExpanded(index) != expanded) {
            guard->setExpanded(index, expanded);
        }
    });
    // Rows that appear take their value's flag.
    connect(
        this, &QAbstractItemModel::rowsInserted, view, [this, apply](const QModelIndex& parent, int first, int last) {
            for (int row = first; row <= last; ++row) {
                apply(index(row, 0, parent));
            }
        });
    for (int row = 0; row < rowCount(); ++row) {
        apply(index(row, 0));
    }
}

} // namespace orvanta::widgets::controls::tree
