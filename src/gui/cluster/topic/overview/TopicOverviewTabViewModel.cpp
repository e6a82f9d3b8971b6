#include "gui/cluster/topic/overview/TopicOverviewTabViewModel.h"

#include "common/exception/CausedException.h"
#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "common/service/VeDialogService.h"
#include "common/task/BackgroundTask.h"
#include "logic/kafka/TopicsFacade.h"
#include "model/cluster/ClusterContext.h"
#include "pt/model/InternalTopic.h"
#include "pt/model/PartitionsIncreaseDTO.h"
#include "pt/model/PartitionsIncreaseResponseDTO.h"
#include "pt/model/ReplicationFactorChangeDTO.h"
#include "pt/model/ReplicationFactorChangeResponseDTO.h"
#include "pt/model/TopicCreationDTO.h"
#include "pt/model/TopicUpdateDTO.h"
#include "pt/model/kafka/ConfigEntry.h"
#include "gui/cluster/topic/tasks/TopicTasks.h"
#include "logic/injector/CoreServices.h"
#include "pt/util/StatUtils.h"

#include <memory>
#include <QtCore/QLocale>
#include <QtCore/QPointer>

#include <stdexcept>

namespace orvanta::gui::cluster::topic::overview {

using common::localization::Localization;
using pt::model::InternalTopic;

TopicOverviewTabViewModel::TopicOverviewTabViewModel(const logic::injector::CoreServices& core,
    model::cluster::ClusterContext context, InternalTopic topic, QWidget* maskNode, QObject* parent)
    : QObject(parent)
    , m_core(core)
    , m_context(std::move(context))
    , m_topic(std::move(topic))
    , m_maskNode(maskNode)
{
    if (core.getDialogService() == nullptr || core.getPreferencesService() == nullptr) {
        throw std::logic_error("The topic overview needs the dialog service and the preferences");
    }
    getTopic();
}

void TopicOverviewTabViewModel::getTopic()
{
    const auto core = std::make_shared<const logic::injector::CoreServices>(m_core);
    const model::cluster::ClusterContext context = m_context;
    const QString name = m_topic.getName();
    auto task = common::task::BackgroundTask<InternalTopic>::wrap([core, context, name] {
        const auto result = core->topics().getTopic(context, name);
        if (result.getValue()) {
            common::logging::logger("TopicOverviewTabViewModel")
                ->info("Getting topic: {}", result.getValue()->toString().toStdString());
        }
        return result.throwIfError().getValue().value();
    });
    QPointer<TopicOverviewTabViewModel> self(this);
    task->onSuccess([self](const InternalTopic& topic) {
        if (self) {
            self->apply(topic);
        }
    });
    auto* dialogs = m_core.getDialogService();
    task->onFailure([dialogs](std::exception_ptr error) {
        dialogs->showErrorDialogAndWait(Localization::lang(QStringLiteral("Error getting topic details")),
            common::exception::ExceptionText::message(error), error);
    });
    tasks::TopicTasks::runUnderMainMask(m_core, m_maskNode, QStringLiteral("Retrieving topic details..."), task);
}

void TopicOverviewTabViewModel::apply(const InternalTopic& topic)
{
    m_topic = topic;
    const QList<pt::model::InternalPartition> partitions = topic.getPartitions().values();
    m_partitions->setAll(partitions);
    m_partitionsOnline = int(partitions.size());
    m_core.getDialogService()->notify(
        Localization::lang(QStringLiteral("Found %0 partitions."), QString::number(m_partitionsOnline)));
    // The replica count of partition 0, else of the lowest partition there is.
    const auto& map = topic.getPartitions();
    if (map.contains(0)) {
        m_replicationFactor = int(map.value(0).getReplicas().size());
    } else {
        m_replicationFactor = map.isEmpty() ? 0 : int(map.first().getReplicas().size());
    }
    m_urp = topic.getUnderReplicatedPartitions();
    m_inSyncReplicas = topic.getInSyncReplicas();
    m_replicas = topic.getReplicas();
    m_messageCount = pt::util::StatUtils::countMessages(partitions);
    Q_EMIT changed();
}

QString TopicOverviewTabViewModel::inSyncReplicasText() const
{
    return QString::number(m_inSyncReplicas) + u' ' + Localization::lang(QStringLiteral("of")) + u' '
        + QString::number(m_replicas);
}

QString TopicOverviewTabViewModel::messageCountText() const
{
    return QLocale().toString(qlonglong(m_messageCount));
}

} // namespace orvanta::gui::cluster::topic::overview
