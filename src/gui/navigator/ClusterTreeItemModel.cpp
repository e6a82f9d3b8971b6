/*
 * Presents the store's cluster definitions to Qt's views as a two-level tree, clusters with a
 * fixed set of sections, and filters it by cluster name. Each tree node is wrapped in a Row, whose
 * address is the internal pointer of its model indexes; node tree and row tree must change
 * together and in the same order. List changes replace, insert or remove one cluster where they
 * can and rebuild the tree otherwise. A cluster's connection flag drives its expanded state, and
 * features read at connect or from later statistics decide which sections are enabled.
 */
#include "gui/navigator/ClusterTreeItemModel.h"

#include "common/binding/ObservableList.h"
#include "common/concurrent/UiThread.h"
#include "common/event/VeEventBus.h"
#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "gui/icon/IconTheme.h"
#include "gui/navigator/ClusterGroupTreeViewModel.h"
#include "logic/cluster/ClusterSessionService.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/dto/ClusterFeature.h"
#include "model/dto/Statistics.h"
#include "pt/service/ClustersStatisticsScheduler.h"

#include <QtCore/QPointer>
#include <QtGui/QFont>
#include <vector>

namespace orvanta::gui::navigator {

using common::localization::Localization;
using model::cluster::ClusterGroupHierarchyType;
using model::cluster::ClusterGroupTreeNode;
using model::cluster::ClusterNamedGroup;
using pt::model::ClusterFeature;
using StatsUpdatedEvent = pt::service::ClustersStatisticsScheduler::StatsUpdatedEvent;

namespace {

// The text is looked up with Localization::lang() when a node is built, so the table holds the
// untranslated form. The table's order is the row order: Topics, the third entry, is row 2 below
// its cluster.
struct SectionRow
{
    ClusterGroupHierarchyType type;
    const char* text;
    const char* icon;
};

// The sections below every cluster row, in their order.
constexpr SectionRow kSectionRows[] = {
    { ClusterGroupHierarchyType::OVERVIEW, "Overview", "ALPHA_O_BOX_OUTLINE" },
    { ClusterGroupHierarchyType::BROKERS, "Brokers", "ALPHA_B_BOX_OUTLINE" },
    { ClusterGroupHierarchyType::TOPICS, "Topics", "ALPHA_T_BOX_OUTLINE" },
    { ClusterGroupHierarchyType::CONSUMERS, "Consumers", "ALPHA_C_BOX_OUTLINE" },
    { ClusterGroupHierarchyType::SCHEMA_REGISTRY, "Schema Registry", "ALPHA_S_BOX_OUTLINE" },
    { ClusterGroupHierarchyType::ACL, "ACL (coming soon)", "ALPHA_A_BOX_OUTLINE" },
    { ClusterGroupHierarchyType::KSQLDB, "KSQL DB (coming soon)", "ALPHA_K_BOX_OUTLINE" },
    { ClusterGroupHierarchyType::KAFKA_CONNECT, "Kafka Connect (coming soon)", "ALPHA_C_BOX_OUTLINE" },
};

// The root is never shown. Its row has no parent, so position() gives -1 and indexOfRow() an
// invalid index, which is how Qt's models name the top level.
std::shared_ptr<ClusterGroupTreeNode> newRootNode()
{
    ClusterNamedGroup group(ClusterGroupHierarchyType::ROOT, QStringLiteral("-1"), QStringLiteral("Clusters"));
    group.setExpanded(false);
    return std::make_shared<ClusterGroupTreeNode>(group);
}

// A missing, empty or unknown icon name falls back to the default group icon in the same colour.
// If the theme lacks that as well, the result is a null icon.
QIcon groupIcon(const ClusterNamedGroup& group)
{
    const QColor color = group.getColor() ? QColor(*group.getColor()) : icon::IconTheme::getDefaultGroupColor();
    const auto& name = group.getIconName();
    if (name && !name->isEmpty()) {
        if (auto found = icon::IconTheme::findIcon(*name, color)) {
            return found->toIcon();
        }
    }
    if (auto fallback = icon::IconTheme::findIcon(QStringLiteral("DEFAULT_GROUP_ICON_COLORED"), color)) {
        return fallback->toIcon();
    }
    return {};
}

} // namespace

// One row: the hidden root, a cluster or a section. A cluster row holds the
// connection state and the features its sections read.
struct ClusterTreeItemModel::Row
{
    std::shared_ptr<Node> node;
    // Not owning: a parent owns its children through unique_ptr and so outlives them.
    Row* parent = nullptr;
    std::vector<std::unique_ptr<Row>> children;
    // On a cluster row this doubles as the connection state that data() reports.
    bool expanded = false;
    // Filled on cluster rows; sections look theirs up through clusterRow().
    QList<ClusterFeature> features;
    QMetaObject::Connection connectedFlag;

