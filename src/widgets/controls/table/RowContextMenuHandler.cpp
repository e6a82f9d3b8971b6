#include "widgets/controls/table/RowContextMenuHandler.h"

#include <QtWidgets/QAbstractItemView>

namespace orvanta::widgets::controls::table {

RowContextMenuHandler::RowContextMenuHandler(QAbstractItemView* view, MenuBuilder builder)
    : QObject(view)
    , m_view(view)
    , m_builder(std::move(builder))
{
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, &RowContextMenuHandler::requestAt);
}

void RowContextMenuHandler::requestAt(const QPoint& viewportPos)
{
    if (m_menu) {
        m_menu->close();
        m_menu->deleteLater();
        m_menu = nullptr;
    }
    const QModelIndex index = m_view->indexAt(viewportPos);
    if (!index.isValid()) {
        return;
    }
    QMenu* menu = m_builder(index);
    if (!menu) {
        return;
    }
    if (menu->actions().isEmpty()) {
        delete menu;
        return;
    }
    menu->setParent(m_view, menu->windowFlags());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    m_menu = menu;
    menu->popup(m_view->viewport()->mapToGlobal(viewportPos));
}

} // namespace orvanta::widgets::controls::table
