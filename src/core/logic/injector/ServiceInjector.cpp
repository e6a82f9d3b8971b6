#include "logic/injector/ServiceInjector.h"

#include "common/buildinfo/BuildInfo.h"
#include "common/buildinfo/Version.h"
#include "common/desktop/ClipBoardManager.h"
#include "common/desktop/NativeDesktop.h"
#include "common/desktop/OS.h"
#include "common/desktop/VeDesktop.h"
#include "common/eventlog/LogMessages.h"
#include "common/factory/ObjectFactory.h"
#include "common/masker/MaskerService.h"
#include "common/task/DefaultTaskExecutor.h"
#include "common/watch/DefaultFileUpdateMonitor.h"
#include "logic/cluster/ClusterConfigService.h"
#include "logic/cluster/ClusterFactoryHelper.h"
#include "logic/cluster/ClusterSessionService.h"
#include "logic/injector/DevObjectFactory.h"
#include "logic/injector/Globals.h"
#include "logic/kafka/KafkaWrapperService.h"
#include "logic/state/OrvantaStateManager.h"
#include "logic/undo/CountingUndoManager.h"
#include "model/cluster/ClusterContext.h"
#include "model/mapper/DescribeLogDirsMapper.h"
#include "preferences/KafkaPreferences.h"
#include "preferences/OrvantaPreferences.h"
#include "pt/service/AdminClientService.h"
#include "pt/service/AdminMessagesClusterAccess.h"
#include "pt/service/BrokerService.h"
#include "pt/service/ClusterService.h"
#include "pt/service/ClustersStatisticsScheduler.h"
#include "pt/service/ConsumerGroupService.h"
#include "pt/service/DeserializationService.h"
#include "pt/service/FeatureService.h"
#include "pt/service/MessagesService.h"
#include "pt/service/OffsetsResetService.h"
#include "pt/service/SchemaRegistryService.h"
#include "pt/service/StatisticsCache.h"
#include "pt/service/StatisticsService.h"
#include "pt/service/TopicsService.h"

#include <QtCore/QMutex>

