#include "widgets/controls/table/RowFilterProxyModel.h"

#include "widgets/controls/table/ItemDataRole.h"

namespace orvanta::widgets::controls::table {

RowFilterProxyModel::RowFilterProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setSortRole(RawValueRole);
    setDynamicSortFilter(true);
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

void RowFilterProxyModel::setRowPredicate(Predicate predicate)
{
    m_predicate = std::move(predicate);
    invalidateRowsFilter();
}

bool RowFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!m_predicate || sourceParent.isValid() || !sourceModel()) {
        return true;
    }
    return m_predicate(*sourceModel(), sourceRow);
}

bool RowTextFilter::anyContains(const QStringList& texts, const QString& filter)
{
    if (filter.isEmpty()) {
        return true;
    }
    return std::any_of(texts.begin(), texts.end(),
        [&filter](const QString& text) { return text.contains(filter, Qt::CaseInsensitive); });
}

RowFilterProxyModel::Predicate RowTextFilter::displayTextContains(const QString& filter, QList<int> columns)
{
    if (filter.isEmpty()) {
        return {};
    }
    return [filter, columns](const QAbstractItemModel& source, int sourceRow) {
        QStringList texts;
        if (columns.isEmpty()) {
            for (int column = 0; column < source.columnCount(); ++column) {
                texts.append(source.index(sourceRow, column).data().toString());
            }
        } else {
            for (int column : columns) {
                texts.append(source.index(sourceRow, column).data().toString());
            }
        }
        return anyContains(texts, filter);
    };
}

} // namespace orvanta::widgets::controls::table
