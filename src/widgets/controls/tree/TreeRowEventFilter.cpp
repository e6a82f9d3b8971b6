#include "widgets/controls/tree/TreeRowEventFilter.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QTreeView>

namespace orvanta::widgets::controls::tree {

TreeRowEventFilter::TreeRowEventFilter(QTreeView* view, Consumer click, QHash<int, Consumer> consumers)
    : QObject(view)
    , m_view(view)
    , m_click(std::move(click))
    , m_consumers(std::move(consumers))
{
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
}

QModelIndex TreeRowEventFilter::rowFor(QObject* watched, QEvent* event) const
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (watched != m_view->viewport()) {
            pos = m_view->viewport()->mapFrom(m_view, pos);
        }
        return m_view->indexAt(pos).siblingAtColumn(0);
    }
    default:
        return m_view->currentIndex().siblingAtColumn(0);
    }
}

bool TreeRowEventFilter::eventFilter(QObject* watched, QEvent* event)
{
    // Only the types asked for: others also arrive while the view is being destroyed.
    const bool clickEvent
        = m_click && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease);
    if (!clickEvent && !m_consumers.contains(int(event->type()))) {
        return false;
    }
    const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
        || event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::MouseMove;
    // Mouse events reach the viewport, the others the view.
    if ((watched == m_view->viewport()) != mouse) {
        return false;
    }
    const auto consumer = m_consumers.constFind(int(event->type()));
    if (consumer != m_consumers.constEnd()) {
        consumer.value()(rowFor(watched, event), event);
    }
    if (m_click && event->type() == QEvent::MouseButtonPress) {
        m_pressed = rowFor(watched, event);
    } else if (m_click && event->type() == QEvent::MouseButtonRelease) {
        const QModelIndex row = rowFor(watched, event);
        if (row.isValid() && row == m_pressed && row.flags().testFlag(Qt::ItemIsEnabled)) {
            m_click(row, event);
        }
        m_pressed = QPersistentModelIndex();
    }
    return false;
}

} // namespace orvanta::widgets::controls::tree
