#pragma once

#include <memory>

namespace orvanta::common::remote {

class RemoteListenerServerThread;

// Holds at most one listener thread for the life of the process and starts it
// once, through the shared executor service.
class RemoteListenerServerManager
{
public:
    RemoteListenerServerManager();
    ~RemoteListenerServerManager();

    // Makes the thread (binding the port) unless one exists; throws IOException.
    void open(int port);
    void start();
    void openAndStart(int port);
    // openAndStart that never throws: a port held by another program is
    // logged with the channel's port text and false is returned.
    bool tryOpenAndStart(int port);
    // Interrupts the thread, detaches it from the executor service and waits briefly for it.
    void stop();
    void close() { stop(); }

    RemoteListenerServerThread* thread() const { return m_thread.get(); }

private:
    std::unique_ptr<RemoteListenerServerThread> m_thread;
    bool m_started = false;
};

} // namespace orvanta::common::remote