    Row() = default;
    Row(const Row&) = delete;
    Row& operator=(const Row&) = delete;
    // The connected slot holds a raw pointer to this row, so the connection must end with the row.
    ~Row() { QObject::disconnect(connectedFlag); }

    Type type() const { return node->getGroup().getType(); }
    bool isClusterRoot() const { return type() == Type::CLUSTER_ROOT; }
    const Row* clusterRow() const
    {
        // Starts at the row itself, so a cluster row finds itself and a section its parent; the
        // root gets nullptr.
        for (const Row* row = this; row; row = row->parent) {
            if (row->isClusterRoot()) {
                return row;
            }
        }
        return nullptr;
    }
    int position() const
    {
        if (!parent) {
            return -1;
        }
        // Searched anew on each call, not stored, because inserting or removing a cluster shifts
        // the rows after it. The root has no position and gives -1.
        for (size_t i = 0; i < parent->children.size(); ++i) {
            if (parent->children[i].get() == this) {
                return int(i);
            }
        }
        return -1;
    }
    bool hasFeature(ClusterFeature feature) const
    {
        const Row* cluster = clusterRow();
        return cluster && cluster->features.contains(feature);
    }
    // Whether the row can be used; ACL is never offered.
    bool isEnabled() const
    {
        // Three sections depend on a feature of the cluster. Cluster rows and the sections not
        // named here are usable whatever was read.
        switch (type()) {
        case Type::SCHEMA_REGISTRY:
            return hasFeature(ClusterFeature::SCHEMA_REGISTRY);
        case Type::KSQLDB:
            return hasFeature(ClusterFeature::KSQL_DB);
        case Type::KAFKA_CONNECT:
            return hasFeature(ClusterFeature::KAFKA_CONNECT);
        case Type::ACL:
            return false;
        default:
            return true;
        }
    }
};

ClusterTreeItemModel::ClusterTreeItemModel(const NavigatorServices& services, QObject* parent)
    : QAbstractItemModel(parent)
    , m_services(services)
{
    QList<ClusterContext> clusters;
    m_listSubscription = m_services.getStateManager()->getAllClusterConfigs().observe(
        [this](const common::binding::ListChange<ClusterContext>& change) { onClustersChanged(change); }, clusters);
    // Creates m_root, which most other methods dereference without a check.
    resetClusters(clusters);
    // Each statistics refresh that succeeds brings the features along (a failed
    // read at connect left them out). Its event comes on the refresh's thread.
    QPointer<ClusterTreeItemModel> self(this);
    common::event::VeEventBus::subscribe<StatsUpdatedEvent>(this, [self](const StatsUpdatedEvent& event) {
        // Copied, because the posted task runs after this handler may have returned and its event
        // is gone. The guarded pointer is tested inside the task, on the UI thread, since the
        // model may have been destroyed while the task waited.
        const pt::model::Statistics statistics = event.statistics;
        common::concurrent::UiThread::post([self, statistics] {
            if (self)
                self->onStatisticsRead(statistics);
        });
    });
}

ClusterTreeItemModel::~ClusterTreeItemModel()
{
    // Both callbacks refer to this model, so both are released before its members go. The bus
    // knows the subscription by the same pointer that subscribe() was given.
    common::event::VeEventBus::unregister(this);
    m_listSubscription.unsubscribe();
}

std::shared_ptr<ClusterGroupTreeNode> ClusterTreeItemModel::buildClusterGroupTreeNode(const ClusterContext& context)
{
    // The cluster node and its eight sections share this one context object, so a section leads to
    // its cluster without going through the parent.
    auto shared = std::make_shared<ClusterContext>(context);
    ClusterNamedGroup clusterGroup(ClusterGroupHierarchyType::CLUSTER_ROOT, shared,
        context.getClusterProperties().getName(), QStringLiteral("APACHE_KAFKA"));
    clusterGroup.setExpanded(false);
    auto clusterNode = std::make_shared<Node>(clusterGroup);
    for (const auto& section : kSectionRows) {
        ClusterNamedGroup group(section.type, shared, Localization::lang(QString::fromLatin1(section.text)),
            QString::fromLatin1(section.icon));
        group.setExpanded(false);
        clusterNode->addChild(std::make_shared<Node>(group));
    }
    return clusterNode;
}

// The same texts in the same order as buildClusterGroupTreeNode() gives the sections, available
// without a cluster.
QStringList ClusterTreeItemModel::sectionNames()
{
    QStringList names;
    for (const auto& section : kSectionRows) {
        names << Localization::lang(QString::fromLatin1(section.text));
    }
    return names;
}

// Builds the row of a node and, recursively, those of its children. Children keep the raw address
// of this row, which stays valid when the unique_ptr is moved to its owner.
std::unique_ptr<ClusterTreeItemModel::Row> ClusterTreeItemModel::makeRow(std::shared_ptr<Node> node, Row* parent)
{
    auto row = std::make_unique<Row>();
    row->node = std::move(node);
    row->parent = parent;
    row->expanded = row->node->getGroup().isExpanded();
    for (const auto& child : row->node->getChildren().items()) {
        row->children.push_back(makeRow(child, row.get()));
    }
    // Only the cluster row follows the flag; its sections read its state.
    const auto& context = row->node->getGroup().getClusterContext();
    if (context && row->isClusterRoot()) {
        Row* clusterRow = row.get();
        // Capturing the bare row is possible because ~Row() cuts this connection before the row's
        // memory goes.
        row->connectedFlag = connect(context->getSuccessfulConnect(), &model::support::ObservableBool::changed, this,
            [this, clusterRow](bool connected) { onConnectedChanged(clusterRow, connected); });
    }
    return row;
}

// Replaces every node and row, so indexes and row pointers from before are void afterwards. The
// old rows are destroyed by the assignment to m_root, inside the reset bracket in which views
// expect it.
void ClusterTreeItemModel::resetClusters(const QList<ClusterContext>& clusters)
{
    beginResetModel();
    auto root = newRootNode();
    for (const auto& context : clusters) {
        root->addChild(buildClusterGroupTreeNode(context));
    }
    m_root = makeRow(root, nullptr);
    endResetModel();
}

// Matches by id, not by content, so an edited definition still finds the row of its former
// version. Gives -1 for an unknown cluster.
int ClusterTreeItemModel::positionOfCluster(const ClusterContext& context) const
{
    for (size_t i = 0; i < m_root->children.size(); ++i) {
        const auto& other = m_root->children[i]->node->getGroup().getClusterContext();
        if (other && other->hasSameId(context)) {
            return int(i);
        }
    }
    return -1;
}

void ClusterTreeItemModel::insertCluster(int position, const std::shared_ptr<Node>& node)
{
    // With three clusters, a position of 7 becomes 3, the end. The begin call needs the final
    // number, and Qt requires it before the data changes.
    position = std::clamp(position, 0, int(m_root->children.size()));
    beginInsertRows({}, position, position);
    m_root->node->addChild(node, position);
    m_root->children.insert(m_root->children.begin() + position, makeRow(node, m_root.get()));
    endInsertRows();
}

void ClusterTreeItemModel::removeCluster(int position)
{
    if (position < 0 || position >= int(m_root->children.size())) {
        return;
    }
    beginRemoveRows({}, position, position);
    // Node and row go together; a row left without its node would shift all later positions
    // against each other. The node itself lives on while someone else, such as the selection,
    // shares it.
    m_root->node->removeChild(position);
    m_root->children.erase(m_root->children.begin() + position);
    endRemoveRows();
}

void ClusterTreeItemModel::onClustersChanged(const common::binding::ListChange<ClusterContext>& change)
{
    const auto all = m_services.getStateManager()->getAllClusterConfigs().items();
    if (!change.added.isEmpty() && !change.removed.isEmpty()) {
        // Additions and removals in one change mean a replacement. Editing the second of three
        // clusters gives from = 1 and one added item whose id is found at row 1, so just that row
        // is exchanged. An id not in the tree gives -1 and leads to a full rebuild.
        const int position = change.added.size() == 1 ? positionOfCluster(change.added.first()) : -1;
        if (position >= 0 && position == int(change.from)) {
            const auto node = buildClusterGroupTreeNode(change.added.first());
            removeCluster(position);
            insertCluster(position, node);
            // Sent once the new row is in place, because the receiver selects the node and a view
            // must be able to find its index.
            Q_EMIT clusterNodeSet(node);
        } else {
            resetClusters(all);
        }
        return;
    }
    if (!change.removed.isEmpty()) {
        // A single row is taken out only if the tree holds that cluster at the position the list
        // reports. Any disagreement, several removals or an emptied list rebuild the tree from the
        // current items.
        if (!all.isEmpty() && change.removed.size() == 1
            && positionOfCluster(change.removed.first()) == int(change.from)) {
            log()->info("Removing from cluster to tree");
            removeCluster(int(change.from));
        } else {
            resetClusters(all);
        }
        // Follows the tree change on both paths, so receivers already see the tree without the
        // removed clusters.
        Q_EMIT clustersRemoved(change.removed, all.isEmpty());
        return;
    }
    if (!change.added.isEmpty()) {
        // One new cluster is announced and thereby selected. Several at once, as from a bulk load,
        // rebuild the tree without clusterNodeSet, so none of them is singled out.
        if (change.added.size() == 1) {
            const auto node = buildClusterGroupTreeNode(change.added.first());
            log()->info("Adding new cluster to tree: {}", change.added.first().getIdName());
            insertCluster(int(m_root->children.size()), node);
            Q_EMIT clusterNodeSet(node);
        } else {
            resetClusters(all);
        }
    }
}

void ClusterTreeItemModel::onConnectedChanged(Row* clusterRow, bool connected)
{
    // Row and node both carry the state: makeRow() reads it from the node, data() from the row.
    // Both are set before the signals, whose receivers may query the model at once.
    clusterRow->expanded = connected;
    clusterRow->node->getGroup().setExpanded(connected);
    const QModelIndex clusterIndex = indexOfRow(clusterRow);
    Q_EMIT dataChanged(clusterIndex, indexOfRow(clusterRow, ExpansionNodeColumn));
    // Receivers run before the features below are set. Selecting Topics from here still works, as
    // that section depends on no feature.
    Q_EMIT clusterExpandedChanged(clusterIndex, connected);
    if (!connected) {
        // The features stay until the next connect; the sections are hidden.
        return;
    }
    // The session read the statistics while connecting; their features tell
    // which sections the cluster offers.
    const auto& context = clusterRow->node->getGroup().getClusterContext();
    auto* session = m_services.getClusterSessionService();
    if (!context || !session) {
        return;
    }
    setFeatures(clusterRow, session->features(*context));
}

void ClusterTreeItemModel::onStatisticsRead(const pt::model::Statistics& statistics)
{
    // A failed read leaves the sections as they are.
    const auto& context = statistics.getClusterContext();
    // Statistics count only if they name a cluster, carry no exception and report it online.
    if (!context || statistics.getLastKafkaException()
        || statistics.getStatus() != pt::model::ServerStatusDTO::ONLINE) {
        return;
    }
    // The cluster may have been removed while the task waited for the UI thread; it is then no
    // longer found.
    const int position = positionOfCluster(*context);
    if (position < 0) {
        return;
    }
    Row* clusterRow = m_root->children.at(size_t(position)).get();
    // Disconnected clusters are skipped, and an unchanged list causes no repaint. The lists are
    // compared in order, so the same features in another order count as a change.
    if (clusterRow->expanded && clusterRow->features != statistics.getFeatures()) {
        setFeatures(clusterRow, statistics.getFeatures());
    }
}

void ClusterTreeItemModel::setFeatures(Row* clusterRow, const QList<ClusterFeature>& features)
{
    clusterRow->features = features;
    if (!clusterRow->children.empty()) {
        const QModelIndex clusterIndex = indexOfRow(clusterRow);
        // Sections derive their enabled state from the cluster's features, so all of them are
        // reported, in every column: with eight sections, rows 0 to 7. Without this signal views
        // would keep drawing the old state.
        Q_EMIT dataChanged(
            index(0, 0, clusterIndex), index(int(clusterRow->children.size()) - 1, ColumnCount - 1, clusterIndex));
    }
}

std::shared_ptr<ClusterGroupTreeNode> ClusterTreeItemModel::rootNode() const
{
    return m_root->node;
}

ClusterTreeItemModel::Row* ClusterTreeItemModel::rowOf(const QModelIndex& index) const
{
    // The internal pointer is a Row only in indexes made by this model. One from a proxy carries
    // something else and is turned away here; callers must map it to the source first.
    return index.isValid() && index.model() == this ? static_cast<Row*>(index.internalPointer()) : nullptr;
}

std::shared_ptr<ClusterGroupTreeNode> ClusterTreeItemModel::nodeAt(const QModelIndex& index) const
{
    const Row* row = rowOf(index);
    return row ? row->node : nullptr;
}

QModelIndex ClusterTreeItemModel::indexOfRow(const Row* row, int column) const
{
    const int position = row ? row->position() : -1;
    return position < 0 ? QModelIndex() : createIndex(position, column, const_cast<Row*>(row));
}

QModelIndex ClusterTreeItemModel::indexOf(const Node& node, int column) const
{
    // Depth-first search below a row, by identity alone or by identity and equality.
    std::function<const Row*(const Row&, bool)> search = [&](const Row& parent, bool equal) -> const Row* {
        for (const auto& child : parent.children) {
            if (child->node.get() == &node || (equal && *child->node == node)) {
                return child.get();
            }
            if (const Row* found = search(*child, equal)) {
                return found;
            }
        }
        return nullptr;
    };
    // The exact object wins over a merely equal one that stands earlier in the tree. The second
    // pass, by equality, finds the successor of a node that a rebuild has replaced, and runs only
    // if the first found nothing.
    const Row* found = search(*m_root, false);
    return indexOfRow(found ? found : search(*m_root, true), column);
}

QModelIndex ClusterTreeItemModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column < 0 || column >= ColumnCount || row < 0) {
        return {};
    }
    const Row* parentRow = parent.isValid() ? rowOf(parent) : m_root.get();
    if (!parentRow || row >= int(parentRow->children.size())) {
        return {};
    }
    // All columns of a row share the same pointer; the index's own column tells them apart.
    return createIndex(row, column, parentRow->children.at(size_t(row)).get());
}

