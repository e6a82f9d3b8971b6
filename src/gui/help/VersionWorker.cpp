#include "gui/help/VersionWorker.h"

#include "common/buildinfo/BuildInfo.h"
#include "common/exception/CausedException.h"
#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "common/service/VeDialogService.h"
#include "common/update/CallHome.h"
#include "common/util/VePropertyUtil.h"
#include "gui/async/ViewTask.h"
#include "gui/help/NewVersionDialog.h"
#include "preferences/InternalPreferences.h"
#include "preferences/OrvantaPreferences.h"

#include <stdexcept>

namespace orvanta::gui::help {

using common::buildinfo::Version;
using common::localization::Localization;

std::optional<QString> VersionWorker::updateAddressOverride()
{
    if (std::optional<QString> property
        = common::util::VePropertyUtil::launchProperty(QStringLiteral("orvanta.update.url")))
        return property;
    if (qEnvironmentVariableIsSet("ORVANTA_UPDATE_URL"))
        return qEnvironmentVariable("ORVANTA_UPDATE_URL");
    return std::nullopt;
}

VersionWorker::VersionWorker(Version installedVersion, const HelpServices& services, QObject* parent)
    : QObject(parent)
    , m_installedVersion(std::move(installedVersion))
    , m_services(services)
{
    if (!services.getDialogService() || !services.tasks().hasExecutor() || !services.getPreferencesService()
        || !services.getBuildInfo()) {
        throw std::invalid_argument(
            "VersionWorker needs the dialog service, task executor, preferences and build information");
    }
    const auto* buildInfo = services.getBuildInfo();
    auto* preferences = services.getPreferencesService();
    m_fetcher = [buildInfo, preferences](bool manual) {
        common::update::CallHome home(*buildInfo, preferences->getProxyPreferences());
        if (const std::optional<QString> address = updateAddressOverride())
            home.setLatestReleaseVersionUrl(*address);
        return home.getAllAvailableVersions(manual);
    };
}

std::optional<Version> VersionWorker::getNewVersion(bool manual)
{
    return m_installedVersion.shouldBeUpdatedTo(m_fetcher(manual));
}

void VersionWorker::automaticCheck()
{
    start(false);
}

void VersionWorker::manualCheckForNewVersionAsync()
{
    start(true);
}

void VersionWorker::start(bool manual)
{
    // The manual check runs under the main window's mask; the automatic one unseen.
    const async::TaskRunner runner(m_services.tasks(), manual ? async::Mask::MainWindow : async::Mask::None);
    // The work copies what it needs: it never touches the worker object.
    runner.run(
        this, Localization::lang("Checking for updates..."),
        [fetcher = m_fetcher, installed = m_installedVersion, manual] {
            return installed.shouldBeUpdatedTo(fetcher(manual));
        },
        [this, manual](const std::optional<Version>& offered) { showUpdateInfo(offered, manual); }, QString(),
        [this, manual](std::exception_ptr error) { showConnectionError(error, manual); });
}

void VersionWorker::showUpdateInfo(const std::optional<Version>& offered, bool manual)
{
    auto& internal = m_services.getPreferencesService()->getInternalPreferences();
    // A switch turned off while the request ran silences the automatic check.
    if (!manual && !internal.versionCheck()) {
        log()->debug("Version check switched off meanwhile; the answer is not shown");
        done();
        return;
    }
    if (offered && (manual || offered->getFullVersion() != internal.ignoredVersion())) {
        // Opened without waiting: the answer arrives when the dialog closes.
        auto* dialog = new NewVersionDialog(m_installedVersion, *offered, m_services);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowModality(Qt::ApplicationModal);
        connect(dialog, &QDialog::finished, this, [this, &internal, version = offered->getFullVersion()](int code) {
            if (NewVersionDialog::answerOf(code) == NewVersionDialog::Answer::Ignore) {
                internal.setIgnoredVersion(version);
            }
            done();
        });
        m_services.getDialogService()->showCustomDialog(*dialog);
        return;
    }
    if (manual) {
        m_services.getDialogService()->notify(
            Localization::lang("Orvanta %0 is already up-to-date.", m_installedVersion.getFullVersion()));
    }
    done();
}

void VersionWorker::showConnectionError(std::exception_ptr error, bool manual)
{
    if (manual) {
        m_services.getDialogService()->showErrorDialog(Localization::lang("Error"),
            Localization::lang("Could not connect to the update server.") + u'\n'
                + Localization::lang("Please check your network/proxy configuration."),
            error);
    }
    log()->debug("Could not connect to the update server. {}", common::exception::ExceptionText::details(error));
    done();
}

void VersionWorker::done()
{
    Q_EMIT finished();
    deleteLater();
}

} // namespace orvanta::gui::help
