#include "gui/panels/overview/OverviewViewModel.h"

#include "common/exception/CausedException.h"
#include "common/localization/Localization.h"
#include "common/logging/ExceptionLogging.h"
#include "common/logging/Logger.h"
#include "common/masker/MaskerService.h"
#include "common/service/VeDialogService.h"
#include "gui/async/ViewTask.h"
#include "logic/kafka/BrokersFacade.h"
#include "model/support/SensitiveObjectMapper.h"
#include "pt/model/InternalClusterState.h"

#include <QtCore/QPointer>

namespace orvanta::gui::panels::overview {

using common::localization::Localization;
using pt::model::ClusterFeature;

OverviewViewModel::OverviewViewModel(
    model::cluster::ClusterContext cluster, const logic::injector::CoreServices& core, QObject* parent)
    : QObject(parent)
    , brokerCount(QStringLiteral("0"))
    , activeController(QStringLiteral("0"))
    , topicCount(QStringLiteral("0"))
    , partitions(xOfY(0, 0))
    , underReplicatedPartitions(QStringLiteral("0"))
    , inSyncReplicas(xOfY(0, 0))
    , schemaRegistry(isSupportedLang(false))
    , topicDeletion(isSupportedLang(false))
    , aclView(isSupportedLang(false))
    , aclEdit(isSupportedLang(false))
    , m_cluster(std::move(cluster))
    , m_core(core)
{ }

QString OverviewViewModel::isSupportedLang(bool supported)
{
    return Localization::lang(supported ? QStringLiteral("Yes") : QStringLiteral("No"));
}

QString OverviewViewModel::xOfY(qint64 x, qint64 y)
{
    return QString::number(x) + u' ' + Localization::lang(QStringLiteral("of")) + u' ' + QString::number(y);
}

void OverviewViewModel::apply(const pt::model::InternalClusterState& state)
{
    const auto& features = state.getFeatures();
    topicCount.set(QString::number(state.getTopicCount()));
    brokerCount.set(QString::number(state.getBrokerCount()));
    version.set(state.getVersion());
    status.set(pt::model::getValue(state.getStatus()));
    underReplicatedPartitions.set(QString::number(state.getUnderReplicatedPartitionCount()));
    inSyncReplicas.set(xOfY(state.getInSyncReplicasCount(), state.getReplicasCount()));
    activeController.set(QString::number(state.getActiveControllers().value_or(-1)));
    partitions.set(xOfY(
        state.getOnlinePartitionCount(), qint64(state.getOfflinePartitionCount()) + state.getOnlinePartitionCount()));
    kafkaConnect = features.contains(ClusterFeature::KAFKA_CONNECT);
    ksql = features.contains(ClusterFeature::KSQL_DB);
    schemaRegistry.set(isSupportedLang(features.contains(ClusterFeature::SCHEMA_REGISTRY)));
    topicDeletion.set(isSupportedLang(features.contains(ClusterFeature::TOPIC_DELETION)));
    aclView.set(isSupportedLang(features.contains(ClusterFeature::KAFKA_ACL_VIEW)));
    aclEdit.set(isSupportedLang(features.contains(ClusterFeature::KAFKA_ACL_EDIT)));
    m_tree = model::support::SensitiveObjectMapper().valueToTree(m_cluster.getClusterProperties());
    Q_EMIT clusterConfigTreeChanged();
}

void OverviewViewModel::refreshOverview()
{
    auto* dialogs = m_core.getDialogService();
    async::TaskRunner(m_core).run(
        this, QStringLiteral("Retrieving overview..."),
        [core = m_core, cluster = m_cluster] {
            auto result = core.brokers().getClusterStats(cluster);
            result.throwIfError();
            return *result.getValue();
        },
        [this](const pt::model::InternalClusterState& state) {
            apply(state);
            Q_EMIT refreshed(true);
        },
        QString(),
        [this, dialogs](std::exception_ptr error) {
            common::logging::logException(
                *log(), spdlog::level::err, common::exception::ExceptionText::message(error), error);
            dialogs->showErrorDialog(Localization::lang(QStringLiteral("Error retrieving overview.")), error);
            Q_EMIT refreshed(false);
        });
}

} // namespace orvanta::gui::panels::overview
