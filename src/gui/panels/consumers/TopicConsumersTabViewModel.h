#pragma once

#include "common/binding/ObservableList.h"
#include "logic/injector/CoreServices.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/cluster/ClusterContext.h"
#include "pt/model/InternalTopicConsumerGroup.h"

#include <QtCore/QObject>
#include <memory>
#include <optional>

namespace orvanta::gui::async {
class TaskRunner;
}

namespace orvanta::gui::panels::consumers {

// The Consumers tab of one topic: the groups that read the topic, as last
// loaded. Its selection is the cluster's selected group (looked up in the
// cluster-wide list, which a refresh reloads first); it remembers the group
// last selected here and applies it again when the tab is shown again.
class TopicConsumersTabViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)
    Q_PROPERTY(QString filterText READ filterText WRITE setFilterText NOTIFY filterTextChanged)

public:
    using TopicList = common::binding::ObservableList<pt::model::InternalTopicConsumerGroup>;
    using Selection = logic::state::OrvantaStateManager::Selection<pt::model::InternalConsumerGroup>;

    // Building the tab clears the cluster's selected group.
    TopicConsumersTabViewModel(logic::injector::CoreServices core, model::cluster::ClusterContext cluster,
        QString topic, async::TaskRunner& runner, QObject* parent = nullptr);
    ~TopicConsumersTabViewModel() override;

    const std::shared_ptr<TopicList>& topicConsumersList() const { return m_topicConsumers; }
    const std::shared_ptr<Selection>& selectedConsumer() const { return m_selected; }
    const QString& topic() const { return m_topic; }

    void consumerSelected(const std::optional<QString>& groupId);
    void rowSelected(const std::optional<QString>& groupId);
    void reapplySelection();

    // Reloads the cluster's groups, then the topic's.
    void refreshTopicConsumers();

    bool hasSelection() const;
    QString filterText() const { return m_filterText; }
    void setFilterText(const QString& text);
    bool accepts(const QString& groupId) const;

Q_SIGNALS:
    void selectionChanged();
    void filterTextChanged(const QString& text);

private:
    // A group this tab lists left the cluster's list: the topic's groups load again.
    void clusterGroupsChanged(const common::binding::ListChange<pt::model::InternalConsumerGroup>& change);
    void reloadTopicConsumers();

    logic::injector::CoreServices m_core;
    model::cluster::ClusterContext m_cluster;
    QString m_topic;
    async::TaskRunner& m_runner;
    std::shared_ptr<TopicList> m_topicConsumers = std::make_shared<TopicList>();
    std::shared_ptr<logic::state::OrvantaStateManager::List<pt::model::InternalConsumerGroup>> m_consumers;
    std::shared_ptr<Selection> m_selected;
    common::binding::Subscription m_selectionSubscription;
    common::binding::Subscription m_removalSubscription;
    std::optional<QString> m_lastSelected;
    QString m_filterText;
};

} // namespace orvanta::gui::panels::consumers