namespace orvanta::logic::injector {

namespace {

// Where the clipboard goes when the GUI layer supplies none (a run without
// a user interface): the text is kept in the process.
class ProcessClipBoardManager : public common::desktop::ClipBoardManager
{
public:
    void setContent(const QString& text) override
    {
        QMutexLocker locker(&m_mutex);
        m_content = text;
    }

private:
    QMutex m_mutex;
    QString m_content;
};

} // namespace

ServiceInjector::ServiceInjector(PreferencesSource preferences)
    : m_preferences(std::move(preferences))
{
    if (!m_preferences)
        m_preferences
            = []() -> preferences::OrvantaPreferences& { return preferences::OrvantaPreferences::getInstance(); };
}

ServiceInjector::~ServiceInjector() = default;

ServiceInjector& ServiceInjector::instance()
{
    static ServiceInjector* injector = new ServiceInjector();
    return *injector;
}

void ServiceInjector::setClipBoardManagerFactory(ClipBoardManagerFactory factory)
{
    std::lock_guard guard(m_lock);
    m_clipBoardFactory = std::move(factory);
}

void ServiceInjector::setClusterListSupplier(ClusterListSupplier supplier)
{
    std::lock_guard guard(m_lock);
    m_clusters = std::move(supplier);
}

void ServiceInjector::setFileUpdateMonitorSource(FileUpdateMonitorSource source)
{
    std::lock_guard guard(m_lock);
    m_fileUpdateMonitor = std::move(source);
}

void ServiceInjector::setCreationObserver(CreationObserver observer)
{
    std::lock_guard guard(m_lock);
    m_observer = std::move(observer);
}

void ServiceInjector::setDialogService(common::service::VeDialogService* dialogService)
{
    std::lock_guard guard(m_lock);
    m_dialogService = dialogService;
}

void ServiceInjector::setDeveloperInspector(DeveloperInspector inspector)
{
    std::lock_guard guard(m_lock);
    m_developerInspector = std::move(inspector);
}

common::service::VeDialogService* ServiceInjector::getDialogService()
{
    std::lock_guard guard(m_lock);
    return m_dialogService;
}

template <typename T, typename Make>
T& ServiceInjector::slot(std::unique_ptr<T>& holder, const char* typeName, Make make)
{
    std::lock_guard guard(m_lock);
    if (!holder) {
        // The slot is filled only after the constructor returned.
        std::unique_ptr<T> created = make();
        holder = std::move(created);
        if (m_observer)
            m_observer(QString::fromLatin1(typeName));
    }
    return *holder;
}

preferences::OrvantaPreferences& ServiceInjector::getPreferenceService()
{
    std::lock_guard guard(m_lock);
    // The store is process-wide and made on its first request; the desktop
    // and build information it is described with come first.
    getNativeDesktop();
    getBuildInfo();
    return m_preferences();
}

common::buildinfo::BuildInfo& ServiceInjector::getBuildInfo()
{
    return slot(m_buildInfo, "BuildInfo", [] { return std::make_unique<common::buildinfo::BuildInfo>(); });
}

common::desktop::NativeDesktop& ServiceInjector::getNativeDesktop()
{
    return slot(
        m_nativeDesktop, "NativeDesktop", [this] { return common::desktop::OS::getNativeDesktop(getBuildInfo()); });
}

common::desktop::ClipBoardManager& ServiceInjector::getClipboardManager()
{
    return slot(m_clipBoardManager, "ClipBoardManager", [this]() -> std::unique_ptr<common::desktop::ClipBoardManager> {
        if (m_clipBoardFactory)
            return m_clipBoardFactory();
        return std::make_unique<ProcessClipBoardManager>();
    });
}

common::desktop::VeDesktop& ServiceInjector::getOrvantaDesktop()
{
    return slot(m_veDesktop, "VeDesktop", [this] {
        auto& buildInfo = getBuildInfo();
        auto& nativeDesktop = getNativeDesktop();
        auto& clipBoard = getClipboardManager();
        return std::make_unique<common::desktop::VeDesktop>(nativeDesktop, clipBoard, buildInfo);
    });
}

state::OrvantaStateManager& ServiceInjector::getStateManager()
{
    return slot(m_stateManager, "OrvantaStateManager", [] { return std::make_unique<state::OrvantaStateManager>(); });
}

common::task::DefaultTaskExecutor& ServiceInjector::getTaskExecutor()
{
    return slot(m_taskExecutor, "DefaultTaskExecutor",
        [this] { return std::make_unique<common::task::DefaultTaskExecutor>(getStateManager()); });
}

common::masker::MaskerService& ServiceInjector::getMaskerService()
{
    return slot(m_maskerService, "MaskerService",
        [this] { return std::make_unique<common::masker::MaskerService>(getTaskExecutor()); });
}

undo::CountingUndoManager& ServiceInjector::getUndoManager()
{
    return slot(m_undoManager, "CountingUndoManager", [] { return std::make_unique<undo::CountingUndoManager>(); });
}

common::factory::ObjectFactory& ServiceInjector::getObjectFactory()
{
    // The developer switch is read once, when the slot is filled.
    return slot(m_objectFactory, "ObjectFactory", [this]() -> std::unique_ptr<common::factory::ObjectFactory> {
        if (common::buildinfo::Version::isDevMode()) {
            return std::make_unique<DevObjectFactory>(m_developerInspector);
        }
        return std::make_unique<common::factory::ObjectFactory>();
    });
}

cluster::ClusterConfigService& ServiceInjector::getClusterConfigService()
{
    return slot(m_clusterConfigService, "ClusterConfigService", [this] {
        auto& buildInfo = getBuildInfo();
        getOrvantaDesktop();
        auto& preferences = getPreferenceService();
        auto& kafkaPreferences = preferences.getKafkaPreferences();
        auto& proxyPreferences = preferences.getProxyPreferences();
        auto service = cluster::ClusterConfigService::forPreferences(preferences, buildInfo.getVersion().toString());
        service->setSchemaRegistryClientFactory(
            [&proxyPreferences, &kafkaPreferences](const model::cluster::ClusterContext& context) {
                return cluster::ClusterFactoryHelper::buildSchemaRegistry(context, proxyPreferences, kafkaPreferences);
            });
        return service;
    });
}

pt::service::StatisticsCache& ServiceInjector::getStatisticsCache()
{
    return slot(m_statisticsCache, "StatisticsCache", [] { return std::make_unique<pt::service::StatisticsCache>(); });
}

pt::service::AdminClientService& ServiceInjector::getKafkaAdminClientService()
{
    return slot(m_adminClientService, "AdminClientService", [this] {
        return std::make_unique<pt::service::AdminClientService>(&getPreferenceService().getKafkaPreferences());
    });
}

pt::mapper::DescribeLogDirsMapper& ServiceInjector::getDescribeLogDirsMapper()
{
    return slot(m_describeLogDirsMapper, "DescribeLogDirsMapper",
        [] { return std::make_unique<pt::mapper::DescribeLogDirsMapper>(); });
}

pt::service::BrokerService& ServiceInjector::getBrokerService()
{
    return slot(m_brokerService, "BrokerService", [this] {
        auto& cache = getStatisticsCache();
        auto& admin = getKafkaAdminClientService();
        // The service maps log directories itself; the mapper is still made
        // here so that it exists from the same point of the start-up.
        getDescribeLogDirsMapper();
        return std::make_unique<pt::service::BrokerService>(cache, admin);
    });
}

pt::service::FeatureService& ServiceInjector::getFeatureService()
{
    return slot(m_featureService, "FeatureService", [] { return std::make_unique<pt::service::FeatureService>(); });
}

pt::service::StatisticsService& ServiceInjector::getStatisticsService()
{
    return slot(m_statisticsService, "StatisticsService", [this] {
        auto& admin = getKafkaAdminClientService();
        auto& features = getFeatureService();
        auto& cache = getStatisticsCache();
        return std::make_unique<pt::service::StatisticsService>(admin, features, cache);
    });
}

pt::service::DeserializationService& ServiceInjector::getDeserializationService()
{
    return slot(m_deserializationService, "DeserializationService", [this] {
        auto* kafkaPreferences = &getPreferenceService().getKafkaPreferences();
        auto* proxyPreferences = &getPreferenceService().getProxyPreferences();
        return std::make_unique<pt::service::DeserializationService>(kafkaPreferences, proxyPreferences);
    });
}

pt::service::ClusterService& ServiceInjector::getClusterService()
{
    return slot(m_clusterService, "ClusterService", [this] {
        auto& cache = getStatisticsCache();
        getStatisticsService();
        return std::make_unique<pt::service::ClusterService>(cache);
    });
}

pt::service::TopicsService& ServiceInjector::getTopicsService()
{
    return slot(m_topicsService, "TopicsService", [this] {
        auto& admin = getKafkaAdminClientService();
        auto& cache = getStatisticsCache();
        return std::make_unique<pt::service::TopicsService>(admin, cache);
    });
}

pt::service::ConsumerGroupService& ServiceInjector::getConsumerGroupService()
{
    return slot(m_consumerGroupService, "ConsumerGroupService",
        [this] { return std::make_unique<pt::service::ConsumerGroupService>(getKafkaAdminClientService()); });
}

pt::service::MessagesService& ServiceInjector::getMessageService()
{
    return slot(m_messagesService, "MessagesService", [this] {
        auto& admin = getKafkaAdminClientService();
        auto& deserialization = getDeserializationService();
        getConsumerGroupService();
        const auto* kafkaPreferences = &getPreferenceService().getKafkaPreferences();
        return std::make_unique<pt::service::MessagesService>(
            std::make_shared<pt::service::AdminMessagesClusterAccess>(admin), deserialization,
            [kafkaPreferences] { return kafkaPreferences->kafkaDefaultPageSize(); });
    });
}

pt::service::OffsetsResetService& ServiceInjector::getOffsetsResetService()
{
    return slot(m_offsetsResetService, "OffsetsResetService",
        [this] { return std::make_unique<pt::service::OffsetsResetService>(getKafkaAdminClientService()); });
}

pt::service::SchemaRegistryService& ServiceInjector::getSchemaRegistryService()
{
    return slot(m_schemaRegistryService, "SchemaRegistryService",
        [] { return std::make_unique<pt::service::SchemaRegistryService>(); });
}

kafka::KafkaWrapperService& ServiceInjector::getKafkaWrapperService()
{
    return slot(m_kafkaWrapperService, "KafkaWrapperService", [this] {
        kafka::KafkaWrapperService::Services services;
        services.clusterService = &getClusterService();
        services.brokerService = &getBrokerService();
        services.topicsService = &getTopicsService();
        services.messagesService = &getMessageService();
        services.consumerGroupService = &getConsumerGroupService();
        services.offsetsResetService = &getOffsetsResetService();
        services.deserializationService = &getDeserializationService();
        services.schemaRegistryService = &getSchemaRegistryService();
        services.statisticsService = &getStatisticsService();
        services.stateManager = &getStateManager();
        auto& preferences = getPreferenceService();
        auto* proxyPreferences = &preferences.getProxyPreferences();
        auto* kafkaPreferences = &preferences.getKafkaPreferences();
        services.registryClientFactory = [proxyPreferences, kafkaPreferences](
                                             const model::cluster::ClusterContext& context) {
            return cluster::ClusterFactoryHelper::buildSchemaRegistry(context, *proxyPreferences, *kafkaPreferences);
        };
        return std::make_unique<kafka::KafkaWrapperService>(std::move(services));
    });
}

cluster::ClusterSessionService& ServiceInjector::getClusterSessionService()
{
    return slot(m_clusterSessionService, "ClusterSessionService", [this] {
        cluster::ClusterSessionService::Services services;
        services.connection = &getKafkaWrapperService();
        services.brokers = &getKafkaWrapperService();
        services.deserialization = &getDeserializationService();
        services.statistics = &getStatisticsCache();
        services.adminClients = &getKafkaAdminClientService();
        services.definitions = &getClusterConfigService();
        services.store = &getStateManager();
        return std::make_unique<cluster::ClusterSessionService>(std::move(services));
    });
}

pt::service::ClustersStatisticsScheduler& ServiceInjector::getClustersStatisticsScheduler()
{
    return slot(m_clustersStatisticsScheduler, "ClustersStatisticsScheduler", [this] {
        auto& statistics = getStatisticsService();
        getStateManager();
        // Read at every refresh, so a list set later by the GUI layer counts.
        return std::make_unique<pt::service::ClustersStatisticsScheduler>(statistics, [this] {
            ClusterListSupplier clusters;
            {
                std::lock_guard guard(m_lock);
                clusters = m_clusters;
            }
            return clusters ? clusters() : QList<std::shared_ptr<model::cluster::ClusterContext>> {};
        });
    });
}

const CoreServices& ServiceInjector::getCoreServices()
{
    return slot(m_coreServices, "CoreServices", [this] {
        auto builder = CoreServices::builder();
        builder.preferencesService(&getPreferenceService());
        builder.veDesktop(&getOrvantaDesktop());
        builder.stateManager(&getStateManager());
        builder.clipBoardManager(&getClipboardManager());
        builder.taskExecutor(&getTaskExecutor());
        builder.maskerService(&getMaskerService());
        builder.undoManager(&getUndoManager());
        builder.nativeDesktop(&getNativeDesktop());
        builder.objectFactory(&getObjectFactory());
        builder.clusterConfigService(&getClusterConfigService());
        builder.buildInfo(&getBuildInfo());
        builder.brokerService(&getBrokerService());
        builder.statisticsService(&getStatisticsService());
        builder.deserializationService(&getDeserializationService());
        builder.statisticsCache(&getStatisticsCache());
        builder.featureService(&getFeatureService());
        builder.adminClientService(&getKafkaAdminClientService());
        builder.kafkaWrapperService(&getKafkaWrapperService());
        builder.clusterSessionService(&getClusterSessionService());
        builder.clustersStatisticsScheduler(&getClustersStatisticsScheduler());
        builder.topicsService(&getTopicsService());
        builder.dialogService(getDialogService());
        return std::make_unique<CoreServices>(builder.build());
    });
}

std::shared_ptr<common::watch::DefaultFileUpdateMonitor> ServiceInjector::getFileUpdateMonitor()
{
    FileUpdateMonitorSource source;
    {
        std::lock_guard guard(m_lock);
        source = m_fileUpdateMonitor;
    }
    return source ? source() : Globals::instance().getFileUpdateMonitor();
}

common::eventlog::LogMessages& ServiceInjector::getLogMessages()
{
    return common::eventlog::LogMessages::instance();
}

} // namespace orvanta::logic::injector
