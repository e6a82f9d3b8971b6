#pragma once

#include <QtCore/QString>

namespace orvanta::common::buildinfo {
class BuildInfo;
}
namespace orvanta::common::desktop {
class ClipBoardManager;
class NativeDesktop;
class VeDesktop;
} // namespace orvanta::common::desktop
namespace orvanta::common::factory {
class ObjectFactory;
}
namespace orvanta::common::masker {
class MaskerService;
}
namespace orvanta::common::task {
class DefaultTaskExecutor;
}
namespace orvanta::logic::cluster {
class ClusterConfigService;
class ClusterSessionService;
} // namespace orvanta::logic::cluster
namespace orvanta::logic::kafka {
class BrokersFacade;
class ConnectionFacade;
class ConsumerGroupsFacade;
class KafkaWrapperService;
class MessagesFacade;
class RegistryFacade;
class TopicsFacade;
} // namespace orvanta::logic::kafka
namespace orvanta::common::service {
class VeDialogService;
}
namespace orvanta::logic::state {
class OrvantaStateManager;
}
namespace orvanta::logic::undo {
class CountingUndoManager;
}
namespace orvanta::preferences {
class OrvantaPreferences;
}
namespace orvanta::pt::service {
class AdminClientService;
class BrokerService;
class ClustersStatisticsScheduler;
class DeserializationService;
class FeatureService;
class StatisticsCache;
class StatisticsService;
class TopicsService;
} // namespace orvanta::pt::service

namespace orvanta::logic::injector {

// The main services in one object, set once through the builder and only
// read afterwards; the references are not owned (the injector holds the
// services for the whole run). The dialog service is the GUI layer's, handed
// to the injector before the bundle is built; the stage stays with the GUI.
//
// Composition code reads the bundle whole. A panel's registration turns it
// into the panel's PanelServices (gui/async/PanelServices.h), through which
// the panel's views reach Kafka, e.g. services.topics(). An area facade left
// unset in the builder is the Kafka facade itself, so a test sets a stand-in
// for one area and keeps the others.
class CoreServices
{
public:
    using StateManager = logic::state::OrvantaStateManager;
    using DialogService = common::service::VeDialogService;
    using Preferences = preferences::OrvantaPreferences;
    using ClipBoardManager = common::desktop::ClipBoardManager;
    using VeDesktop = common::desktop::VeDesktop;
    using TaskExecutor = common::task::DefaultTaskExecutor;
    using UndoManager = logic::undo::CountingUndoManager;
    using MaskerService = common::masker::MaskerService;
    using ObjectFactory = common::factory::ObjectFactory;
    using ClusterConfigService = logic::cluster::ClusterConfigService;
    using NativeDesktop = common::desktop::NativeDesktop;
    using BuildInfo = common::buildinfo::BuildInfo;
    using BrokerService = pt::service::BrokerService;
    using StatisticsService = pt::service::StatisticsService;
    using DeserializationService = pt::service::DeserializationService;
    using StatisticsCache = pt::service::StatisticsCache;
    using FeatureService = pt::service::FeatureService;
    using AdminClientService = pt::service::AdminClientService;
    using TopicsService = pt::service::TopicsService;
    using KafkaWrapperService = logic::kafka::KafkaWrapperService;
    using ClustersStatisticsScheduler = pt::service::ClustersStatisticsScheduler;
    using TopicsFacade = logic::kafka::TopicsFacade;
    using MessagesFacade = logic::kafka::MessagesFacade;
    using ConsumerGroupsFacade = logic::kafka::ConsumerGroupsFacade;
    using BrokersFacade = logic::kafka::BrokersFacade;
    using RegistryFacade = logic::kafka::RegistryFacade;
    using ConnectionFacade = logic::kafka::ConnectionFacade;
    using ClusterSessionService = logic::cluster::ClusterSessionService;

    class CoreServicesBuilder;
    static CoreServicesBuilder builder();
    // A builder that starts from this bundle's values.
    CoreServicesBuilder toBuilder() const;

