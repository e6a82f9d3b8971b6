#pragma once

#include "gui/async/TaskServices.h"

namespace orvanta::common::buildinfo {
class BuildInfo;
}
namespace orvanta::common::desktop {
class VeDesktop;
}
namespace orvanta::common::service {
class VeDialogService;
}
namespace orvanta::logic::cluster {
class ClusterConfigService;
}
namespace orvanta::logic::state {
class OrvantaStateManager;
}
namespace orvanta::preferences {
class OrvantaPreferences;
}

namespace orvanta::gui::preferencesdialog {

// What the preferences dialog uses: the preferences it edits, the dialog
// service, the cluster definitions a portable-mode switch moves (their
// service and the state store's list), the build information (the proxy
// test's address), the desktop (to show a folder) and the services a
// TaskRunner runs with. The registration, ShowPreferencesAction, builds it
// with from(core); the pointers are not owned and are null where the core had
// none.
class PreferencesServices
{
public:
    using StateManager = logic::state::OrvantaStateManager;
    using DialogService = common::service::VeDialogService;
    using Preferences = preferences::OrvantaPreferences;
    using ClusterConfigService = logic::cluster::ClusterConfigService;
    using BuildInfo = common::buildinfo::BuildInfo;
    using VeDesktop = common::desktop::VeDesktop;

    PreferencesServices() = default;

    template <typename Core> static PreferencesServices from(const Core& core)
    {
        PreferencesServices services;
        services.m_stateManager = core.getStateManager();
        services.m_dialogService = core.getDialogService();
        services.m_preferences = core.getPreferencesService();
        services.m_clusterConfigService = core.getClusterConfigService();
        services.m_buildInfo = core.getBuildInfo();
        services.m_veDesktop = core.getVeDesktop();
        services.m_tasks = async::TaskServices::from(core);
        return services;
    }

    StateManager* getStateManager() const { return m_stateManager; }
    DialogService* getDialogService() const { return m_dialogService; }
    Preferences* getPreferencesService() const { return m_preferences; }
    ClusterConfigService* getClusterConfigService() const { return m_clusterConfigService; }
    BuildInfo* getBuildInfo() const { return m_buildInfo; }
    VeDesktop* getVeDesktop() const { return m_veDesktop; }
    const async::TaskServices& tasks() const { return m_tasks; }

private:
    StateManager* m_stateManager = nullptr;
    DialogService* m_dialogService = nullptr;
    Preferences* m_preferences = nullptr;
    ClusterConfigService* m_clusterConfigService = nullptr;
    BuildInfo* m_buildInfo = nullptr;
    VeDesktop* m_veDesktop = nullptr;
    async::TaskServices m_tasks;
};

} // namespace orvanta::gui::preferencesdialog
