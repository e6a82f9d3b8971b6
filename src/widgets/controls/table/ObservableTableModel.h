#pragma once

#include "common/binding/ObservableList.h"
#include "widgets/controls/table/ItemDataRole.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QThread>
#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <mutex>
#include <numeric>

namespace orvanta::widgets::controls::table {

// An item model that follows an observable list (the state store's shared
// lists, say) without ever changing it: the model keeps its own copy of the
// rows and applies each change of the list as one batch (one
// beginInsertRows per added run). With a row key, a replacement of the whole
// content updates rows in place, so selections, expanded rows and persistent
// indexes of views and proxies survive a refresh.
//
// Changes made on another thread are posted to the model's thread in order.
template <typename T> class ObservableTableModel : public QAbstractTableModel
{
public:
    using List = common::binding::ObservableList<T>;
    using KeyFunction = std::function<QString(const T&)>;

    explicit ObservableTableModel(QObject* parent = nullptr)
        : QAbstractTableModel(parent)
    { }
    ~ObservableTableModel() override { m_subscription.unsubscribe(); }

    // Follows the list from now on (none: an empty model).
    void setSource(std::shared_ptr<List> source)
    {
        m_subscription.unsubscribe();
        m_source = std::move(source);
        QList<T> snapshot;
        if (m_source) {
            QPointer<ObservableTableModel> self(this);
            const quint64 generation = ++m_generation;
            std::shared_ptr<Pending> pending = m_pending;
            m_subscription = m_source->observe(
                [self, generation, pending](const common::binding::ListChange<T>& change) {
                    if (!self) {
                        return;
                    }
                    if (QThread::currentThread() == self->thread()) {
                        self->applyChange(change, generation);
                        return;
                    }
                    // Changes from other threads queue up; one posted drain
                    // applies all that arrived meanwhile, appends merged.
                    {
                        std::lock_guard lock(pending->mutex);
                        pending->changes.append({ change, generation });
                        if (pending->posted) {
                            return;
                        }
                        pending->posted = true;
                    }
                    // Posted to the model itself: a model gone before delivery drops it.
                    QMetaObject::invokeMethod(
                        self.data(),
                        [self] {
                            if (self) {
                                self->drainPending();
                            }
                        },
                        Qt::QueuedConnection);
                },
                snapshot);
        } else {
            ++m_generation;
        }
        beginResetModel();
        m_rows = snapshot;
        endResetModel();
    }
    const std::shared_ptr<List>& source() const { return m_source; }

    // The identity of a row item; with it a replaced content updates in place.
    void setRowKey(KeyFunction key) { m_key = std::move(key); }
    QString rowKey(const T& row) const { return m_key ? m_key(row) : QString(); }
    // Whether two items of the same key show the same in the table; kept rows
    // that do take the new item without a repaint. Without it items compare
    // with ==, which for large items costs more than their few shown values.
    void setShownEqual(std::function<bool(const T&, const T&)> equal) { m_shownEqual = std::move(equal); }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    const T& rowAt(int row) const { return m_rows.at(row); }
    const QList<T>& rows() const { return m_rows; }

    // The row item behind an index of this model or of a proxy over it.
    static std::optional<T> itemOf(const QModelIndex& index)
    {
        const QVariant item = index.data(ItemRole);
        if (!item.isValid() || item.metaType() != QMetaType::fromType<T>()) {
            return std::nullopt;
        }
        return item.value<T>();
    }

protected:
    QVariant itemData(int row, int role) const
    {
        if (role == ItemRole) {
            return QVariant::fromValue(m_rows.at(row));
        }
        if (role == RowKeyRole && m_key) {
            return m_key(m_rows.at(row));
        }
        return {};
    }

private:
    struct Pending
    {
        std::mutex mutex;
        QList<std::pair<common::binding::ListChange<T>, quint64>> changes;
        bool posted = false;
    };

    void drainPending()
    {
        QList<std::pair<common::binding::ListChange<T>, quint64>> changes;
        {
            std::lock_guard lock(m_pending->mutex);
            changes.swap(m_pending->changes);
            m_pending->posted = false;
        }
        for (qsizetype i = 0; i < changes.size(); ++i) {
            auto [change, generation] = changes.at(i);
            while (change.removed.isEmpty() && i + 1 < changes.size() && changes.at(i + 1).second == generation
                && changes.at(i + 1).first.removed.isEmpty()
                && changes.at(i + 1).first.from == change.from + change.added.size()) {
                change.added += changes.at(i + 1).first.added;
                ++i;
            }
            applyChange(change, generation);
        }
    }

    void applyChange(const common::binding::ListChange<T>& change, quint64 generation)
    {
        if (generation != m_generation) {
            return; // a change of a list this model no longer follows
        }
        if (!change.removed.isEmpty() && !change.added.isEmpty()) {
            QList<T> target = m_rows.mid(0, change.from);
            target += change.added;
            target += m_rows.mid(change.from + change.removed.size());
            if (m_key && syncKeyed(target)) {
                return;
            }
            if (change.removed.size() == change.added.size()) {
                for (qsizetype i = 0; i < change.added.size(); ++i) {
                    m_rows[change.from + i] = change.added.at(i);
                }
                emitRowsChanged(int(change.from), int(change.from + change.added.size() - 1));
                return;
            }
        }
        if (!change.removed.isEmpty()) {
            beginRemoveRows({}, int(change.from), int(change.from + change.removed.size() - 1));
            m_rows.remove(change.from, change.removed.size());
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

    void emitRowsChanged(int first, int last)
    {
        if (first <= last && columnCount() > 0) {
            Q_EMIT dataChanged(index(first, 0), index(last, columnCount() - 1));
        }
    }

    // Brings the rows to the target by removing, moving, inserting and
    // updating rows by key. False (nothing done) when keys repeat.
    bool syncKeyed(const QList<T>& target)
    {
        QHash<QString, int> targetIndex;
        targetIndex.reserve(target.size());
        for (int i = 0; i < int(target.size()); ++i) {
            if (targetIndex.contains(m_key(target.at(i)))) {
                return false;
            }
            targetIndex.insert(m_key(target.at(i)), i);
        }
        QSet<QString> currentKeys;
        currentKeys.reserve(m_rows.size());
        for (const T& row : std::as_const(m_rows)) {
            if (currentKeys.contains(m_key(row))) {
                return false;
            }
            currentKeys.insert(m_key(row));
        }

        // 1. Rows whose key is gone, bottom up, one batch per run.
        for (int i = int(m_rows.size()) - 1; i >= 0;) {
            if (targetIndex.contains(m_key(m_rows.at(i)))) {
                --i;
                continue;
            }
            int first = i;
            while (first > 0 && !targetIndex.contains(m_key(m_rows.at(first - 1)))) {
                --first;
            }
            beginRemoveRows({}, first, i);
            m_rows.remove(first, i - first + 1);
            endRemoveRows();
            i = first - 1;
        }

        // 2. The kept rows in the target's order, with persistent indexes moved along.
        QList<int> order(m_rows.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return targetIndex.value(m_key(m_rows.at(a))) < targetIndex.value(m_key(m_rows.at(b)));
        });
        if (!std::is_sorted(order.begin(), order.end())) {
            Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
            QList<int> newPosition(order.size());
            QList<T> reordered;
            reordered.reserve(m_rows.size());
            for (int i = 0; i < int(order.size()); ++i) {
                newPosition[order.at(i)] = i;
                reordered.append(m_rows.at(order.at(i)));
            }
            const QModelIndexList from = persistentIndexList();
            QModelIndexList to;
            to.reserve(from.size());
            for (const QModelIndex& index : from) {
                to.append(this->index(newPosition.at(index.row()), index.column()));
            }
            m_rows = reordered;
            changePersistentIndexList(from, to);
            Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
        }

        // 3. New rows, one batch per run.
        for (int i = 0; i < int(target.size());) {
            if (currentKeys.contains(m_key(target.at(i)))) {
                ++i;
                continue;
            }
            int last = i;
            while (last + 1 < int(target.size()) && !currentKeys.contains(m_key(target.at(last + 1)))) {
                ++last;
            }
            beginInsertRows({}, i, last);
            for (int j = i; j <= last; ++j) {
                m_rows.insert(j, target.at(j));
            }
            endInsertRows();
            i = last + 1;
        }

        // 4. Kept rows take their new values.
        int runStart = -1;
        for (int i = 0; i < int(target.size()); ++i) {
            bool changed = true;
            if (m_shownEqual) {
                changed = !m_shownEqual(m_rows.at(i), target.at(i));
                m_rows[i] = target.at(i);
            } else if constexpr (std::equality_comparable<T>) {
                changed = !(m_rows.at(i) == target.at(i));
            }
            if (changed) {
                m_rows[i] = target.at(i);
                if (runStart < 0) {
                    runStart = i;
                }
            } else if (runStart >= 0) {
                emitRowsChanged(runStart, i - 1);
                runStart = -1;
            }
        }
        if (runStart >= 0) {
            emitRowsChanged(runStart, int(target.size()) - 1);
        }
        return true;
    }

    std::shared_ptr<List> m_source;
    std::shared_ptr<Pending> m_pending = std::make_shared<Pending>();
    common::binding::Subscription m_subscription;
    quint64 m_generation = 0;
    QList<T> m_rows;
    KeyFunction m_key;
    std::function<bool(const T&, const T&)> m_shownEqual;
};

} // namespace orvanta::widgets::controls::table