QModelIndex ClusterTreeItemModel::parent(const QModelIndex& child) const
{
    const Row* row = rowOf(child);
    // A cluster's parent is the hidden root, which must appear as an invalid index; otherwise
    // views would see one level too many.
    if (!row || !row->parent || row->parent == m_root.get()) {
        return {};
    }
    return indexOfRow(row->parent);
}

int ClusterTreeItemModel::rowCount(const QModelIndex& parent) const
{
    // By Qt's convention only the first column has children. An invalid index has column -1 and
    // passes on to the root.
    if (parent.column() > 0) {
        return 0;
    }
    const Row* row = parent.isValid() ? rowOf(parent) : m_root.get();
    return row ? int(row->children.size()) : 0;
}

int ClusterTreeItemModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

// Sections get two names separated by a space, a shared one and their own. A type not listed gives
// an empty string.
QString ClusterTreeItemModel::styleClassOf(Type type)
{
    switch (type) {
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
    const Row* row = rowOf(index);
    if (!row) {
        return {};
    }
    const auto& group = row->node->getGroup();
    const Row* cluster = row->clusterRow();
    // False for a section even below a connected cluster.
    const bool connected = row->isClusterRoot() && row->expanded;
    switch (role) {
    // These roles are answered before the column is looked at, so they hold for both the main and
    // the connection column.
    case NodeRole:
        return QVariant::fromValue(row->node);
    case TypeRole:
        return int(row->type());
    case StyleClassRole:
        return styleClassOf(row->type());
    case ConnectedRole:
        return connected;
    case ClusterNameRole:
        // A section answers with its cluster's name, not its own; the filter model relies on this.
        return cluster ? cluster->node->getGroup().getName() : QString();
    case FeaturesRole: {
        QStringList names;
        for (const ClusterFeature feature : cluster ? cluster->features : QList<ClusterFeature>()) {
            names << model::support::enumName(feature);
        }
        return names;
    }
    case SectionEnabledRole:
        return row->isEnabled();
    default:
        break;
    }
    if (index.column() == MainColumn) {
        switch (role) {
        case Qt::DisplayRole:
            return group.getName();
        case Qt::DecorationRole:
            return groupIcon(group);
        case Qt::ToolTipRole: {
            if (row->type() == Type::SCHEMA_REGISTRY && !row->isEnabled()) {
                // Greyed out, the row says why.
                return Localization::lang(QStringLiteral(
                    "This cluster has no Schema Registry. Name one on the Schema Registry tab of its properties."));
            }
            // No description and one of blanks alike give no tooltip.
            const QString description = group.getDescription().value_or(QString());
            return description.trimmed().isEmpty() ? QVariant() : QVariant(description);
        }
        case Qt::FontRole:
            if (row->isClusterRoot()) {
                QFont font;
                // A fifth larger than the application's default font: 10 points become 12.
                font.setPointSizeF(font.pointSizeF() * 1.2);
                return font;
            }
            return {};
        default:
            return {};
        }
    }
    if (index.column() == ExpansionNodeColumn && row->isClusterRoot() && role == Qt::DecorationRole) {
        // The view gives it the theme's colour of the connection.
        auto found = icon::IconTheme::findIcon(connected ? QStringLiteral("SIGNAL") : QStringLiteral("signal_off"));
        return found ? QVariant(found->toIcon()) : QVariant();
    }
    if (index.column() == ExpansionNodeColumn && row->isClusterRoot() && role == Qt::ToolTipRole) {
        return connected ? QStringLiteral("Connected") : QStringLiteral("Disconnected");
    }
    return {};
}

Qt::ItemFlags ClusterTreeItemModel::flags(const QModelIndex& index) const
{
    const Row* row = rowOf(index);
    if (!row || !row->isEnabled()) {
        // Without flags a row is greyed out and can't be selected, which is how sections the
        // cluster does not offer are locked.
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

ClusterTreeFilterModel::ClusterTreeFilterModel(ClusterGroupTreeViewModel& viewModel, QObject* parent)
    : QSortFilterProxyModel(parent)
    , m_viewModel(viewModel)
{
    // Keeps a parent visible while one of its descendants passes the filter.
    setRecursiveFilteringEnabled(true);
    connect(&m_viewModel, &ClusterGroupTreeViewModel::filterTextChanged, this, [this] { invalidateRowsFilter(); });
}

bool ClusterTreeFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    // Cluster and sections are tested with the same name and so pass or fail together. With the
    // filter "prod", the Topics row of "production" stays although its own text does not match.
    return m_viewModel.matchesFilter(index.data(ClusterTreeItemModel::ClusterNameRole).toString());
}

} // namespace orvanta::gui::navigator
