#include "logic/injector/CoreServices.h"

#include "logic/kafka/KafkaWrapperService.h"

#include <QtCore/QStringList>
#include <stdexcept>

namespace orvanta::logic::injector {

namespace {

template <typename T> T& required(T* facade, const char* name)
{
    if (facade == nullptr) {
        throw std::logic_error(std::string("No ") + name + " facade in the core services");
    }
    return *facade;
}

template <typename T> QString valueText(const char* typeName, const T* value)
{
    if (value == nullptr)
        return QStringLiteral("null");
    return QStringLiteral("%1@%2").arg(
        QString::fromLatin1(typeName), QString::number(reinterpret_cast<quintptr>(value), 16));
}

} // namespace

CoreServices CoreServices::CoreServicesBuilder::build() const
{
    CoreServices services = m_services;
    if (auto* facade = services.m_kafkaWrapperService) {
        if (!services.m_topicsFacade)
            services.m_topicsFacade = facade;
        if (!services.m_messagesFacade)
            services.m_messagesFacade = facade;
        if (!services.m_consumerGroupsFacade)
            services.m_consumerGroupsFacade = facade;
        if (!services.m_brokersFacade)
            services.m_brokersFacade = facade;
        if (!services.m_registryFacade)
            services.m_registryFacade = facade;
        if (!services.m_connectionFacade)
            services.m_connectionFacade = facade;
    }
    return services;
}

logic::kafka::TopicsFacade& CoreServices::topics() const
{
    return required(m_topicsFacade, "topics");
}

logic::kafka::MessagesFacade& CoreServices::messages() const
{
    return required(m_messagesFacade, "messages");
}

logic::kafka::ConsumerGroupsFacade& CoreServices::consumerGroups() const
{
    return required(m_consumerGroupsFacade, "consumer groups");
}

logic::kafka::BrokersFacade& CoreServices::brokers() const
{
    return required(m_brokersFacade, "brokers");
}

logic::kafka::RegistryFacade& CoreServices::registry() const
{
    return required(m_registryFacade, "registry");
}

logic::kafka::ConnectionFacade& CoreServices::connection() const
{
    return required(m_connectionFacade, "connection");
}

logic::cluster::ClusterSessionService& CoreServices::session() const
{
    return required(m_clusterSessionService, "cluster session");
}

QString CoreServices::CoreServicesBuilder::toString() const
{
    QStringList parts;
    const auto add
        = [&parts](const char* name, const QString& value) { parts << QString::fromLatin1(name) + u'=' + value; };
    add("stateManager", valueText("OrvantaStateManager", m_services.m_stateManager));
    add("dialogService", valueText("OrvantaDialogService", m_services.m_dialogService));
    add("preferencesService", valueText("OrvantaPreferences", m_services.m_preferencesService));
    add("clipBoardManager", valueText("ClipBoardManager", m_services.m_clipBoardManager));
    add("veDesktop", valueText("VeDesktop", m_services.m_veDesktop));
    add("taskExecutor", valueText("DefaultTaskExecutor", m_services.m_taskExecutor));
    add("undoManager", valueText("CountingUndoManager", m_services.m_undoManager));
    add("maskerService", valueText("MaskerService", m_services.m_maskerService));
    add("objectFactory", valueText("ObjectFactory", m_services.m_objectFactory));
    add("clusterConfigService", valueText("ClusterConfigService", m_services.m_clusterConfigService));
    add("nativeDesktop", valueText("NativeDesktop", m_services.m_nativeDesktop));
    add("buildInfo", valueText("BuildInfo", m_services.m_buildInfo));
    add("brokerService", valueText("BrokerService", m_services.m_brokerService));
    add("statisticsService", valueText("StatisticsService", m_services.m_statisticsService));
    add("deserializationService", valueText("DeserializationService", m_services.m_deserializationService));
    add("statisticsCache", valueText("StatisticsCache", m_services.m_statisticsCache));
    add("featureService", valueText("FeatureService", m_services.m_featureService));
    add("adminClientService", valueText("AdminClientService", m_services.m_adminClientService));
    add("topicsService", valueText("TopicsService", m_services.m_topicsService));
    add("kafkaWrapperService", valueText("KafkaWrapperService", m_services.m_kafkaWrapperService));
    add("clustersStatisticsScheduler",
        valueText("ClustersStatisticsScheduler", m_services.m_clustersStatisticsScheduler));
    return QStringLiteral("CoreServices.CoreServicesBuilder(") + parts.join(QStringLiteral(", ")) + u')';
}

} // namespace orvanta::logic::injector
