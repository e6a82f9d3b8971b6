#pragma once

#include "common/binding/ObservableValue.h"
#include "widgets/controls/table/TableColumnType.h"

#include <QtCore/Qt>

namespace orvanta::widgets::controls::table {

// The model of one table column: its type (a constant of the table's column
// enumeration), a chosen width (0: none) and a sort direction (ascending).
// A per-table subclass only fixes the enumeration.
template <TableColumnEnum T> class TableColumnModelBase
{
public:
    explicit TableColumnModelBase(T type)
        : m_type(type)
    { }
    virtual ~TableColumnModelBase() = default;

    T getType() const { return m_type.get(); }
    TableColumnType getColumnType() const { return columnType(getType()); }

    common::binding::ObservableValue<T>& typeProperty() { return m_type; }
    common::binding::ObservableValue<double>& widthProperty() { return m_width; }
    common::binding::ObservableValue<Qt::SortOrder>& sortTypeProperty() { return m_sortType; }

private:
    common::binding::ObservableValue<T> m_type;
    common::binding::ObservableValue<double> m_width { 0.0 };
    common::binding::ObservableValue<Qt::SortOrder> m_sortType { Qt::AscendingOrder };
};

} // namespace orvanta::widgets::controls::table
