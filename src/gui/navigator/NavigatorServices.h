#pragma once

#include "gui/async/TaskServices.h"
#include "gui/connection/ConnectionServices.h"

#include <stdexcept>

namespace orvanta::common::service {
class VeDialogService;
}
namespace orvanta::logic::cluster {
class ClusterSessionService;
}
namespace orvanta::logic::state {
class OrvantaStateManager;
}
namespace orvanta::preferences {
class OrvantaPreferences;
}

namespace orvanta::gui::navigator {

// What the cluster navigator and its commands use: the state store, the
// dialog service, the preferences, the cluster session (save and delete a
// definition, the connected clusters' features), the services a TaskRunner
// runs with and the connection room's bundle for the views it lends
// (connect, disconnect, a cluster's properties). The registration,
// ClusterCommands, builds it with from(core); the pointers are not owned and
// are null where the core had none.
class NavigatorServices
{
public:
    using StateManager = logic::state::OrvantaStateManager;
    using DialogService = common::service::VeDialogService;
    using Preferences = preferences::OrvantaPreferences;
    using ClusterSessionService = logic::cluster::ClusterSessionService;

    NavigatorServices() = default;

    template <typename Core> static NavigatorServices from(const Core& core)
    {
        NavigatorServices services;
        services.m_stateManager = core.getStateManager();
        services.m_dialogService = core.getDialogService();
        services.m_preferences = core.getPreferencesService();
        services.m_session = core.getClusterSessionService();
        services.m_tasks = async::TaskServices::from(core);
        services.m_connection = connection::ConnectionServices::from(core);
        return services;
    }

    StateManager* getStateManager() const { return m_stateManager; }
    DialogService* getDialogService() const { return m_dialogService; }
    Preferences* getPreferencesService() const { return m_preferences; }
    ClusterSessionService* getClusterSessionService() const { return m_session; }
    const async::TaskServices& tasks() const { return m_tasks; }
    const connection::ConnectionServices& connectionServices() const { return m_connection; }

    // Save and delete a definition; throws std::logic_error when the bundle has none.
    ClusterSessionService& session() const
    {
        if (m_session == nullptr) {
            throw std::logic_error("No cluster session facade in the core services");
        }
        return *m_session;
    }

private:
    StateManager* m_stateManager = nullptr;
    DialogService* m_dialogService = nullptr;
    Preferences* m_preferences = nullptr;
    ClusterSessionService* m_session = nullptr;
    async::TaskServices m_tasks;
    connection::ConnectionServices m_connection;
};

} // namespace orvanta::gui::navigator
