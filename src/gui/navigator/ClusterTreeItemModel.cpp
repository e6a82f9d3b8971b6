#include "gui/navigator/ClusterTreeItemModel.h"

#include "gui/icon/IconTheme.h"
#include "gui/navigator/ClusterGroupTreeViewModel.h"

#include <QtGui/QFont>

namespace orvanta::gui::navigator {

using model::cluster::ClusterGroupHierarchyType;

ClusterTreeItemModel::ClusterTreeItemModel(ClusterGroupTreeViewModel& viewModel, QObject* parent)
    : QAbstractItemModel(parent)
    , m_viewModel(viewModel)
{
    connect(&m_viewModel, &ClusterGroupTreeViewModel::rootGroupAboutToBeReset, this, [this] { beginResetModel(); });
    connect(&m_viewModel, &ClusterGroupTreeViewModel::rootGroupReset, this, [this] {
        endResetModel();
        followAll();
    });
    connect(&m_viewModel, &ClusterGroupTreeViewModel::clusterAboutToBeInserted, this,
        [this](int row) { beginInsertRows({}, row, row); });
    connect(&m_viewModel, &ClusterGroupTreeViewModel::clusterInserted, this, [this](int row) {
        endInsertRows();
        follow(m_viewModel.rootGroup()->childAt(row));
    });
    connect(&m_viewModel, &ClusterGroupTreeViewModel::clusterAboutToBeRemoved, this,
        [this](int row) { beginRemoveRows({}, row, row); });
    connect(&m_viewModel, &ClusterGroupTreeViewModel::clusterRemoved, this, [this](int) { endRemoveRows(); });
    followAll();
}

void ClusterTreeItemModel::followAll()
{
    auto* root = m_viewModel.rootGroup();
    for (int i = 0; root && i < root->childCount(); ++i) {
        follow(root->childAt(i));
    }
}

void ClusterTreeItemModel::follow(ClusterGroupNodeViewModel* clusterRow)
{
    if (!clusterRow) {
        return;
    }
    connect(clusterRow, &ClusterGroupNodeViewModel::expandedChanged, this, [this, clusterRow](bool expanded) {
        const QModelIndex index = indexOf(clusterRow);
        Q_EMIT dataChanged(index, indexOf(clusterRow, ExpansionNodeColumn));
        Q_EMIT clusterExpandedChanged(index, expanded);
    });
    connect(clusterRow, &ClusterGroupNodeViewModel::featuresChanged, this, [this, clusterRow] {
        const QModelIndex parent = indexOf(clusterRow);
        if (clusterRow->childCount() > 0) {
            Q_EMIT dataChanged(index(0, 0, parent), index(clusterRow->childCount() - 1, ColumnCount - 1, parent));
        }
    });
}

ClusterGroupNodeViewModel* ClusterTreeItemModel::rowModel(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<ClusterGroupNodeViewModel*>(index.internalPointer()) : nullptr;
}

QModelIndex ClusterTreeItemModel::indexOf(const ClusterGroupNodeViewModel* row, int column) const
{
    if (!row || !row->parentRow()) {
        return {};
    }
    const int position = row->parentRow()->indexOf(row);
    return position < 0 ? QModelIndex() : createIndex(position, column, const_cast<ClusterGroupNodeViewModel*>(row));
}

QModelIndex ClusterTreeItemModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column < 0 || column >= ColumnCount) {
        return {};
    }
    ClusterGroupNodeViewModel* parentRow = parent.isValid() ? rowModel(parent) : m_viewModel.rootGroup();
    if (!parentRow) {
        return {};
    }
    ClusterGroupNodeViewModel* child = parentRow->childAt(row);
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex ClusterTreeItemModel::parent(const QModelIndex& child) const
{
    const auto* row = rowModel(child);
    if (!row || !row->parentRow() || row->parentRow() == m_viewModel.rootGroup()) {
        return {};
    }
    return indexOf(row->parentRow());
}

int ClusterTreeItemModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0) {
        return 0;
    }
    const auto* row = parent.isValid() ? rowModel(parent) : m_viewModel.rootGroup();
    return row ? row->childCount() : 0;
}

int ClusterTreeItemModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QString ClusterTreeItemModel::styleClassOf(const ClusterGroupNodeViewModel& row)
{
    switch (row.getType()) {
    case ClusterGroupHierarchyType::ROOT:
        return QStringLiteral("root");
    case ClusterGroupHierarchyType::CLUSTER_ROOT:
        return QStringLiteral("cluster-root");
    case ClusterGroupHierarchyType::OVERVIEW:
        return QStringLiteral("cluster-child overview");
    case ClusterGroupHierarchyType::BROKERS:
        return QStringLiteral("cluster-child brokers");
    case ClusterGroupHierarchyType::TOPICS:
        return QStringLiteral("cluster-child topics");
    case ClusterGroupHierarchyType::CONSUMERS:
        return QStringLiteral("cluster-child consumers");
    case ClusterGroupHierarchyType::SCHEMA_REGISTRY:
        return QStringLiteral("cluster-child schema-registry");
    case ClusterGroupHierarchyType::ACL:
        return QStringLiteral("cluster-child acl");
    case ClusterGroupHierarchyType::KAFKA_CONNECT:
        return QStringLiteral("cluster-child kafka-connect");
    case ClusterGroupHierarchyType::KSQLDB:
        return QStringLiteral("cluster-child ksqldb");
    default:
        return {};
    }
}

QVariant ClusterTreeItemModel::data(const QModelIndex& index, int role) const
{
    const auto* row = rowModel(index);
    if (!row) {
        return {};
    }
    const bool connected = row->isClusterRoot() && row->isExpanded();
    switch (role) {
    case RowModelRole:
        return QVariant::fromValue(static_cast<QObject*>(const_cast<ClusterGroupNodeViewModel*>(row)));
    case StyleClassRole:
        return styleClassOf(*row);
    case ConnectedRole:
        return connected;
    default:
        break;
    }
    if (index.column() == MainColumn) {
        switch (role) {
        case Qt::DisplayRole:
            return row->getName();
        case Qt::DecorationRole:
            return row->getIcon();
        case Qt::ToolTipRole:
            return row->getDescription().trimmed().isEmpty() ? QVariant() : QVariant(row->getDescription());
        case Qt::FontRole:
            if (row->isClusterRoot()) {
                QFont font;
                font.setPointSizeF(font.pointSizeF() * 1.2);
                return font;
            }
            return {};
        default:
            return {};
        }
    }
    if (index.column() == ExpansionNodeColumn && row->isClusterRoot() && role == Qt::DecorationRole) {
        auto found = connected ? icon::IconTheme::findIcon(QStringLiteral("SIGNAL"), QColor(0x4c, 0xaf, 0x50))
                               : icon::IconTheme::findIcon(QStringLiteral("signal_off"), QColor(0x90, 0xa4, 0xae));
        return found ? QVariant(found->toIcon()) : QVariant();
    }
    if (index.column() == ExpansionNodeColumn && row->isClusterRoot() && role == Qt::ToolTipRole) {
        return connected ? QStringLiteral("Connected") : QStringLiteral("Disconnected");
    }
    return {};
}

Qt::ItemFlags ClusterTreeItemModel::flags(const QModelIndex& index) const
{
    const auto* row = rowModel(index);
    if (!row) {
        return Qt::NoItemFlags;
    }
    if (row->isRowDisabled()) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

ClusterTreeFilterModel::ClusterTreeFilterModel(ClusterGroupTreeViewModel& viewModel, QObject* parent)
    : QSortFilterProxyModel(parent)
    , m_viewModel(viewModel)
{
    setRecursiveFilteringEnabled(true);
    connect(&m_viewModel, &ClusterGroupTreeViewModel::filterPredicateChanged, this, [this] { invalidateRowsFilter(); });
}

bool ClusterTreeFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    auto* model = static_cast<ClusterTreeItemModel*>(sourceModel());
    const auto* row = model->rowModel(model->index(sourceRow, 0, sourceParent));
    return !row || m_viewModel.filterPredicate()(*row);
}

} // namespace orvanta::gui::navigator