    // Null where the builder was given none.
    StateManager* getStateManager() const { return m_stateManager; }
    DialogService* getDialogService() const { return m_dialogService; }
    Preferences* getPreferencesService() const { return m_preferencesService; }
    ClipBoardManager* getClipBoardManager() const { return m_clipBoardManager; }
    VeDesktop* getVeDesktop() const { return m_veDesktop; }
    TaskExecutor* getTaskExecutor() const { return m_taskExecutor; }
    UndoManager* getUndoManager() const { return m_undoManager; }
    MaskerService* getMaskerService() const { return m_maskerService; }
    // What views make their child views and dialogs with.
    ObjectFactory* getObjectFactory() const { return m_objectFactory; }
    ClusterConfigService* getClusterConfigService() const { return m_clusterConfigService; }
    NativeDesktop* getNativeDesktop() const { return m_nativeDesktop; }
    BuildInfo* getBuildInfo() const { return m_buildInfo; }
    BrokerService* getBrokerService() const { return m_brokerService; }
    StatisticsService* getStatisticsService() const { return m_statisticsService; }
    DeserializationService* getDeserializationService() const { return m_deserializationService; }
    StatisticsCache* getStatisticsCache() const { return m_statisticsCache; }
    FeatureService* getFeatureService() const { return m_featureService; }
    AdminClientService* getAdminClientService() const { return m_adminClientService; }
    TopicsService* getTopicsService() const { return m_topicsService; }
    KafkaWrapperService* getKafkaWrapperService() const { return m_kafkaWrapperService; }
    ClustersStatisticsScheduler* getClustersStatisticsScheduler() const { return m_clustersStatisticsScheduler; }
    TopicsFacade* getTopicsFacade() const { return m_topicsFacade; }
    MessagesFacade* getMessagesFacade() const { return m_messagesFacade; }
    ConsumerGroupsFacade* getConsumerGroupsFacade() const { return m_consumerGroupsFacade; }
    BrokersFacade* getBrokersFacade() const { return m_brokersFacade; }
    RegistryFacade* getRegistryFacade() const { return m_registryFacade; }
    ConnectionFacade* getConnectionFacade() const { return m_connectionFacade; }
    ClusterSessionService* getClusterSessionService() const { return m_clusterSessionService; }

    // The facade of one area; throws std::logic_error when the bundle has none.
    TopicsFacade& topics() const;
    MessagesFacade& messages() const;
    ConsumerGroupsFacade& consumerGroups() const;
    BrokersFacade& brokers() const;
    RegistryFacade& registry() const;
    ConnectionFacade& connection() const;
    // Connect and disconnect; throws std::logic_error when the bundle has none.
    ClusterSessionService& session() const;

private:
    StateManager* m_stateManager = nullptr;
    DialogService* m_dialogService = nullptr;
    Preferences* m_preferencesService = nullptr;
    ClipBoardManager* m_clipBoardManager = nullptr;
    VeDesktop* m_veDesktop = nullptr;
    TaskExecutor* m_taskExecutor = nullptr;
    UndoManager* m_undoManager = nullptr;
    MaskerService* m_maskerService = nullptr;
    ObjectFactory* m_objectFactory = nullptr;
    ClusterConfigService* m_clusterConfigService = nullptr;
    NativeDesktop* m_nativeDesktop = nullptr;
    BuildInfo* m_buildInfo = nullptr;
    BrokerService* m_brokerService = nullptr;
    StatisticsService* m_statisticsService = nullptr;
    DeserializationService* m_deserializationService = nullptr;
    StatisticsCache* m_statisticsCache = nullptr;
    FeatureService* m_featureService = nullptr;
    AdminClientService* m_adminClientService = nullptr;
    TopicsService* m_topicsService = nullptr;
    KafkaWrapperService* m_kafkaWrapperService = nullptr;
    ClustersStatisticsScheduler* m_clustersStatisticsScheduler = nullptr;
    TopicsFacade* m_topicsFacade = nullptr;
    MessagesFacade* m_messagesFacade = nullptr;
    ConsumerGroupsFacade* m_consumerGroupsFacade = nullptr;
    BrokersFacade* m_brokersFacade = nullptr;
    RegistryFacade* m_registryFacade = nullptr;
    ConnectionFacade* m_connectionFacade = nullptr;
    ClusterSessionService* m_clusterSessionService = nullptr;
};

// One setter per field of the bundle, named as the field.
class CoreServices::CoreServicesBuilder
{
public:
    CoreServicesBuilder() = default;
    explicit CoreServicesBuilder(const CoreServices& from)
        : m_services(from)
    { }

