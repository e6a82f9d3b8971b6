#pragma once

#include <QtCore/QSortFilterProxyModel>
#include <functional>
#include <optional>

namespace orvanta::widgets::controls::table {

// The sorted and filtered view of a table model: sorts by the raw-value role
// (numbers and times, not display texts) and keeps the rows that the
// predicate accepts. The source model, and any list behind it, keep their order.
class RowFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    // Gets the source model and a source row.
    using Predicate = std::function<bool(const QAbstractItemModel& source, int sourceRow)>;

    explicit RowFilterProxyModel(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* source) override;

    // A large batch inserted into a sorted view is cheaper to sort in with
    // one full sort than row by row: true when k rows join n.
    static bool isBulkInsert(qint64 k, qint64 n);

    // None: every row passes.
    void setRowPredicate(Predicate predicate);
    bool hasRowPredicate() const { return bool(m_predicate); }

    // Gives a column's header tooltip from the section and the source's
    // tooltip; read each time a tooltip shows. None: the source's tooltip.
    using HeaderTip = std::function<QString(int section, const QString& sourceTip)>;
    void setHeaderTip(HeaderTip tip) { m_headerTip = std::move(tip); }
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Orders two raw values: numbers of any width by value (a 32-bit marker
    // beside 64-bit values included), else as QSortFilterProxyModel does.
    // Negative when left comes first, 0 when equal, positive otherwise;
    // std::nullopt when the values are not both numbers.
    static std::optional<int> compareNumbers(const QVariant& left, const QVariant& right);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    void onSourceRowsAboutToBeInserted(const QModelIndex& parent, int first, int last);
    void onSourceRowsInserted();

    Predicate m_predicate;
    HeaderTip m_headerTip;
    QList<QMetaObject::Connection> m_bulkConnections;
    bool m_bulkInsert = false;
};

// Text filters that proxies call; kept apart from the proxy so they can be
// tested alone.
class RowTextFilter
{
public:
    // True when one of the texts contains the filter, ignoring case; an empty
    // filter passes everything.
    static bool anyContains(const QStringList& texts, const QString& filter);
    // The display texts of the given source columns (all when empty) contain the filter.
    static RowFilterProxyModel::Predicate displayTextContains(const QString& filter, QList<int> columns = {});
};

} // namespace orvanta::widgets::controls::table
