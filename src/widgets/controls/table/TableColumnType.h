#pragma once

#include <QtCore/QString>
#include <concepts>
#include <type_traits>

namespace orvanta::widgets::controls::table {

// What one constant of a table's column enumeration carries: a short
// lower-case id (words joined by "_") and the localized title.
struct TableColumnType
{
    QString id;
    QString title;
};

// A table's column enumeration: constants 0 .. ColumnCount - 1 in display
// order, and a function columnType(E) found by argument-dependent lookup that
// gives each constant its id and title (titles looked up on first use).
template <typename E>
concept TableColumnEnum = std::is_enum_v<E> && requires(E column)
{
    E::ColumnCount;
    {
        columnType(column)
        } -> std::convertible_to<TableColumnType>;
};

template <TableColumnEnum E> constexpr int columnCountOf()
{
    return int(E::ColumnCount);
}

} // namespace orvanta::widgets::controls::table
