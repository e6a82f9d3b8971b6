#pragma once

#include <atomic>
#include <memory>

class QLocalServer;
class QThread;

namespace orvanta::common::remote {

class Protocol;

// The first instance's side of the single-instance channel: listens on the
// port's channel (see InstanceChannel) and answers PING with PONG "orvanta".
// A connection that sends garbage, stays silent, is reset or comes from
// another user is logged and the next one served; only a stop request or a
// closed server socket ends the loop.
class RemoteListenerServer
{
public:
    static constexpr int ReadTimeoutMs = 1000;
    static constexpr int PollIntervalMs = 200;

    // Listens on the port's channel; throws IOException when another program
    // answers there. A socket left behind by a copy that ended without
    // closing it is replaced.
    explicit RemoteListenerServer(int port);
    ~RemoteListenerServer();

    // Serves connections until the running QThread is asked to stop
    // (requestInterruption) or closeServerSocket() was called.
    void run();
    // Ends the loop within PollIntervalMs and releases the port; may be called from any thread.
    void closeServerSocket();
    // The server socket's thread affinity follows the thread that will run the loop.
    void moveToThread(QThread* thread);

    int port() const { return m_port; }

private:
    void handle(Protocol& protocol);

    int m_port;
    std::unique_ptr<QLocalServer> m_server;
    std::atomic<bool> m_closeRequested { false };
};

} // namespace orvanta::common::remote
