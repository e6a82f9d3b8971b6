#pragma once

#include "common/binding/ObservableList.h"
#include "common/binding/Subscription.h"
#include "gui/navigator/ClusterGroupNodeViewModel.h"
#include "logic/injector/CoreServices.h"
#include "model/cluster/ClusterContext.h"

#include <QtCore/QObject>
#include <functional>
#include <memory>
#include <optional>

namespace orvanta::gui::navigator {

// The model behind the cluster navigator: a tree of the state store's
// cluster definitions, each with its eight sections, kept in step with the
// list; a filter over cluster names; the selected node and the store's
// active cluster kept in step both ways.
class ClusterGroupTreeViewModel : public QObject
{
    Q_OBJECT

public:
    using Node = model::cluster::ClusterGroupTreeNode;
    using ClusterContext = model::cluster::ClusterContext;
    using Predicate = std::function<bool(const ClusterGroupNodeViewModel&)>;

    explicit ClusterGroupTreeViewModel(const logic::injector::CoreServices& core, QObject* parent = nullptr);
    ~ClusterGroupTreeViewModel() override;

    ClusterGroupNodeViewModel* rootGroup() const { return m_rootGroup.get(); }

    QString filterText() const { return m_filterText; }
    void setFilterText(const QString& text);
    const Predicate& filterPredicate() const { return m_filterPredicate; }
    static Predicate predicateFor(const QString& text);

    std::shared_ptr<Node> selectedClusterGroupTreeNode() const { return m_selected; }
    void setSelectedClusterGroupTreeNode(const std::shared_ptr<Node>& node);

    static std::shared_ptr<Node> buildClusterGroupTreeNode(const ClusterContext& context);
    // The names of the section rows below each cluster row.
    static QStringList sectionNames();
    void populateTreeFromScratch(const QList<ClusterContext>& clusters);

Q_SIGNALS:
    void rootGroupAboutToBeReset();
    void rootGroupReset();
    void clusterAboutToBeInserted(int index);
    void clusterInserted(int index);
    void clusterAboutToBeRemoved(int index);
    void clusterRemoved(int index);
    void filterPredicateChanged();
    void selectedClusterGroupTreeNodeChanged(const std::shared_ptr<model::cluster::ClusterGroupTreeNode>& node);

private:
    void onClustersChanged(const common::binding::ListChange<ClusterContext>& change);
    void onActiveClusterChanged(const std::optional<ClusterContext>& active);
    void onSelectedClusterTreeNodeModel(const std::shared_ptr<Node>& node);
    int indexOfCluster(const ClusterContext& context) const;
    void insertCluster(int index, const std::shared_ptr<Node>& node);
    void removeCluster(int index);

    logic::injector::CoreServices m_core;
    std::unique_ptr<ClusterGroupNodeViewModel> m_rootGroup;
    QString m_filterText;
    Predicate m_filterPredicate;
    std::shared_ptr<Node> m_selected;
    std::optional<ClusterContext> m_currentCluster;
    common::binding::Subscription m_activeSubscription;
    common::binding::Subscription m_listSubscription;
};

} // namespace orvanta::gui::navigator
