#pragma once

#include <QtWidgets/QTableView>

namespace orvanta::widgets::controls::helpers {

class TableHelper
{
public:
    // Whether the row is on screen, partly shown rows included. A table that was
    // never shown has none on screen; one that shows no rows counts every row as shown.
    static bool isRowVisible(const QTableView* table, int index);
};

} // namespace orvanta::widgets::controls::helpers
