#pragma once

#include "common/binding/ObservableList.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>
#include <algorithm>

namespace orvanta::widgets::controls::table {

// A list model over its own copy of an observable list's rows, kept in step
// by the list's changes on the thread of the model.
template <typename T> class ListRowsModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }

protected:
    // The removed rows go, then the added rows come in, one removal and one
    // insertion; rows removed past the end of the copy are ignored.
    void applyChange(const common::binding::ListChange<T>& change)
    {
        const qsizetype removed = std::min(change.removed.size(), m_rows.size() - change.from);
        if (removed > 0) {
            beginRemoveRows({}, int(change.from), int(change.from + removed - 1));
            m_rows.remove(change.from, removed);
            endRemoveRows();
        }
        if (!change.added.isEmpty()) {
            beginInsertRows({}, int(change.from), int(change.from + change.added.size() - 1));
            for (qsizetype i = 0; i < change.added.size(); ++i) {
                m_rows.insert(change.from + i, change.added.at(i));
            }
            endInsertRows();
        }
    }

    // Rows added at the end in one insertion.
    void appendRows(const QList<T>& added)
    {
        if (added.isEmpty()) {
            return;
        }
        beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + added.size() - 1));
        m_rows += added;
        endInsertRows();
    }

    QList<T> m_rows;
};

} // namespace orvanta::widgets::controls::table
