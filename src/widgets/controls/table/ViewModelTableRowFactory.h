#pragma once

#include "widgets/controls/table/ItemDataRole.h"
#include "widgets/controls/table/RowContextMenuHandler.h"
#include "widgets/controls/table/RowExpander.h"

#include <QtWidgets/QAbstractItemView>

namespace orvanta::widgets::controls::table {

// Configures how the rows of a table behave: a context menu built for the
// row's item (ItemRole of type S) when the user asks for it, and, for
// tables with an expander column, rows that show a detail widget below
// their cells. Configure once, then install on the view.
template <typename S> class ViewModelTableRowFactory
{
public:
    // Builds the menu of one item; none for no menu. The factory owns the result.
    ViewModelTableRowFactory& withContextMenu(std::function<QMenu*(const S&)> menu)
    {
        m_menu = std::move(menu);
        return *this;
    }
    // Rows expand through the given column, showing the detail widget the
    // builder makes (once per row identity, RowKeyRole) below the row.
    ViewModelTableRowFactory& withExpanderColumn(int column, RowExpander::DetailBuilder detail)
    {
        m_expanderColumn = column;
        m_detail = std::move(detail);
        return *this;
    }

    void install(QAbstractItemView* view) const
    {
        if (m_menu) {
            new RowContextMenuHandler(view, [menu = m_menu](const QModelIndex& index) -> QMenu* {
                const QVariant item = index.data(ItemRole);
                if (!item.isValid() || item.metaType() != QMetaType::fromType<S>()) {
                    return nullptr;
                }
                return menu(item.value<S>());
            });
        }
        if (m_expanderColumn >= 0) {
            new RowExpander(view, m_expanderColumn, m_detail);
        }
    }

private:
    std::function<QMenu*(const S&)> m_menu;
    int m_expanderColumn = -1;
    RowExpander::DetailBuilder m_detail;
};

} // namespace orvanta::widgets::controls::table
