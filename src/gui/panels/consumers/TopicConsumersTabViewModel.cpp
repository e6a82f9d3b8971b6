/*
 * Loads the groups that read one topic and keeps them in a list the tab's table observes. A
 * refresh reads the cluster's groups first and then the topic's, both in one background task. The
 * view model also listens to the cluster's list, and when a group it shows is removed there it
 * reads the topic's groups again, without the cluster step.
 */
#include "gui/panels/consumers/TopicConsumersTabViewModel.h"

#include "common/localization/Localization.h"
#include "common/service/VeDialogService.h"
#include "gui/async/ViewTask.h"
#include "gui/panels/consumers/RefreshConsumersTask.h"
#include "logic/kafka/ConsumerGroupsFacade.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>

namespace orvanta::gui::panels::consumers {

using common::localization::Localization;
using pt::model::InternalConsumerGroup;
using pt::model::InternalTopicConsumerGroup;

namespace {

const QString kBusyText = QStringLiteral("Retrieving topic consumers overview...");

} // namespace

// The services and cluster are moved into the base class first; m_services and m_cluster, used to
// fetch the cluster's list, are the base's members and are already filled by then.
TopicConsumersTabViewModel::TopicConsumersTabViewModel(Services services, model::cluster::ClusterContext cluster,
    QString topic, async::TaskRunner& runner, QObject* parent)
    : ConsumerGroupsPaneViewModel(std::move(services), std::move(cluster), runner, parent)
    , m_topic(std::move(topic))
    , m_consumers(m_services.getStateManager()->getClusterConsumers(m_cluster))
{
    // The listener is held by a list that this object shares with others, so it keeps a guarded
    // pointer and does nothing once the view model is gone.
    QPointer<TopicConsumersTabViewModel> self(this);
    m_removalSubscription = m_consumers->addListener([self](const auto& change) {
        if (self)
            self->clusterGroupsChanged(change);
    });
}

TopicConsumersTabViewModel::~TopicConsumersTabViewModel()
{
    m_removalSubscription.unsubscribe();
}

void TopicConsumersTabViewModel::refreshTopicConsumers()
{
    loadTopicConsumers(true);
}

void TopicConsumersTabViewModel::loadTopicConsumers(bool clusterFirst)
{
    common::service::VeDialogService* dialogs = m_services.getDialogService();
    std::shared_ptr<TopicList> list = m_topicConsumers;
    m_runner.run(
        this, kBusyText,
        [services = m_services, cluster = m_cluster, topic = m_topic, clusterFirst] {
            auto& facade = services.consumerGroups();
            // The returned groups are dropped; the call is made for what the facade stores. If it
            // throws, the topic's groups are not read and the shown list stays as it was.
            if (clusterFirst)
                RefreshConsumersTask::call(facade, cluster);
            return facade.getConsumersForTopic(cluster, topic)
                .throwIfError()
                .getValue()
                .value_or(QList<InternalTopicConsumerGroup>());
        },
        [list, dialogs, clusterFirst](const QList<InternalTopicConsumerGroup>& groups) {
            list->setAll(groups);
            if (!dialogs)
                return;
            dialogs->notify(clusterFirst
                    ? Localization::lang(QStringLiteral("Found %0 topic consumers."), groups.size())
                    : Localization::lang(QStringLiteral("Refreshed topic consumers.")));
        },
        Localization::lang(QStringLiteral("Error retrieving topic consumers list.")));
}

void TopicConsumersTabViewModel::clusterGroupsChanged(const common::binding::ListChange<InternalConsumerGroup>& change)
{
    // Only a change that removes exactly one group and adds none passes. One removed with one
    // added, as when a row is replaced, is ignored, and so is a change that removes several.
    if (change.removed.size() != 1 || !change.added.isEmpty())
        return;
    const QString removed = change.removed.first().getGroupId();
    for (const auto& group : m_topicConsumers->items()) {
        if (group.getGroupId() == removed) {
            // One match is enough, since the load replaces the whole list.
            loadTopicConsumers(false);
            return;
        }
    }
}

} // namespace orvanta::gui::panels::consumers
