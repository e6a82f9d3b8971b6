#pragma once

#include "widgets/controls/table/ColumnFactoryHelper.h"
#include "widgets/controls/table/ObservableTableModel.h"
#include "widgets/controls/table/TableColumnModelBase.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtGui/QIcon>
#include <memory>
#include <vector>

namespace orvanta::widgets::controls::table {

// How one column shows a row item: the raw value it sorts by and, when the
// value's own text form does not do, a text, a tooltip and an alignment; a
// graphic shown before the text, and what a click on the cell does.
template <typename T> struct ColumnDefinition
{
    std::function<QVariant(const T&)> value;
    std::function<QString(const T&)> text;
    // A blank text (empty or white space only) shows no tooltip.
    std::function<QString(const T&)> tooltip;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    std::function<QIcon(const T&)> graphic;
    // Runs with the row item of the cell clicked (see installClicks).
    std::function<void(const T&)> onClicked;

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
            if (definition.tooltip) {
                const QString tooltip = definition.tooltip(row);
                return tooltip.trimmed().isEmpty() ? QVariant() : QVariant(tooltip);
            }
            return {};
        case Qt::DecorationRole:
            return definition.graphic ? QVariant(definition.graphic(row)) : QVariant();
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(definition.alignment);
        default:
            return this->itemData(index.row(), role);
        }
    }

    // Runs the click function of the index's column for the row item behind
    // the index (of this model or of a proxy over it that keeps the columns).
    // False when the column has none or the index shows no row of this model.
    bool clickCell(const QModelIndex& index) const
    {
        if (!index.isValid() || index.column() < 0 || index.column() >= columnCount()) {
            return false;
        }
        const ColumnDefinition<T>& definition = m_definitions.at(size_t(index.column()));
        const std::optional<T> row = this->itemOf(index);
        if (!definition.onClicked || !row) {
            return false;
        }
        definition.onClicked(*row);
        return true;
    }

    // Clicks on the item view's cells reach their column's click function.
    // (A template, so that this model needs no widget header.)
    template <typename ItemView> void installClicks(ItemView* view)
    {
        QObject::connect(view, &ItemView::clicked, this, [this](const QModelIndex& index) { clickCell(index); });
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
