#pragma once

#include "gui/async/TaskServices.h"

#include <stdexcept>

namespace orvanta::common::factory {
class ObjectFactory;
}
namespace orvanta::common::service {
class VeDialogService;
}
namespace orvanta::logic::cluster {
class ClusterSessionService;
}
namespace orvanta::logic::kafka {
class ConnectionFacade;
}
namespace orvanta::logic::state {
class OrvantaStateManager;
}
namespace orvanta::preferences {
class OrvantaPreferences;
}

namespace orvanta::gui::connection {

// What connecting a cluster and its properties dialog use: the state store,
// the dialog service, the preferences, the cluster session (connect and
// disconnect), the connection tests' facade and the services a TaskRunner
// runs with. Whoever opens the room builds it with from(core), from the core
// services or any bundle with the same getters; the pointers are not owned
// and are null where the source had none.
class ConnectionServices
{
public:
    using StateManager = logic::state::OrvantaStateManager;
    using DialogService = common::service::VeDialogService;
    using Preferences = preferences::OrvantaPreferences;
    using ClusterSessionService = logic::cluster::ClusterSessionService;
    using ConnectionFacade = logic::kafka::ConnectionFacade;

    ConnectionServices() = default;
    using ObjectFactory = common::factory::ObjectFactory;

    template <typename Core> static ConnectionServices from(const Core& core)
    {
        ConnectionServices services;
        services.m_stateManager = core.getStateManager();
        services.m_dialogService = core.getDialogService();
        services.m_preferences = core.getPreferencesService();
        services.m_session = core.getClusterSessionService();
        services.m_connection = core.getConnectionFacade();
        if constexpr (requires { core.getObjectFactory(); })
            services.m_objectFactory = core.getObjectFactory();
        services.m_tasks = async::TaskServices::from(core);
        return services;
    }

    StateManager* getStateManager() const { return m_stateManager; }
    DialogService* getDialogService() const { return m_dialogService; }
    Preferences* getPreferencesService() const { return m_preferences; }
    ClusterSessionService* getClusterSessionService() const { return m_session; }
    const async::TaskServices& tasks() const { return m_tasks; }
    // What the room's views are made through; null where the source has none
    // (a plain factory is used then).
    ObjectFactory* getObjectFactory() const { return m_objectFactory; }

    // The connection tests; throws std::logic_error when the bundle has none.
    ConnectionFacade& connection() const
    {
        if (m_connection == nullptr) {
            throw std::logic_error("No connection facade in the core services");
        }
        return *m_connection;
    }

private:
    StateManager* m_stateManager = nullptr;
    DialogService* m_dialogService = nullptr;
    Preferences* m_preferences = nullptr;
    ClusterSessionService* m_session = nullptr;
    ConnectionFacade* m_connection = nullptr;
    ObjectFactory* m_objectFactory = nullptr;
    async::TaskServices m_tasks;
};

} // namespace orvanta::gui::connection
