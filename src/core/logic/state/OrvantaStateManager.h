#pragma once

#include "common/binding/ObservableList.h"
#include "common/binding/ObservableValue.h"
#include "common/binding/Subscription.h"
#include "common/service/StateManager.h"
#include "logic/state/BrokerWithDiskUsage.h"
#include "model/cluster/ClusterContext.h"
#include "model/dto/InternalConsumerGroup.h"
#include "model/dto/InternalTopic.h"
#include "model/dto/TopicMessageEventDTO.h"
#include "model/sr/SubjectWithCompatibilityLevel.h"
#include "preferences/SidePaneType.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <memory>
#include <mutex>
#include <optional>

namespace orvanta::logic::state {

// The in-memory store of what the views show about the clusters: per-cluster
// lists and selections (created empty on first use, never replaced while the
// cluster's data live), the active cluster, the open tabs, the cluster
// definitions and the background tasks shown to the user.
//
// Lists and selections change on the GUI thread only (the facade posts its
// updates there). Worker threads may read lists while holding lock().
class OrvantaStateManager : public common::service::StateManager
{
public:
    using ClusterContext = ::orvanta::model::cluster::ClusterContext;
    using Schema = pt::sr::model::SubjectWithCompatibilityLevel;
    template <typename T> using List = common::binding::ObservableList<T>;
    template <typename T> using Selection = common::binding::ObservableValue<std::optional<T>>;

    OrvantaStateManager();
    ~OrvantaStateManager() override;
    OrvantaStateManager(const OrvantaStateManager&) = delete;
    OrvantaStateManager& operator=(const OrvantaStateManager&) = delete;

    // The store's one re-entrant lock.
    std::recursive_mutex& lock() { return m_lock; }

    static QString getClusterTopicId(const ClusterContext& cluster, const pt::model::InternalTopic& topic);
    static QString getClusterTopicId(const ClusterContext& cluster, const QString& topicName);
    static QString getSubjectKey(const ClusterContext& cluster, const QString& subject);

    // List getters: the live list, created empty on first use. A holder keeps
    // a list alive after its cluster's data were cleared (it is then empty).
    std::shared_ptr<List<BrokerWithDiskUsage>> getClusterBrokers(const ClusterContext& cluster);
    std::shared_ptr<List<pt::model::InternalConsumerGroup>> getClusterConsumers(const ClusterContext& cluster);
    std::shared_ptr<List<pt::model::InternalTopic>> getClusterTopics(const ClusterContext& cluster);
    std::shared_ptr<List<Schema>> getLatestSchemas(const ClusterContext& cluster);
    std::shared_ptr<List<Schema>> getAllSchemaVersionsBySubject(const ClusterContext& cluster, const QString& subject);
    std::shared_ptr<List<pt::model::TopicMessageEventDTO>> getTopicMessages(
        const ClusterContext& cluster, const pt::model::InternalTopic& topic);

    std::shared_ptr<Selection<BrokerWithDiskUsage>> getSelectedBroker(const ClusterContext& cluster);
    std::shared_ptr<Selection<pt::model::InternalConsumerGroup>> getSelectedConsumer(const ClusterContext& cluster);
    std::shared_ptr<Selection<pt::model::InternalTopic>> getSelectedTopic(const ClusterContext& cluster);
    std::shared_ptr<Selection<Schema>> getSelectedSchema(const ClusterContext& cluster);

    // Writers (GUI thread).
    void setClusterBrokers(const ClusterContext& cluster, const QList<BrokerWithDiskUsage>& brokers);
    void setClusterConsumers(const ClusterContext& cluster, const QList<pt::model::InternalConsumerGroup>& groups);
    void updateClusterConsumer(
        const ClusterContext& cluster, const std::optional<pt::model::InternalConsumerGroup>& group);
    // Takes the group of that id out of the cluster's list (one removal) and
    // clears the selection when it was that group; false when none has the id.
    bool removeClusterConsumer(const ClusterContext& cluster, const QString& groupId);
    void setClusterTopics(const ClusterContext& cluster, const QList<pt::model::InternalTopic>& topics);
    void setTopicMessages(const ClusterContext& cluster, const pt::model::InternalTopic& topic,
        const QList<pt::model::TopicMessageEventDTO>& events);

    void setSelectedBroker(const ClusterContext& cluster, const std::optional<BrokerWithDiskUsage>& broker);
    void setSelectedConsumer(
        const ClusterContext& cluster, const std::optional<pt::model::InternalConsumerGroup>& group);
    void setSelectedTopic(const ClusterContext& cluster, const std::optional<pt::model::InternalTopic>& topic);
    void setSelectedSchema(const ClusterContext& cluster, const std::optional<Schema>& schema);

    // Schema lists.
    void setLatestSchemas(const ClusterContext& cluster, const QList<Schema>& schemas);
    void setSchemasForSubject(const ClusterContext& cluster, const QList<Schema>& schemas, const QString& subject);
    void addUpdateSchemaBySubject(const ClusterContext& cluster, const QString& subject, const Schema& schema);
    void removeSchemaVersionBySubject(const ClusterContext& cluster, const QString& subject, const QString& version);
    void removeSchemaBySubject(const ClusterContext& cluster, const QString& subject);
    // Empties the subject's version list and drops its entry.
    void clearSchemasForSubject(const ClusterContext& cluster, const QString& subject);
    // The subject as the registry has it now: its version list, and its entry
    // in the latest list (the highest version; removed, and unselected, with
    // no versions). A selected subject stays selected at its new latest.
    void applySubjectVersions(
        const ClusterContext& cluster, const QString& subject, const std::optional<QList<Schema>>& versions);

