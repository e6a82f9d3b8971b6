#pragma once

#include "common/buildinfo/Version.h"
#include "gui/help/HelpServices.h"

#include <QtCore/QObject>
#include <exception>
#include <functional>
#include <optional>

namespace orvanta::gui::help {

// One update check: the request runs on a worker of the task executor, the
// outcome is handled on the application thread. The automatic check stays
// silent unless a version is offered that the user has not ignored (and the
// switch is still on); the manual check always answers. The worker deletes
// itself once the outcome has been handled.
class VersionWorker : public QObject
{
    Q_OBJECT

public:
    // The versions the update server offers; throws when it cannot be asked.
    using Fetcher = std::function<QList<common::buildinfo::Version>(bool manual)>;

    VersionWorker(common::buildinfo::Version installedVersion, const HelpServices& services, QObject* parent = nullptr);

    // Replaces the update-server client (the default asks the build
    // information's latest-version address, through the proxy when set).
    void setFetcher(Fetcher fetcher) { m_fetcher = std::move(fetcher); }
    // The update server's address when set by the launch property
    // "orvanta.update.url" or else the environment variable ORVANTA_UPDATE_URL.
    static std::optional<QString> updateAddressOverride();

    // Asks now, without a mask; the delay before it is the scheduler's.
    void automaticCheck();
    // Asks under the main window's busy mask "Checking for updates...".
    void manualCheckForNewVersionAsync();

    // On the worker: the newest offered version newer than the installed one.
    std::optional<common::buildinfo::Version> getNewVersion(bool manual);
    void showUpdateInfo(const std::optional<common::buildinfo::Version>& offered, bool manual);
    void showConnectionError(std::exception_ptr error, bool manual);

Q_SIGNALS:
    // The outcome has been handled (dialog closed, notification shown, or silence).
    void finished();

private:
    void start(bool manual);
    void done();

    common::buildinfo::Version m_installedVersion;
    HelpServices m_services;
    Fetcher m_fetcher;
};

} // namespace orvanta::gui::help
