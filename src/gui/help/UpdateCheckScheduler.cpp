#include "gui/help/UpdateCheckScheduler.h"

#include "common/buildinfo/BuildInfo.h"
#include "common/logging/Logger.h"
#include "gui/help/VersionWorker.h"
#include "preferences/InternalPreferences.h"
#include "preferences/OrvantaPreferences.h"

namespace orvanta::gui::help {

UpdateCheckScheduler::UpdateCheckScheduler(
    const HelpServices& services, std::chrono::milliseconds delay, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(delay);
    connect(&m_timer, &QTimer::timeout, this, &UpdateCheckScheduler::due);
}

void UpdateCheckScheduler::start()
{
    auto& internal = m_services.getPreferencesService()->getInternalPreferences();
    connect(&internal, &preferences::InternalPreferences::versionCheckChanged, this, &UpdateCheckScheduler::onSwitch);
    onSwitch(internal.versionCheck());
}

void UpdateCheckScheduler::onSwitch(bool on)
{
    if (!on) {
        if (m_timer.isActive())
            log()->debug("Version check switched off: the pending check is cancelled");
        m_timer.stop();
        return;
    }
    if (m_timer.isActive() || m_running)
        return;
    m_timer.start();
}

void UpdateCheckScheduler::due()
{
    if (!m_services.getPreferencesService()->getInternalPreferences().versionCheck() || m_running)
        return;
    auto* worker = new VersionWorker(m_services.getBuildInfo()->getVersion(), m_services, this);
    if (m_workerSetup)
        m_workerSetup(*worker);
    m_running = worker;
    ++m_started;
    worker->automaticCheck();
}

} // namespace orvanta::gui::help
