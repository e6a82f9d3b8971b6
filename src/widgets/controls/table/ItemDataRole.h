#pragma once

#include <QtCore/Qt>

namespace orvanta::widgets::controls::table {

// Roles that the item models of tables, lists and trees answer besides Qt's own.
enum ItemDataRole : int {
    // The value a column sorts by: a number, a time or a text, never the display text.
    RawValueRole = Qt::UserRole + 100,
    // The whole row item (the view model of the row), as a QVariant of its type.
    ItemRole,
    // The identity of the row item, a text; the same for an updated copy of an item.
    RowKeyRole,
};

} // namespace orvanta::widgets::controls::table
