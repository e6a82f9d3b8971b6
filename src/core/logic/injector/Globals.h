#pragma once

#include "common/remote/RemoteListenerServerManager.h"

#include <QtCore/QString>
#include <functional>
#include <memory>
#include <mutex>

namespace orvanta::common::task {
class TaskExecutor;
}
namespace orvanta::common::watch {
class DefaultFileUpdateMonitor;
}

namespace orvanta::logic::injector {

// The process-wide holder of the file watcher and the single-instance
// listener manager, and the shut-down of every thread pool.
class Globals
{
public:
    using ShutdownObserver = std::function<void(const QString& step)>;

    static Globals& instance();

    // The one file watcher, created and started (as the long-running task
    // "FileUpdateMonitor" on the shared executor service) on the first call.
    // Any thread; the check-and-create runs under the class lock.
    std::shared_ptr<common::watch::DefaultFileUpdateMonitor> getFileUpdateMonitor();

    common::remote::RemoteListenerServerManager& getRemoteListenerServerManager() { return m_listenerManager; }

    // Stops, in order: the task executor, the file watcher, the message
    // streams (cancelled, waited for up to 5 s), the shared executor service
    // (which stops the listener thread first). Called once
    // at the end of the run; afterwards no pool accepts work.
    void shutdownThreadPools(common::task::TaskExecutor& taskExecutor);

    // Told the name of each step as it starts: "TaskExecutor",
    // "FileUpdateMonitor", "MessageStreams", "VeExecutorService".
    void setShutdownObserver(ShutdownObserver observer) { m_observer = std::move(observer); }

private:
    Globals() = default;

    std::mutex m_lock;
    std::shared_ptr<common::watch::DefaultFileUpdateMonitor> m_fileUpdateMonitor;
    common::remote::RemoteListenerServerManager m_listenerManager;
    ShutdownObserver m_observer;
};

} // namespace orvanta::logic::injector