    // Active cluster and the navigator's remembered tree node per cluster
    // (the node is kept as an opaque value of the navigator's choosing).
    common::binding::ObservableValue<std::optional<ClusterContext>>& activeClusterProperty() { return m_activeCluster; }
    void setActiveCluster(const std::optional<ClusterContext>& cluster);
    void setSelectedClusterTreeNode(const ClusterContext& cluster, const QVariant& node);
    QVariant getClusterGroupTreeNode(const ClusterContext& cluster) const;
    void clearSelectedClusterTreeNode(const ClusterContext& cluster);
    // The remembered node of the active cluster; invalid when there is none.
    common::binding::ObservableValue<QVariant>& activeClusterTreeNodeProperty() { return m_activeClusterTreeNode; }

    List<ClusterContext>& getOpenClusterTabs() { return m_openClusterTabs; }
    // The side panes shown, top first, without duplicates.
    List<preferences::SidePaneType>& getVisibleSidePaneComponents() { return m_visibleSidePaneComponents; }
    List<ClusterContext>& getAllClusterConfigs() { return m_allClusterConfigs; }

    void addSearchHistory(const QString& text);
    List<QString>& getWholeSearchHistory() { return m_searchHistory; }
    // The most recent texts first, at most count of them.
    QStringList getLastSearchHistory(int count) const;
    void clearSearchHistory() { m_searchHistory.clear(); }

    // Clearing when a cluster tab closes.
    void clearClusterData(const ClusterContext& cluster);
    void clearTopicMessages(const ClusterContext& cluster);
    void clearClusterTopics(const ClusterContext& cluster);
    void clearClusterBrokers(const ClusterContext& cluster);
    void clearClusterConsumers(const ClusterContext& cluster);
    void clearSchemas(const ClusterContext& cluster);

    // Background tasks shown to the user: newest first; an entry leaves the
    // list when its task has ended.
    void addBackgroundTask(std::shared_ptr<common::task::BackgroundTaskBase> task,
        std::shared_ptr<common::task::ToolkitTask> toolkitTask) override;
    List<std::shared_ptr<common::task::ToolkitTask>>& getBackgroundTasks() override { return m_backgroundTaskList; }
    common::binding::ObservableValue<bool>& getAnyTaskRunning() { return m_anyTaskRunning; }
    common::binding::ObservableValue<bool>& getAnyTasksThatWillNotBeRecoveredRunning()
    {
        return m_anyTasksThatWillNotBeRecoveredRunning;
    }
    // Mean progress of the running tasks; -1 while any of them is
    // indeterminate; 1.0 when none runs.
    common::binding::ObservableValue<double>& getTasksProgress() { return m_tasksProgress; }

private:
    struct TaskEntry
    {
        std::shared_ptr<common::task::BackgroundTaskBase> task;
        std::shared_ptr<common::task::ToolkitTask> toolkitTask;
        QList<common::binding::Subscription> subscriptions;
    };

    template <typename T>
    static std::shared_ptr<List<T>> entry(QHash<QString, std::shared_ptr<List<T>>>& map, const QString& key);
    template <typename T>
    static std::shared_ptr<Selection<T>> selection(
        QHash<QString, std::shared_ptr<Selection<T>>>& map, const QString& key);
    void replaceSchemas(const ClusterContext& cluster, List<Schema>& target, const QList<Schema>& schemas);
    void onTaskChanged();
    void updateActiveTreeNode();

    mutable std::recursive_mutex m_lock;

    List<ClusterContext> m_openClusterTabs;
    List<ClusterContext> m_allClusterConfigs;
    List<preferences::SidePaneType> m_visibleSidePaneComponents;
    List<QString> m_searchHistory;
    common::binding::ObservableValue<std::optional<ClusterContext>> m_activeCluster;
    common::binding::ObservableValue<QVariant> m_activeClusterTreeNode;
    QHash<QString, QVariant> m_selectedClusterTreeNodes;

    QHash<QString, std::shared_ptr<List<BrokerWithDiskUsage>>> m_clusterBrokers;
    QHash<QString, std::shared_ptr<Selection<BrokerWithDiskUsage>>> m_selectedBroker;
    QHash<QString, std::shared_ptr<List<pt::model::InternalConsumerGroup>>> m_clusterConsumers;
    QHash<QString, std::shared_ptr<Selection<pt::model::InternalConsumerGroup>>> m_selectedConsumer;
    QHash<QString, std::shared_ptr<List<Schema>>> m_latestSchemas;
    QHash<QString, std::shared_ptr<List<Schema>>> m_allSchemas;
    QHash<QString, std::shared_ptr<Selection<Schema>>> m_selectedSchema;
    QHash<QString, std::shared_ptr<List<pt::model::InternalTopic>>> m_clusterTopics;
    QHash<QString, std::shared_ptr<Selection<pt::model::InternalTopic>>> m_selectedTopic;
    QHash<QString, std::shared_ptr<List<pt::model::TopicMessageEventDTO>>> m_topicMessages;

    std::recursive_mutex m_taskLock;
    QList<std::shared_ptr<TaskEntry>> m_tasks;
    List<std::shared_ptr<common::task::ToolkitTask>> m_backgroundTaskList;
    common::binding::ObservableValue<bool> m_anyTaskRunning { false };
    common::binding::ObservableValue<bool> m_anyTasksThatWillNotBeRecoveredRunning { false };
    common::binding::ObservableValue<double> m_tasksProgress { 1.0 };
};

} // namespace orvanta::logic::state
