/*
 * Owns the listener thread and links it to the shared executor service: open() binds the port,
 * start() hands the executor a raw pointer, and stop() ends the loop. stop() resets neither the
 * thread nor the started flag, so a manager that was started and stopped does not start again.
 */
#include "common/remote/RemoteListenerServerManager.h"

#include "common/concurrent/VeExecutorService.h"
#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "common/remote/RemoteListenerServerThread.h"

namespace orvanta::common::remote {

RemoteListenerServerManager::RemoteListenerServerManager() = default;

RemoteListenerServerManager::~RemoteListenerServerManager()
{
    stop();
}

void RemoteListenerServerManager::open(int port)
{
    // If the constructor throws, m_thread stays null, so a later open() may try again with another
    // port.
    if (!m_thread)
        m_thread = std::make_unique<RemoteListenerServerThread>(port);
}

void RemoteListenerServerManager::start()
{
    if (m_thread && !m_started) {
        m_started = true;
        concurrent::VeExecutorService::instance().startRemoteThread(m_thread.get());
    }
}

void RemoteListenerServerManager::openAndStart(int port)
{
    open(port);
    start();
}

bool RemoteListenerServerManager::tryOpenAndStart(int port)
{
    try {
        openAndStart(port);
        return true;
    } catch (const std::exception& e) {
        logging::logger("RemoteListenerServerManager")
            ->warn("{} ({})",
                localization::Localization::lang(QStringLiteral("Cannot use port %0 for remote operation; another "
                                                                "application may be using it. Try specifying another "
                                                                "port."),
                    port),
                e.what());
        return false;
    }
}

void RemoteListenerServerManager::stop()
{
    if (!m_thread)
        return;
    m_thread->interrupt();
    auto& executors = concurrent::VeExecutorService::instance();
    // The executor may hold a different thread or none; only this manager's own thread is stopped
    // there.
    if (executors.remoteThread() == m_thread.get())
        executors.stopRemoteThread();
    // This wait ends after 3 seconds even if the loop is still busy; the thread object stays
    // alive, and its destructor waits without a limit.
    m_thread->wait(3000);
}

} // namespace orvanta::common::remote
