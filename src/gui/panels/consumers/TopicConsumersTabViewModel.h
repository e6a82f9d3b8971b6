#pragma once

#include "common/binding/ObservableList.h"
#include "gui/panels/consumers/ConsumerGroupsPaneViewModel.h"
#include "gui/panels/consumers/ConsumersPanel.h"
#include "model/dto/InternalTopicConsumerGroup.h"

namespace orvanta::gui::panels::consumers {

// The Consumers tab of one topic: the groups that read the topic, as last
// loaded. Its selection is the cluster's selected group (looked up in the
// cluster-wide list, which a refresh reloads first).
class TopicConsumersTabViewModel : public ConsumerGroupsPaneViewModel
{
    Q_OBJECT

public:
    using TopicList = common::binding::ObservableList<pt::model::InternalTopicConsumerGroup>;

    // Building the tab clears the cluster's selected group.
    TopicConsumersTabViewModel(Services services, model::cluster::ClusterContext cluster, QString topic,
        async::TaskRunner& runner, QObject* parent = nullptr);
    ~TopicConsumersTabViewModel() override;

    const std::shared_ptr<TopicList>& topicConsumersList() const { return m_topicConsumers; }
    const QString& topic() const { return m_topic; }

    // Reloads the cluster's groups, then the topic's.
    void refreshTopicConsumers();
    void refresh() override { refreshTopicConsumers(); }

private:
    // A group this tab lists left the cluster's list: the topic's groups load again.
    void clusterGroupsChanged(const common::binding::ListChange<pt::model::InternalConsumerGroup>& change);
    // The topic's groups, after the cluster's when clusterFirst (a refresh);
    // the notification tells which.
    void loadTopicConsumers(bool clusterFirst);

    QString m_topic;
    std::shared_ptr<TopicList> m_topicConsumers = std::make_shared<TopicList>();
    std::shared_ptr<logic::state::OrvantaStateManager::List<pt::model::InternalConsumerGroup>> m_consumers;
    common::binding::Subscription m_removalSubscription;
};

} // namespace orvanta::gui::panels::consumers
