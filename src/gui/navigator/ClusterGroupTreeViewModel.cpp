#include "gui/navigator/ClusterGroupTreeViewModel.h"

#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "logic/state/OrvantaStateManager.h"

#include <QtCore/QLocale>

namespace orvanta::gui::navigator {

using common::localization::Localization;
using model::cluster::ClusterGroupHierarchyType;
using model::cluster::ClusterNamedGroup;

namespace {

std::shared_ptr<ClusterGroupTreeViewModel::Node> newRoot()
{
    ClusterNamedGroup group(ClusterGroupHierarchyType::ROOT, QStringLiteral("-1"), QStringLiteral("Clusters"));
    group.setExpanded(false);
    return std::make_shared<ClusterGroupTreeViewModel::Node>(group);
}

QString normalised(const QString& text)
{
    return QLocale().toLower(text).trimmed();
}

struct Section
{
    ClusterGroupHierarchyType type;
    const char* text;
    const char* icon;
};

// The sections below every cluster row, in their order.
constexpr Section kSections[] = {
    { ClusterGroupHierarchyType::OVERVIEW, "Overview", "ALPHA_O_BOX_OUTLINE" },
    { ClusterGroupHierarchyType::BROKERS, "Brokers", "ALPHA_B_BOX_OUTLINE" },
    { ClusterGroupHierarchyType::TOPICS, "Topics", "ALPHA_T_BOX_OUTLINE" },
    { ClusterGroupHierarchyType::CONSUMERS, "Consumers", "ALPHA_C_BOX_OUTLINE" },
    { ClusterGroupHierarchyType::SCHEMA_REGISTRY, "Schema Registry", "ALPHA_S_BOX_OUTLINE" },
    { ClusterGroupHierarchyType::ACL, "ACL (coming soon)", "ALPHA_A_BOX_OUTLINE" },
    { ClusterGroupHierarchyType::KSQLDB, "KSQL DB (coming soon)", "ALPHA_K_BOX_OUTLINE" },
    { ClusterGroupHierarchyType::KAFKA_CONNECT, "Kafka Connect (coming soon)", "ALPHA_C_BOX_OUTLINE" },
};

} // namespace

QStringList ClusterGroupTreeViewModel::sectionNames()
{
    QStringList names;
    for (const auto& section : kSections) {
        names << Localization::lang(QString::fromLatin1(section.text));
    }
    return names;
}

ClusterGroupTreeViewModel::ClusterGroupTreeViewModel(const logic::injector::CoreServices& core, QObject* parent)
    : QObject(parent)
    , m_core(core)
    , m_filterPredicate(predicateFor(QString()))
{
    auto& store = *m_core.getStateManager();
    onActiveClusterChanged(store.activeClusterProperty().get());
    m_activeSubscription = store.activeClusterProperty().subscribe(
        [this](const std::optional<ClusterContext>& active) { onActiveClusterChanged(active); });
    QList<ClusterContext> clusters;
    m_listSubscription = store.getAllClusterConfigs().observe(
        [this](const common::binding::ListChange<ClusterContext>& change) { onClustersChanged(change); }, clusters);
    populateTreeFromScratch(clusters);
}

ClusterGroupTreeViewModel::~ClusterGroupTreeViewModel()
{
    m_activeSubscription.unsubscribe();
    m_listSubscription.unsubscribe();
}

std::shared_ptr<ClusterGroupTreeViewModel::Node> ClusterGroupTreeViewModel::buildClusterGroupTreeNode(
    const ClusterContext& context)
{
    auto shared = std::make_shared<ClusterContext>(context);
    ClusterNamedGroup clusterGroup(ClusterGroupHierarchyType::CLUSTER_ROOT, shared,
        context.getClusterProperties().getName(), QStringLiteral("APACHE_KAFKA"));
    clusterGroup.setExpanded(false);
    auto clusterNode = std::make_shared<Node>(clusterGroup);
    for (const auto& section : kSections) {
        ClusterNamedGroup group(section.type, shared, Localization::lang(QString::fromLatin1(section.text)),
            QString::fromLatin1(section.icon));
        group.setExpanded(false);
        clusterNode->addChild(std::make_shared<Node>(group));
    }
    return clusterNode;
}

void ClusterGroupTreeViewModel::populateTreeFromScratch(const QList<ClusterContext>& clusters)
{
    Q_EMIT rootGroupAboutToBeReset();
    auto root = newRoot();
    for (const auto& context : clusters) {
        root->addChild(buildClusterGroupTreeNode(context));
    }
    m_rootGroup = std::make_unique<ClusterGroupNodeViewModel>(m_core, root);
    Q_EMIT rootGroupReset();
}

int ClusterGroupTreeViewModel::indexOfCluster(const ClusterContext& context) const
{
    for (int i = 0; i < m_rootGroup->childCount(); ++i) {
        const auto& other = m_rootGroup->childAt(i)->getClusterGroupNode()->getGroup().getClusterContext();
        if (other && other->hasSameId(context)) {
            return i;
        }
    }
    return -1;
}

void ClusterGroupTreeViewModel::insertCluster(int index, const std::shared_ptr<Node>& node)
{
    Q_EMIT clusterAboutToBeInserted(index);
    m_rootGroup->insertChild(index, node);
    Q_EMIT clusterInserted(index);
}

void ClusterGroupTreeViewModel::removeCluster(int index)
{
    Q_EMIT clusterAboutToBeRemoved(index);
    m_rootGroup->removeChildAt(index);
    Q_EMIT clusterRemoved(index);
}

void ClusterGroupTreeViewModel::onClustersChanged(const common::binding::ListChange<ClusterContext>& change)
{
    const auto all = m_core.getStateManager()->getAllClusterConfigs().items();
    if (!change.added.isEmpty() && !change.removed.isEmpty()) {
        const int index = change.added.size() == 1 ? indexOfCluster(change.added.first()) : -1;
        if (index >= 0 && index == int(change.from)) {
            const auto node = buildClusterGroupTreeNode(change.added.first());
            removeCluster(index);
            insertCluster(index, node);
            setSelectedClusterGroupTreeNode(node);
        } else {
            populateTreeFromScratch(all);
        }
        return;
    }
    if (!change.removed.isEmpty()) {
        const bool selectedGone = m_selected && m_selected->getGroup().getClusterContext()
            && std::any_of(change.removed.begin(), change.removed.end(), [this](const ClusterContext& removed) {
                   return m_selected->getGroup().getClusterContext()->hasSameId(removed);
               });
        if (all.isEmpty()) {
            populateTreeFromScratch(all);
        } else if (change.removed.size() == 1 && indexOfCluster(change.removed.first()) == int(change.from)) {
            log()->info("Removing from cluster to tree");
            removeCluster(int(change.from));
        } else {
            populateTreeFromScratch(all);
        }
        // A removed cluster's node must not stay selected, nor the cluster active.
        if (selectedGone || all.isEmpty()) {
            m_selected.reset();
            Q_EMIT selectedClusterGroupTreeNodeChanged(nullptr);
            onSelectedClusterTreeNodeModel(nullptr);
        }
        return;
    }
    if (!change.added.isEmpty()) {
        if (change.added.size() == 1) {
            const auto node = buildClusterGroupTreeNode(change.added.first());
            log()->info("Adding new cluster to tree: {}", change.added.first().getIdName());
            insertCluster(m_rootGroup->childCount(), node);
            setSelectedClusterGroupTreeNode(node);
        } else {
            populateTreeFromScratch(all);
        }
    }
}

ClusterGroupTreeViewModel::Predicate ClusterGroupTreeViewModel::predicateFor(const QString& text)
{
    if (text.isEmpty()) {
        return [](const ClusterGroupNodeViewModel&) { return true; };
    }
    const QString wanted = normalised(text);
    return [wanted](const ClusterGroupNodeViewModel& row) {
        const ClusterGroupNodeViewModel* cluster = &row;
        if (!row.isClusterRoot()) {
            cluster = row.parentRow();
            if (!cluster) {
                return true;
            }
        }
        return normalised(cluster->getClusterGroupNode()->getGroup().getName()).contains(wanted);
    };
}

void ClusterGroupTreeViewModel::setFilterText(const QString& text)
{
    if (text == m_filterText) {
        return;
    }
    m_filterText = text;
    m_filterPredicate = predicateFor(text);
    Q_EMIT filterPredicateChanged();
}

void ClusterGroupTreeViewModel::setSelectedClusterGroupTreeNode(const std::shared_ptr<Node>& node)
{
    if (node == m_selected) {
        return;
    }
    m_selected = node;
    Q_EMIT selectedClusterGroupTreeNodeChanged(node);
    onSelectedClusterTreeNodeModel(node);
}

void ClusterGroupTreeViewModel::onActiveClusterChanged(const std::optional<ClusterContext>& active)
{
    if (active) {
        const QVariant remembered = m_core.getStateManager()->getClusterGroupTreeNode(*active);
        std::shared_ptr<Node> node;
        if (remembered.canConvert<std::shared_ptr<Node>>()) {
            node = remembered.value<std::shared_ptr<Node>>();
        }
        if (!m_selected || !node || !(*m_selected == *node)) {
            setSelectedClusterGroupTreeNode(node);
        }
    } else {
        setSelectedClusterGroupTreeNode(nullptr);
    }
    m_currentCluster = active;
}

void ClusterGroupTreeViewModel::onSelectedClusterTreeNodeModel(const std::shared_ptr<Node>& node)
{
    auto& store = *m_core.getStateManager();
    if (store.activeClusterProperty().get() != m_currentCluster) {
        return;
    }
    if (node && node->getGroup().getClusterContext()) {
        const ClusterContext context = *node->getGroup().getClusterContext();
        store.setSelectedClusterTreeNode(context, QVariant::fromValue(node));
        store.setActiveCluster(context);
    } else {
        store.setActiveCluster(std::nullopt);
    }
}

} // namespace orvanta::gui::navigator
