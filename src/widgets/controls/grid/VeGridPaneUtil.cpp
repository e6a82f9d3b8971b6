#include "widgets/controls/grid/VeGridPaneUtil.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QWidget>
#include <vector>

namespace orvanta::widgets::controls::grid {

namespace {

struct Placed
{
    QLayoutItem* item;
    int row;
    int column;
    int rowSpan;
    int columnSpan;
};

void discard(QLayoutItem* item)
{
    if (QWidget* widget = item->widget()) {
        widget->hide();
        widget->deleteLater();
    } else if (QLayout* layout = item->layout()) {
        while (QLayoutItem* inner = layout->takeAt(0)) {
            discard(inner);
        }
    }
    delete item;
}

} // namespace

void VeGridPaneUtil::removeRow(QGridLayout* grid, int row)
{
    if (!grid || row < 0) {
        return;
    }
    std::vector<Placed> placed;
    for (int i = 0; i < grid->count(); ++i) {
        Placed p { grid->itemAt(i), 0, 0, 0, 0 };
        grid->getItemPosition(i, &p.row, &p.column, &p.rowSpan, &p.columnSpan);
        placed.push_back(p);
    }
    bool touched = false;
    for (const Placed& p : placed) {
        touched = touched || p.row >= row;
    }
    if (!touched) {
        return;
    }
    while (grid->count() > 0) {
        grid->takeAt(0);
    }
    for (const Placed& p : placed) {
        if (p.row == row) {
            discard(p.item);
        } else {
            grid->addItem(
                p.item, p.row > row ? p.row - 1 : p.row, p.column, p.rowSpan, p.columnSpan, p.item->alignment());
        }
    }
    const int constraints = grid->rowCount();
    if (constraints > row) {
        for (int r = row; r + 1 < constraints; ++r) {
            grid->setRowStretch(r, grid->rowStretch(r + 1));
            grid->setRowMinimumHeight(r, grid->rowMinimumHeight(r + 1));
        }
        grid->setRowStretch(constraints - 1, 0);
        grid->setRowMinimumHeight(constraints - 1, 0);
    }
}

int VeGridPaneUtil::usedRowCount(const QGridLayout* grid)
{
    int rows = 0;
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0;
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        rows = std::max(rows, row + std::max(rowSpan, 1));
    }
    return rows;
}

} // namespace orvanta::widgets::controls::grid
