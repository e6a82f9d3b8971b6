#pragma once

#include <QtCore/QAbstractItemModel>
#include <QtCore/QSortFilterProxyModel>

namespace orvanta::gui::navigator {

class ClusterGroupNodeViewModel;
class ClusterGroupTreeViewModel;

// The navigator's tree as an item model over the row models: column 0 the
// row's text and icon, column 1 the connection icon of cluster rows.
// Cluster rows are inserted and removed in place; a rebuild resets.
class ClusterTreeItemModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Column { MainColumn, ExpansionNodeColumn, ColumnCount };
    enum Role { RowModelRole = Qt::UserRole + 1, StyleClassRole, ConnectedRole };

    explicit ClusterTreeItemModel(ClusterGroupTreeViewModel& viewModel, QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    ClusterGroupNodeViewModel* rowModel(const QModelIndex& index) const;
    QModelIndex indexOf(const ClusterGroupNodeViewModel* row, int column = MainColumn) const;
    static QString styleClassOf(const ClusterGroupNodeViewModel& row);

Q_SIGNALS:
    void clusterExpandedChanged(const QModelIndex& clusterIndex, bool expanded);

private:
    void follow(ClusterGroupNodeViewModel* clusterRow);
    void followAll();

    ClusterGroupTreeViewModel& m_viewModel;
};

// Applies the view model's filter; a row stays while it or a descendant matches.
class ClusterTreeFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    ClusterTreeFilterModel(ClusterGroupTreeViewModel& viewModel, QObject* parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    ClusterGroupTreeViewModel& m_viewModel;
};

} // namespace orvanta::gui::navigator
