/*
 * Runs one listener server in a thread of its own. The server is a member, so it binds in the
 * creating thread, where a failure still reaches the caller, and is then moved to this thread.
 */
#include "common/remote/RemoteListenerServerThread.h"

#include "common/logging/Logger.h"

namespace orvanta::common::remote {

RemoteListenerServerThread::RemoteListenerServerThread(int port)
    : m_server(port)
{
    setObjectName(QStringLiteral("Orvanta - Remote Listener Server on port %1").arg(port));
    m_server.moveToThread(this);
}

RemoteListenerServerThread::~RemoteListenerServerThread()
{
    // The loop uses m_server, so it must have ended before the members are destroyed.
    interrupt();
    wait();
}

void RemoteListenerServerThread::interrupt()
{
    logging::logger("RemoteListenerServerThread")->debug("Interrupting {}", objectName());
    m_server.closeServerSocket();
    requestInterruption();
}

void RemoteListenerServerThread::run()
{
    m_server.run();
}

} // namespace orvanta::common::remote