    CoreServicesBuilder& stateManager(StateManager* value) { return set(m_services.m_stateManager, value); }
    CoreServicesBuilder& dialogService(DialogService* value) { return set(m_services.m_dialogService, value); }
    CoreServicesBuilder& preferencesService(Preferences* value) { return set(m_services.m_preferencesService, value); }
    CoreServicesBuilder& clipBoardManager(ClipBoardManager* value) { return set(m_services.m_clipBoardManager, value); }
    CoreServicesBuilder& veDesktop(VeDesktop* value) { return set(m_services.m_veDesktop, value); }
    CoreServicesBuilder& taskExecutor(TaskExecutor* value) { return set(m_services.m_taskExecutor, value); }
    CoreServicesBuilder& undoManager(UndoManager* value) { return set(m_services.m_undoManager, value); }
    CoreServicesBuilder& maskerService(MaskerService* value) { return set(m_services.m_maskerService, value); }
    CoreServicesBuilder& objectFactory(ObjectFactory* value) { return set(m_services.m_objectFactory, value); }
    CoreServicesBuilder& clusterConfigService(ClusterConfigService* value)
    {
        return set(m_services.m_clusterConfigService, value);
    }
    CoreServicesBuilder& nativeDesktop(NativeDesktop* value) { return set(m_services.m_nativeDesktop, value); }
    CoreServicesBuilder& buildInfo(BuildInfo* value) { return set(m_services.m_buildInfo, value); }
    CoreServicesBuilder& brokerService(BrokerService* value) { return set(m_services.m_brokerService, value); }
    CoreServicesBuilder& statisticsService(StatisticsService* value)
    {
        return set(m_services.m_statisticsService, value);
    }
    CoreServicesBuilder& deserializationService(DeserializationService* value)
    {
        return set(m_services.m_deserializationService, value);
    }
    CoreServicesBuilder& statisticsCache(StatisticsCache* value) { return set(m_services.m_statisticsCache, value); }
    CoreServicesBuilder& featureService(FeatureService* value) { return set(m_services.m_featureService, value); }
    CoreServicesBuilder& adminClientService(AdminClientService* value)
    {
        return set(m_services.m_adminClientService, value);
    }
    CoreServicesBuilder& topicsService(TopicsService* value) { return set(m_services.m_topicsService, value); }
    CoreServicesBuilder& kafkaWrapperService(KafkaWrapperService* value)
    {
        return set(m_services.m_kafkaWrapperService, value);
    }
    CoreServicesBuilder& clustersStatisticsScheduler(ClustersStatisticsScheduler* value)
    {
        return set(m_services.m_clustersStatisticsScheduler, value);
    }
    CoreServicesBuilder& topicsFacade(TopicsFacade* value) { return set(m_services.m_topicsFacade, value); }
    CoreServicesBuilder& messagesFacade(MessagesFacade* value) { return set(m_services.m_messagesFacade, value); }
    CoreServicesBuilder& consumerGroupsFacade(ConsumerGroupsFacade* value)
    {
        return set(m_services.m_consumerGroupsFacade, value);
    }
    CoreServicesBuilder& brokersFacade(BrokersFacade* value) { return set(m_services.m_brokersFacade, value); }
    CoreServicesBuilder& registryFacade(RegistryFacade* value) { return set(m_services.m_registryFacade, value); }
    CoreServicesBuilder& connectionFacade(ConnectionFacade* value) { return set(m_services.m_connectionFacade, value); }
    CoreServicesBuilder& clusterSessionService(ClusterSessionService* value)
    {
        return set(m_services.m_clusterSessionService, value);
    }

    CoreServices build() const;
    // "CoreServices.CoreServicesBuilder(stateManager=..., ...)"; an unset value is "null".
    QString toString() const;

private:
    template <typename T> CoreServicesBuilder& set(T*& field, T* value)
    {
        field = value;
        return *this;
    }

    CoreServices m_services;
};

inline CoreServices::CoreServicesBuilder CoreServices::builder()
{
    return {};
}

inline CoreServices::CoreServicesBuilder CoreServices::toBuilder() const
{
    return CoreServicesBuilder(*this);
}

} // namespace orvanta::logic::injector
