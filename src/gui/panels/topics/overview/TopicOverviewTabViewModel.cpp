/*
 * Loads a topic in the background and turns it into the figures of the overview. getTopic runs at
 * construction and again on each refresh, and hands its result to apply, which replaces the topic,
 * the partition list and the counts and then signals once. The text methods format the stored
 * counts when they are asked.
 */
#include "gui/panels/topics/overview/TopicOverviewTabViewModel.h"

#include "common/binding/BindingsHelper.h"
#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "common/service/VeDialogService.h"
#include "logic/kafka/TopicsFacade.h"
#include "model/cluster/ClusterContext.h"
#include "model/dto/InternalTopic.h"
#include "pt/util/StatUtils.h"

#include <QtCore/QLocale>
#include <stdexcept>

namespace orvanta::gui::panels::topics::overview {

using common::localization::Localization;
using pt::model::InternalTopic;

TopicOverviewTabViewModel::TopicOverviewTabViewModel(Services services, async::TaskRunner tasks,
    model::cluster::ClusterContext context, InternalTopic topic, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_tasks(std::move(tasks))
    , m_context(std::move(context))
    , m_topic(std::move(topic))
{
    // Checked before the load starts, because apply uses the dialog service without a null test.
    if (m_services.getDialogService() == nullptr || m_services.getPreferencesService() == nullptr) {
        throw std::logic_error("The topic overview needs the dialog service and the preferences");
    }
    getTopic();
}

void TopicOverviewTabViewModel::getTopic()
{
    // The background function works on copies of the services, context and topic name, not on this
    // object. Members are touched only in the callback that calls apply.
    m_tasks.run(
        this, QStringLiteral("Retrieving topic details..."),
        [services = m_services, context = m_context, name = m_topic.getName()] {
            const auto result = services.topics().getTopic(context, name);
            if (result.getValue()) {
                common::logging::logger("TopicOverviewTabViewModel")
                    ->info("Getting topic: {}", result.getValue()->toString().toStdString());
            }
            return result.throwIfError().getValue().value();
        },
        [this](const InternalTopic& topic) { apply(topic); },
        Localization::lang(QStringLiteral("Error getting topic details")));
}

void TopicOverviewTabViewModel::apply(const InternalTopic& topic)
{
    m_topic = topic;
    const QList<pt::model::InternalPartition> partitions = topic.getPartitions().values();
    m_partitions->setAll(partitions);
    m_partitionsOnline = int(partitions.size());
    m_services.getDialogService()->notify(
        Localization::lang(QStringLiteral("Found %0 partitions."), QString::number(m_partitionsOnline)));
    // The replica count of partition 0, else of the lowest partition there is.
    const auto& map = topic.getPartitions();
    // Partition 0 with 3 replicas gives 3. With only partitions 2 and 5, partition 2 decides. A
    // topic without partitions gives 0, and the isEmpty test is needed because first() must not be
    // called on an empty map.
    if (map.contains(0)) {
        m_replicationFactor = int(map.value(0).getReplicas().size());
    } else {
        m_replicationFactor = map.isEmpty() ? 0 : int(map.first().getReplicas().size());
    }
    m_urp = topic.getUnderReplicatedPartitions();
    m_inSyncReplicas = topic.getInSyncReplicas();
    m_replicas = topic.getReplicas();
    m_messageCount = pt::util::StatUtils::countMessages(partitions);
    // Comes last, so that slots read figures that all stem from the same load.
    Q_EMIT changed();
}

QString TopicOverviewTabViewModel::inSyncReplicasText() const
{
    return common::binding::BindingsHelper::xofYText(m_inSyncReplicas, m_replicas);
}

QString TopicOverviewTabViewModel::messageCountText() const
{
    // Formats with the default locale's digit grouping, for example 1,234,567 in US English.
    return QLocale().toString(qlonglong(m_messageCount));
}

} // namespace orvanta::gui::panels::topics::overview
