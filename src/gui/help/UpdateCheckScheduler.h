#pragma once

#include "gui/help/HelpServices.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <chrono>
#include <functional>

namespace orvanta::gui::help {

class VersionWorker;

// The automatic update check: a check is due 30 seconds after the switch is
// (or turns) on. At most one check is pending or running at a time;
// switching off cancels a pending one, and the switch is read again when
// the check is due.
class UpdateCheckScheduler : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kDelay { 30000 };

    // Lets a test configure each worker (its update-server client).
    using WorkerSetup = std::function<void(VersionWorker&)>;

    UpdateCheckScheduler(
        const HelpServices& services, std::chrono::milliseconds delay = kDelay, QObject* parent = nullptr);

    // Follows the switch from now on, starting with its current value.
    void start();
    void setWorkerSetup(WorkerSetup setup) { m_workerSetup = std::move(setup); }

    bool isPending() const { return m_timer.isActive(); }
    bool isRunning() const { return !m_running.isNull(); }
    // Checks started so far.
    int checksStarted() const { return m_started; }

private:
    void onSwitch(bool on);
    void due();

    HelpServices m_services;
    QTimer m_timer;
    QPointer<VersionWorker> m_running;
    WorkerSetup m_workerSetup;
    int m_started = 0;
};

} // namespace orvanta::gui::help
