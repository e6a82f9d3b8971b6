#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPersistentModelIndex>
#include <functional>

class QTreeView;

namespace orvanta::widgets::controls::tree {

// Passes events of a tree to per-type consumers with the row they concern:
// the row under the pointer for mouse events, the current row for others.
// Clicks (a release over the row pressed) go to the click consumer, only on
// an enabled row.
class TreeRowEventFilter : public QObject
{
    Q_OBJECT

public:
    // The row is invalid when the event concerns no row.
    using Consumer = std::function<void(const QModelIndex& row, QEvent* event)>;

    TreeRowEventFilter(QTreeView* view, Consumer click, QHash<int, Consumer> consumers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QModelIndex rowFor(QObject* watched, QEvent* event) const;

    QTreeView* m_view;
    Consumer m_click;
    QHash<int, Consumer> m_consumers;
    QPersistentModelIndex m_pressed;
};

} // namespace orvanta::widgets::controls::tree
