#pragma once

#include "logic/injector/CoreServices.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <functional>
#include <memory>
#include <mutex>

namespace orvanta::common::eventlog {
class LogMessages;
}
namespace orvanta::common::watch {
class DefaultFileUpdateMonitor;
}
namespace orvanta::common::service {
class VeDialogService;
}
namespace orvanta::logic::undo {
class CountingUndoManager;
}
namespace orvanta::model::cluster {
class ClusterContext;
}
namespace orvanta::pt::mapper {
class DescribeLogDirsMapper;
}
namespace orvanta::pt::service {
class ClusterService;
class ConsumerGroupService;
class MessagesService;
class OffsetsResetService;
class SchemaRegistryService;
} // namespace orvanta::pt::service

namespace orvanta::logic::injector {

// The composition root: every service exists once per run, made on its
// first request from the other services (asked for in the order of its
// constructor arguments) and handed to every later consumer unchanged.
// All getters take one re-entrant lock for the check-and-create, so
// concurrent first requests still make one object; a constructor that
// throws leaves the slot empty and the next request tries again.
class ServiceInjector
{
public:
    using PreferencesSource = std::function<preferences::OrvantaPreferences&()>;
    using ClipBoardManagerFactory = std::function<std::unique_ptr<common::desktop::ClipBoardManager>()>;
    using ClusterListSupplier = std::function<QList<std::shared_ptr<model::cluster::ClusterContext>>()>;
    using FileUpdateMonitorSource = std::function<std::shared_ptr<common::watch::DefaultFileUpdateMonitor>()>;
    using CreationObserver = std::function<void(const QString& typeName)>;
    using DeveloperInspector = std::function<void(QObject* container)>;

    // Without a source the process-wide preferences store is used.
    explicit ServiceInjector(PreferencesSource preferences = {});
    ~ServiceInjector();
    ServiceInjector(const ServiceInjector&) = delete;
    ServiceInjector& operator=(const ServiceInjector&) = delete;

    // The process-wide injector; it lives to the end of the process.
    static ServiceInjector& instance();

    // Set by the GUI layer before the first request: the system clipboard
    // (without it text goes to a clipboard kept in the process), the clusters
    // the statistics scheduler refreshes (none until set), the file watcher
    // (the one of Globals unless set).
    void setClipBoardManagerFactory(ClipBoardManagerFactory factory);
    void setClusterListSupplier(ClusterListSupplier supplier);
    void setFileUpdateMonitorSource(FileUpdateMonitorSource source);
    // Told the type name of each object after its constructor returned.
    void setCreationObserver(CreationObserver observer);
    // The GUI layer's dialog service, set before the core services are
    // built (not owned); none until set.
    void setDialogService(common::service::VeDialogService* dialogService);
    common::service::VeDialogService* getDialogService();
    // The GUI layer's developer inspector, which the object factory of
    // developer mode attaches to each widget it makes; set before the object
    // factory is first asked for.
    void setDeveloperInspector(DeveloperInspector inspector);

