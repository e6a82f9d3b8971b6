/*
 * Tells whether a table row is on screen by comparing it with the rows at the viewport's top and
 * bottom edges.
 */
#include "widgets/controls/helpers/TableHelper.h"

#include <QtWidgets/QHeaderView>

namespace orvanta::widgets::controls::helpers {

bool TableHelper::isRowVisible(const QTableView* table, int index)
{
    if (!table->testAttribute(Qt::WA_WState_Polished)) {
        return false;
    }
    const QAbstractItemModel* model = table->model();
    const int rows = model != nullptr ? model->rowCount(table->rootIndex()) : 0;
    const int first = table->rowAt(0);
    if (rows == 0 || first < 0) {
        return true;
    }
    int last = table->rowAt(table->viewport()->height() - 1);
    // rowAt gives -1 where no row lies, so the rows end above the viewport's bottom edge.
    if (last < 0) {
        last = rows - 1;
    }
    return first <= index && index <= last;
}

} // namespace orvanta::widgets::controls::helpers
