#pragma once

class QGridLayout;

namespace orvanta::widgets::controls::grid {

class VeGridPaneUtil
{
public:
    // Removes every item of the row (its widgets are deleted once control
    // returns to the event loop, so a row's own remove button may call this)
    // and moves the items of later rows up by one, with their row stretch and
    // minimum height. Columns are not touched; a row beyond the last removes
    // and moves nothing.
    static void removeRow(QGridLayout* grid, int row);

    // The number of rows items occupy (QGridLayout::rowCount never shrinks).
    static int usedRowCount(const QGridLayout* grid);
};

} // namespace orvanta::widgets::controls::grid