    preferences::OrvantaPreferences& getPreferenceService();
    common::buildinfo::BuildInfo& getBuildInfo();
    common::desktop::NativeDesktop& getNativeDesktop();
    common::desktop::ClipBoardManager& getClipboardManager();
    common::desktop::VeDesktop& getOrvantaDesktop();
    state::OrvantaStateManager& getStateManager();
    common::task::DefaultTaskExecutor& getTaskExecutor();
    common::masker::MaskerService& getMaskerService();
    undo::CountingUndoManager& getUndoManager();
    // A DevObjectFactory while the developer switch is on when it is made.
    common::factory::ObjectFactory& getObjectFactory();
    cluster::ClusterConfigService& getClusterConfigService();
    pt::service::StatisticsCache& getStatisticsCache();
    pt::service::AdminClientService& getKafkaAdminClientService();
    pt::mapper::DescribeLogDirsMapper& getDescribeLogDirsMapper();
    pt::service::BrokerService& getBrokerService();
    pt::service::FeatureService& getFeatureService();
    pt::service::StatisticsService& getStatisticsService();
    pt::service::DeserializationService& getDeserializationService();
    pt::service::ClusterService& getClusterService();
    pt::service::TopicsService& getTopicsService();
    pt::service::ConsumerGroupService& getConsumerGroupService();
    pt::service::MessagesService& getMessageService();
    pt::service::OffsetsResetService& getOffsetsResetService();
    pt::service::SchemaRegistryService& getSchemaRegistryService();
    kafka::KafkaWrapperService& getKafkaWrapperService();
    cluster::ClusterSessionService& getClusterSessionService();
    pt::service::ClustersStatisticsScheduler& getClustersStatisticsScheduler();
    const CoreServices& getCoreServices();
    std::shared_ptr<common::watch::DefaultFileUpdateMonitor> getFileUpdateMonitor();
    // The event log of the run: the process's one list, which exists before
    // the injector (the log writer fills it from the first entry).
    common::eventlog::LogMessages& getLogMessages();

private:
    template <typename T, typename Make> T& slot(std::unique_ptr<T>& holder, const char* typeName, Make make);

    std::recursive_mutex m_lock;
    PreferencesSource m_preferences;
    ClipBoardManagerFactory m_clipBoardFactory;
    ClusterListSupplier m_clusters;
    FileUpdateMonitorSource m_fileUpdateMonitor;
    CreationObserver m_observer;
    common::service::VeDialogService* m_dialogService = nullptr;
    DeveloperInspector m_developerInspector;

    // In creation order, so that each is destroyed before what it uses.
    std::unique_ptr<common::buildinfo::BuildInfo> m_buildInfo;
    std::unique_ptr<common::desktop::NativeDesktop> m_nativeDesktop;
    std::unique_ptr<common::desktop::ClipBoardManager> m_clipBoardManager;
    std::unique_ptr<common::desktop::VeDesktop> m_veDesktop;
    std::unique_ptr<state::OrvantaStateManager> m_stateManager;
    std::unique_ptr<common::task::DefaultTaskExecutor> m_taskExecutor;
    std::unique_ptr<common::masker::MaskerService> m_maskerService;
    std::unique_ptr<undo::CountingUndoManager> m_undoManager;
    std::unique_ptr<common::factory::ObjectFactory> m_objectFactory;
    std::unique_ptr<cluster::ClusterConfigService> m_clusterConfigService;
    std::unique_ptr<pt::service::StatisticsCache> m_statisticsCache;
    std::unique_ptr<pt::service::AdminClientService> m_adminClientService;
    std::unique_ptr<pt::mapper::DescribeLogDirsMapper> m_describeLogDirsMapper;
    std::unique_ptr<pt::service::BrokerService> m_brokerService;
    std::unique_ptr<pt::service::FeatureService> m_featureService;
    std::unique_ptr<pt::service::StatisticsService> m_statisticsService;
    std::unique_ptr<pt::service::DeserializationService> m_deserializationService;
    std::unique_ptr<pt::service::ClusterService> m_clusterService;
    std::unique_ptr<pt::service::TopicsService> m_topicsService;
    std::unique_ptr<pt::service::ConsumerGroupService> m_consumerGroupService;
    std::unique_ptr<pt::service::MessagesService> m_messagesService;
    std::unique_ptr<pt::service::OffsetsResetService> m_offsetsResetService;
    std::unique_ptr<pt::service::SchemaRegistryService> m_schemaRegistryService;
    std::unique_ptr<kafka::KafkaWrapperService> m_kafkaWrapperService;
    std::unique_ptr<cluster::ClusterSessionService> m_clusterSessionService;
    std::unique_ptr<pt::service::ClustersStatisticsScheduler> m_clustersStatisticsScheduler;
    std::unique_ptr<CoreServices> m_coreServices;
};

} // namespace orvanta::logic::injector
