#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtWidgets/QMenu>
#include <functional>

class QAbstractItemView;

namespace orvanta::widgets::controls::table {

// Shows a context menu built, at the moment of the request, for the row under
// the pointer; nothing over an empty area. A menu still open from an earlier
// request is closed first, so a menu never acts on another row's item.
class RowContextMenuHandler : public QObject
{
    Q_OBJECT

public:
    // Builds the menu of a row (given one of its indexes); may return none.
    // The handler owns the menu it gets.
    using MenuBuilder = std::function<QMenu*(const QModelIndex& index)>;

    RowContextMenuHandler(QAbstractItemView* view, MenuBuilder builder);

    // The menu showing now, if any.
    QMenu* currentMenu() const { return m_menu; }

    // Handles a request at a point of the view's viewport.
    void requestAt(const QPoint& viewportPos);

private:
    QAbstractItemView* m_view;
    MenuBuilder m_builder;
    QPointer<QMenu> m_menu;
};

} // namespace orvanta::widgets::controls::table
