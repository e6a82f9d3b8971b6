#pragma once

#include "widgets/controls/table/ColumnFactoryHelper.h"
#include "widgets/controls/table/ObservableTableModel.h"
#include "widgets/controls/table/TableColumnModelBase.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <memory>
#include <vector>

namespace orvanta::widgets::controls::table {

// How one column shows a row item: the raw value it sorts by and, when the
// value's own text form does not do, a text, a tooltip and an alignment.
template <typename T> struct ColumnDefinition
{
    std::function<QVariant(const T&)> value;
    std::function<QString(const T&)> text;
    std::function<QString(const T&)> tooltip;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;

    // A numeric column: sorts by the number, -1 for a missing one, shows "N/A" for it.
    static ColumnDefinition numeric(std::function<QVariant(const T&)> value)
    {
        ColumnDefinition definition;
        definition.value = std::move(value);
        definition.alignment = Qt::AlignRight | Qt::AlignVCenter;
        return definition;
    }
};

// The display text of a raw value: numbers with valueOrNa, times in the
// locale's short form, anything else as its text.
inline QString defaultCellText(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return ColumnFactoryHelper::valueOrNa(value);
    case QMetaType::QDateTime:
        return QLocale().toString(value.toDateTime(), QLocale::ShortFormat);
    default:
        return value.toString();
    }
}

// A table model whose columns are the constants of the column enumeration E,
// in declaration order. The column factory turns the model of each column
// into its definition; the table keeps the column models.
template <typename T, TableColumnEnum E> class ColumnTableModel : public ObservableTableModel<T>
{
public:
    using ColumnModel = TableColumnModelBase<E>;
    using ColumnFactory = std::function<ColumnDefinition<T>(const ColumnModel&)>;

    explicit ColumnTableModel(const ColumnFactory& factory, QObject* parent = nullptr)
        : ObservableTableModel<T>(parent)
    {
        for (int i = 0; i < columnCountOf<E>(); ++i) {
            m_columnModels.push_back(std::make_unique<ColumnModel>(E(i)));
            m_definitions.push_back(factory(*m_columnModels.back()));
        }
    }

    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_definitions.size());
    }
    ColumnModel& columnModel(E column) { return *m_columnModels.at(size_t(column)); }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || index.row() >= this->rowCount() || index.column() >= columnCount()) {
            return {};
        }
        const T& row = this->rowAt(index.row());
        const ColumnDefinition<T>& definition = m_definitions.at(size_t(index.column()));
        switch (role) {
        case Qt::DisplayRole:
            if (definition.text) {
                return definition.text(row);
            }
            return definition.value ? defaultCellText(definition.value(row)) : QString();
        case RawValueRole:
            return definition.value ? definition.value(row) : QVariant();
        case Qt::ToolTipRole:
            return definition.tooltip ? QVariant(definition.tooltip(row)) : QVariant();
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(definition.alignment);
        default:
            return this->itemData(index.row(), role);
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        // The header's tooltip repeats its title, which a narrow column cuts.
        if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::ToolTipRole) && section >= 0
            && section < columnCount()) {
            return m_columnModels.at(size_t(section))->getColumnType().title;
        }
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    std::vector<std::unique_ptr<ColumnModel>> m_columnModels;
    std::vector<ColumnDefinition<T>> m_definitions;
};

} // namespace orvanta::widgets::controls::table
