/*
 * Sorts and filters a source table: comparisons try a numeric order first and fall back to the
 * base class, and a replaceable predicate decides which top-level rows stay. When a large batch
 * arrives in a sorted view, two insertion handlers switch dynamic sorting off before the base
 * class maps the rows and on again afterwards, sharing m_bulkInsert to remember it. This relies on
 * the connection order made in setSourceModel().
 */
#include "widgets/controls/table/RowFilterProxyModel.h"

#include "widgets/controls/table/ItemDataRole.h"

#include <cmath>

namespace orvanta::widgets::controls::table {

RowFilterProxyModel::RowFilterProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setSortRole(RawValueRole);
    setDynamicSortFilter(true);
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

void RowFilterProxyModel::setSourceModel(QAbstractItemModel* source)
{
    // A replaced source that lives on would otherwise still call the handlers and toggle sorting
    // for rows this proxy no longer shows.
    for (const QMetaObject::Connection& connection : std::as_const(m_bulkConnections)) {
        disconnect(connection);
    }
    m_bulkConnections.clear();
    // Connected before and after the base class's own handlers, so they run
    // around its insertion.
    if (source) {
        m_bulkConnections.append(connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
            &RowFilterProxyModel::onSourceRowsAboutToBeInserted));
    }
    QSortFilterProxyModel::setSourceModel(source);
    if (source) {
        m_bulkConnections.append(
            connect(source, &QAbstractItemModel::rowsInserted, this, &RowFilterProxyModel::onSourceRowsInserted));
    }
}

bool RowFilterProxyModel::isBulkInsert(qint64 k, qint64 n)
{
    // Row by row costs about k * n moves of the proxy's mapping; a full sort
    // about (n + k) log(n + k) comparisons, each some two hundred moves dearer.
    return k >= 256 && double(k) * double(n) > 200.0 * double(n + k) * std::log2(double(n + k));
}

void RowFilterProxyModel::onSourceRowsAboutToBeInserted(const QModelIndex& parent, int first, int last)
{
    // Only top-level insertions into a sorted view qualify. If a caller turned dynamic sorting
    // off, the flag stays false and onSourceRowsInserted() does not turn it back on.
    if (parent.isValid() || !dynamicSortFilter() || sortColumn() < 0 || m_bulkInsert) {
        return;
    }
    if (isBulkInsert(last - first + 1, sourceModel()->rowCount())) {
        // The rows go in unsorted (filtered as ever); the sort follows.
        m_bulkInsert = true;
        setDynamicSortFilter(false);
    }
}

void RowFilterProxyModel::onSourceRowsInserted()
{
    if (m_bulkInsert) {
        m_bulkInsert = false;
        setDynamicSortFilter(true); // sorts, keeping persistent indexes
    }
}

QVariant RowFilterProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    QVariant data = QSortFilterProxyModel::headerData(section, orientation, role);
    // The callback gets an empty string when the source has no tooltip, so it can still supply
    // one.
    if (role == Qt::ToolTipRole && orientation == Qt::Horizontal && m_headerTip)
        return m_headerTip(section, data.toString());
    return data;
}

void RowFilterProxyModel::setRowPredicate(Predicate predicate)
{
    m_predicate = std::move(predicate);
    invalidateRowsFilter();
}

namespace {

enum class NumberKind { None, Signed, Unsigned, Floating };

NumberKind kindOf(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::SChar:
        return NumberKind::Signed;
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return NumberKind::Unsigned;
    case QMetaType::Double:
    case QMetaType::Float:
        return NumberKind::Floating;
    // Everything else, such as strings, dates, booleans and invalid values, is left to the base
    // class's comparison.
    default:
        return NumberKind::None;
    }
}

template <typename T> int compareValues(T left, T right)
{
    return left < right ? -1 : (right < left ? 1 : 0);
}

} // namespace

std::optional<int> RowFilterProxyModel::compareNumbers(const QVariant& left, const QVariant& right)
{
    const NumberKind l = kindOf(left);
    const NumberKind r = kindOf(right);
    if (l == NumberKind::None || r == NumberKind::None) {
        return std::nullopt;
    }
    if (l == NumberKind::Floating || r == NumberKind::Floating) {
        return compareValues(left.toDouble(), right.toDouble());
    }
    if (l == NumberKind::Unsigned && r == NumberKind::Unsigned) {
        return compareValues(left.toULongLong(), right.toULongLong());
    }
    if (l == NumberKind::Unsigned) {
        const qlonglong other = right.toLongLong();
        // A negative number is below every unsigned one and must be settled before the cast: -1
        // would become 18446744073709551615 and sort above 5.
        return other < 0 ? 1 : compareValues(left.toULongLong(), qulonglong(other));
    }
    if (r == NumberKind::Unsigned) {
        const qlonglong own = left.toLongLong();
        return own < 0 ? -1 : compareValues(qulonglong(own), right.toULongLong());
    }
    return compareValues(left.toLongLong(), right.toLongLong());
}

bool RowFilterProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QVariant l = left.data(sortRole());
    const QVariant r = right.data(sortRole());
    // Tests whether an order exists, not its value: equal numbers give 0, enter here and return
    // false without reaching the base class.
    if (const std::optional<int> order = compareNumbers(l, r)) {
        return *order < 0;
    }
    return QSortFilterProxyModel::lessThan(left, right);
}

bool RowFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // The base class's own filter pattern is not consulted; rows below a parent pass whatever the
    // predicate says.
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
    // An empty predicate, rather than one that accepts everything, lets hasRowPredicate() report
    // that no filter is set.
    if (filter.isEmpty()) {
        return {};
    }
    // Captures copies, so the predicate may outlive the caller's arguments. Texts are tested one
    // by one, so a filter cannot match across two columns.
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
