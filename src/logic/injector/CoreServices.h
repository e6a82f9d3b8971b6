/*
 * Generates a bundle of service pointers and its builder from a single table of rows. The table is
 * expanded for the builder's setters and members and again for the bundle's getters and members,
 * so the two classes always have the same fields. Values flow from the chained setters into the
 * builder's members, and build() gives the bundle, which has getters but no setters. Every pointer
 * starts as null, and the plain getters return it as it is, while the reference accessors throw
 * for a missing facade.
 */
#pragma once

#include <QtCore/QString>

namespace orvanta::common::buildinfo {
// Forward declarations are enough because the bundle holds only pointers and references. This
// keeps the services' headers out of every file that includes this one; code that calls a service
// must include that service's header itself.
class BuildInfo;
}
namespace orvanta::common::desktop {
class ClipBoardManager;
class NativeDesktop;
class VeDesktop;
} // namespace orvanta::common::desktop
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
// read afterwards. A panel reaches Kafka through its area's facade interface
// (getTopicsFacade() and the like); each one left unset is the Kafka facade
// itself, so tests set a stand-in per area. The references are not owned: the injector holds the
// services for the whole run. The dialog service is the GUI layer's, handed
// to the injector before the bundle is built; the stage stays with the GUI.
class CoreServices
{
public:
    using StateManager = logic::state::OrvantaStateManager;
    using Preferences = preferences::OrvantaPreferences;
    using ClipBoardManager = common::desktop::ClipBoardManager;
    using VeDesktop = common::desktop::VeDesktop;
    using TaskExecutor = common::task::DefaultTaskExecutor;
    using MaskerService = common::masker::MaskerService;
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
    using TopicsFacade = logic::kafka::TopicsFacade;
    using MessagesFacade = logic::kafka::MessagesFacade;
    using ConsumerGroupsFacade = logic::kafka::ConsumerGroupsFacade;
    using BrokersFacade = logic::kafka::BrokersFacade;
    using RegistryFacade = logic::kafka::RegistryFacade;
    using ConnectionFacade = logic::kafka::ConnectionFacade;
    using ClusterSessionService = logic::cluster::ClusterSessionService;
    using ClustersStatisticsScheduler = pt::service::ClustersStatisticsScheduler;
    using DialogService = common::service::VeDialogService;

// One row per service: the type alias, the field name and the suffix of the getter. X(Preferences,
// preferencesService, PreferencesService) yields the setter preferencesService(Preferences*), the
// member m_preferencesService and the getter getPreferencesService(). To add a service,
// forward-declare its class, add an alias above and add a row here; the setter, members and getter
// follow. Unlike the small helper macros below, this one stays defined after the header, so a
// source file that includes it can expand the same rows.
#define ORVANTA_CORE_SERVICES_FIELDS(X)                                                                                \
    X(StateManager, stateManager, StateManager)                                                                        \
    X(DialogService, dialogService, DialogService)                                                                     \
    X(Preferences, preferencesService, PreferencesService)                                                             \
    X(ClipBoardManager, clipBoardManager, ClipBoardManager)                                                            \
    X(VeDesktop, veDesktop, VeDesktop)                                                                                 \
    X(TaskExecutor, taskExecutor, TaskExecutor)                                                                        \
    X(MaskerService, maskerService, MaskerService)                                                                     \
    X(ClusterConfigService, clusterConfigService, ClusterConfigService)                                                \
    X(NativeDesktop, nativeDesktop, NativeDesktop)                                                                     \
    X(BuildInfo, buildInfo, BuildInfo)                                                                                 \
    X(BrokerService, brokerService, BrokerService)                                                                     \
    X(StatisticsService, statisticsService, StatisticsService)                                                         \
    X(DeserializationService, deserializationService, DeserializationService)                                          \
    X(StatisticsCache, statisticsCache, StatisticsCache)                                                               \
    X(FeatureService, featureService, FeatureService)                                                                  \
    X(AdminClientService, adminClientService, AdminClientService)                                                      \
    X(TopicsService, topicsService, TopicsService)                                                                     \
    X(KafkaWrapperService, kafkaWrapperService, KafkaWrapperService)                                                   \
    X(ClustersStatisticsScheduler, clustersStatisticsScheduler, ClustersStatisticsScheduler)                           \
    X(TopicsFacade, topicsFacade, TopicsFacade)                                                                        \
    X(MessagesFacade, messagesFacade, MessagesFacade)                                                                  \
    X(ConsumerGroupsFacade, consumerGroupsFacade, ConsumerGroupsFacade)                                                \
    X(BrokersFacade, brokersFacade, BrokersFacade)                                                                     \
    X(RegistryFacade, registryFacade, RegistryFacade)                                                                  \
    X(ConnectionFacade, connectionFacade, ConnectionFacade)                                                            \
    X(ClusterSessionService, clusterSessionService, ClusterSessionService)

