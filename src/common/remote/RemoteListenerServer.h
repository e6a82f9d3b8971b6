#pragma once

#include <atomic>
#include <memory>

class QTcpServer;
class QThread;

namespace orvanta::common::remote {

class Protocol;

// The first instance's side of the single-instance channel: listens on the
// loopback address and answers PING with PONG "orvanta". A connection that
// sends garbage, stays silent or is reset is logged and the next one served;
// only a stop request or a closed server socket ends the loop.
class RemoteListenerServer
{
public:
    static constexpr int ReadTimeoutMs = 1000;
    static constexpr int PollIntervalMs = 200;

    // Binds the port; throws IOException when it cannot.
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
    std::unique_ptr<QTcpServer> m_server;
    std::atomic<bool> m_closeRequested { false };
};

} // namespace orvanta::common::remote
