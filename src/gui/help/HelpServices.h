#pragma once

#include "gui/async/TaskServices.h"

namespace orvanta::common::factory {
class ObjectFactory;
}
namespace orvanta::common::buildinfo {
class BuildInfo;
}
namespace orvanta::common::desktop {
class ClipBoardManager;
class VeDesktop;
} // namespace orvanta::common::desktop
namespace orvanta::common::service {
class VeDialogService;
}
namespace orvanta::preferences {
class OrvantaPreferences;
}

namespace orvanta::gui::help {

// What help, the about dialog and the update check use: the build
// information (version and addresses), the desktop (to open a page), the
// clipboard, the dialog service, the preferences (the update check's switch
// and proxy) and the services a TaskRunner runs with. The window that makes
// the help commands builds it with from(core); the pointers are not owned
// and are null where the core had none.
class HelpServices
{
public:
    using BuildInfo = common::buildinfo::BuildInfo;
    using VeDesktop = common::desktop::VeDesktop;
    using ClipBoardManager = common::desktop::ClipBoardManager;
    using DialogService = common::service::VeDialogService;
    using Preferences = preferences::OrvantaPreferences;
    using ObjectFactory = common::factory::ObjectFactory;

    HelpServices() = default;

    template <typename Core> static HelpServices from(const Core& core)
    {
        HelpServices services;
        services.m_buildInfo = core.getBuildInfo();
        services.m_veDesktop = core.getVeDesktop();
        services.m_clipBoardManager = core.getClipBoardManager();
        services.m_dialogService = core.getDialogService();
        services.m_preferences = core.getPreferencesService();
        if constexpr (requires { core.getObjectFactory(); })
            services.m_objectFactory = core.getObjectFactory();
        services.m_tasks = async::TaskServices::from(core);
        return services;
    }

    BuildInfo* getBuildInfo() const { return m_buildInfo; }
    VeDesktop* getVeDesktop() const { return m_veDesktop; }
    ClipBoardManager* getClipBoardManager() const { return m_clipBoardManager; }
    DialogService* getDialogService() const { return m_dialogService; }
    Preferences* getPreferencesService() const { return m_preferences; }
    // What the room's views are made through; null where the source has none
    // (a plain factory is used then).
    ObjectFactory* getObjectFactory() const { return m_objectFactory; }
    const async::TaskServices& tasks() const { return m_tasks; }

private:
    BuildInfo* m_buildInfo = nullptr;
    VeDesktop* m_veDesktop = nullptr;
    ClipBoardManager* m_clipBoardManager = nullptr;
    DialogService* m_dialogService = nullptr;
    Preferences* m_preferences = nullptr;
    ObjectFactory* m_objectFactory = nullptr;
    async::TaskServices m_tasks;
};

} // namespace orvanta::gui::help