    // Collects the pointers before the bundle exists. It owns none of them, and a field that is
    // never set stays null rather than being refused by a setter.
    class CoreServicesBuilder
    {
    public:
// Each setter returns the builder itself, so calls can be chained in any order. Setting a field
// twice keeps the last value, and passing null clears it again. Cap is unused here, but each macro
// handed to the table must accept all three columns.
#define ORVANTA_CS_SETTER(Type, name, Cap)                                                                             \
    CoreServicesBuilder& name(Type* value)                                                                             \
    {                                                                                                                  \
        m_##name = value;                                                                                              \
        return *this;                                                                                                  \
    }
        ORVANTA_CORE_SERVICES_FIELDS(ORVANTA_CS_SETTER)
#undef ORVANTA_CS_SETTER

        CoreServices build() const;
        // "CoreServices.CoreServicesBuilder(stateManager=..., ...)"; an unset value is "null".
        QString toString() const;

    private:
        // An enclosing class has no special access to the private members of a nested one, so
        // CoreServices needs this to read the collected pointers. The other direction needs no
        // friend: a nested class may already reach the private members of its enclosing class.
        friend class CoreServices;
// The null initializer matters: without it, a field that was not set would hold an indeterminate
// pointer, and no later null test could detect that.
#define ORVANTA_CS_MEMBER(Type, name, Cap) Type* m_##name = nullptr;
        ORVANTA_CORE_SERVICES_FIELDS(ORVANTA_CS_MEMBER)
#undef ORVANTA_CS_MEMBER
    };

    // Returns a fresh builder by value with all fields null. The setters return a reference to
    // that object, so finish the chain with build() in the same statement or keep the builder in a
    // named variable; a reference kept from a chain on the temporary would dangle.
    static CoreServicesBuilder builder()
    {
        return {};
    }

// The getter is const, yet it hands out a pointer to a non-const service: the bundle's fields are
// fixed, not the state of the services behind them. The result is null for an unset field, so test
// it where the service is optional.
#define ORVANTA_CS_GETTER(Type, name, Cap)                                                                             \
    Type* get##Cap() const                                                                                             \
    {                                                                                                                  \
        return m_##name;                                                                                               \
    }
    ORVANTA_CORE_SERVICES_FIELDS(ORVANTA_CS_GETTER)
#undef ORVANTA_CS_GETTER

    // The facade of one area; throws std::logic_error when the bundle has none.
    TopicsFacade& topics() const;
    // Unlike getMessagesFacade(), which can return null, the accessors of this group give a
    // reference, so the caller needs no null test.
    MessagesFacade& messages() const;
    ConsumerGroupsFacade& consumerGroups() const;
    BrokersFacade& brokers() const;
    RegistryFacade& registry() const;
    ConnectionFacade& connection() const;
    // Connect and disconnect; throws std::logic_error when the bundle has none.
    ClusterSessionService& session() const;

private:
// Repeats the builder's member macro for the bundle itself, with the same names and null defaults.
// A default-constructed CoreServices is therefore valid but empty.
#define ORVANTA_CS_MEMBER(Type, name, Cap) Type* m_##name = nullptr;
    ORVANTA_CORE_SERVICES_FIELDS(ORVANTA_CS_MEMBER)
#undef ORVANTA_CS_MEMBER
};

} // namespace orvanta::logic::injector
