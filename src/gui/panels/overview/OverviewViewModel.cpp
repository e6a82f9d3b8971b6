/*
 * Loads a cluster's statistics and turns them into the texts and flags that the overview shows.
 * refreshOverview fetches a state through the brokers facade and hands it to apply, which replaces
 * the stored values and emits the change signals. A failed load is logged and reported instead,
 * and leaves the earlier values and tree as they were. Both outcomes end with refreshed, carrying
 * true or false.
 */
#include "gui/panels/overview/OverviewViewModel.h"

#include "common/binding/BindingsHelper.h"
#include "common/exception/CausedException.h"
#include "common/localization/Localization.h"
#include "common/logging/ExceptionLogging.h"
#include "common/logging/Logger.h"
#include "common/service/VeDialogService.h"
#include "logic/kafka/BrokersFacade.h"
#include "model/dto/InternalClusterState.h"
#include "model/support/SensitiveObjectMapper.h"

namespace orvanta::gui::panels::overview {

using common::localization::Localization;
using pt::model::ClusterFeature;

// Counts start as zero and the four supported-feature texts as "No", so the cards have something
// to show before the first load. Status and version stay empty until then.
OverviewViewModel::OverviewViewModel(
    model::cluster::ClusterContext cluster, Services services, async::TaskRunner runner, QObject* parent)
    : QObject(parent)
    , m_cluster(std::move(cluster))
    , m_services(std::move(services))
    , m_runner(std::move(runner))
    , m_brokerCount(QStringLiteral("0"))
    , m_activeController(QStringLiteral("0"))
    , m_topicCount(QStringLiteral("0"))
    , m_partitions(xOfY(0, 0))
    , m_underReplicatedPartitions(QStringLiteral("0"))
    , m_inSyncReplicas(xOfY(0, 0))
    , m_schemaRegistry(isSupportedLang(false))
    , m_topicDeletion(isSupportedLang(false))
    , m_aclView(isSupportedLang(false))
    , m_aclEdit(isSupportedLang(false))
{ }

QString OverviewViewModel::isSupportedLang(bool supported)
{
    return Localization::lang(supported ? QStringLiteral("Yes") : QStringLiteral("No"));
}

QString OverviewViewModel::xOfY(qint64 x, qint64 y)
{
    return common::binding::BindingsHelper::xofYText(x, y);
}

QString OverviewViewModel::comingSoon()
{
    return QStringLiteral("(support coming soon)");
}

QString OverviewViewModel::subtitle() const
{
    return QStringLiteral(" / ") + m_cluster.getClusterProperties().getName();
}

void OverviewViewModel::apply(const pt::model::InternalClusterState& state)
{
    const auto& features = state.getFeatures();
    m_topicCount = QString::number(state.getTopicCount());
    m_brokerCount = QString::number(state.getBrokerCount());
    m_version = state.getVersion();
    m_status = pt::model::getValue(state.getStatus());
    m_underReplicatedPartitions = QString::number(state.getUnderReplicatedPartitionCount());
    m_inSyncReplicas = xOfY(state.getInSyncReplicasCount(), state.getReplicasCount());
    // With no active controller the text becomes "-1", which differs from the "0" shown before
    // loading.
    m_activeController = QString::number(state.getActiveControllers().value_or(-1));
    // The total is the sum of both counts, widened to 64 bits before the addition. With 10
    // partitions online and 2 offline the call is xOfY(10, 12).
    m_partitions = xOfY(
        state.getOnlinePartitionCount(), qint64(state.getOfflinePartitionCount()) + state.getOnlinePartitionCount());
    m_kafkaConnect = features.contains(ClusterFeature::KAFKA_CONNECT);
    m_ksql = features.contains(ClusterFeature::KSQL_DB);
    m_schemaRegistry = isSupportedLang(features.contains(ClusterFeature::SCHEMA_REGISTRY));
    m_topicDeletion = isSupportedLang(features.contains(ClusterFeature::TOPIC_DELETION));
    m_aclView = isSupportedLang(features.contains(ClusterFeature::KAFKA_ACL_VIEW));
    m_aclEdit = isSupportedLang(features.contains(ClusterFeature::KAFKA_ACL_EDIT));
    // Emitted once all the card values are set, so a reader never sees a mix of old and new ones.
    // The tree is still the former one here and has its own signal below.
    Q_EMIT stateChanged();
    // The sensitive mapper does the masking, so the tree must keep coming from it and not from a
    // plain serialization of the properties.
    m_tree = model::support::SensitiveObjectMapper().valueToTree(m_cluster.getClusterProperties());
    Q_EMIT clusterConfigTreeChanged();
}

void OverviewViewModel::refreshOverview()
{
    auto* dialogs = m_services.getDialogService();
    m_runner.run(
        this, QStringLiteral("Retrieving overview..."),
        [services = m_services, cluster = m_cluster] {
            auto result = services.brokers().getClusterStats(cluster);
            // Turns a failed result into an exception, which leads to the error callback. It must
            // come before the value is dereferenced.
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
            // The dialog service may be null; the failure is then only logged and signalled.
            if (dialogs) {
                dialogs->showErrorDialog(Localization::lang(QStringLiteral("Error retrieving overview.")), error);
            }
            Q_EMIT refreshed(false);
        });
}

} // namespace orvanta::gui::panels::overview
