#include "common/remote/RemoteListenerServer.h"

#include "common/exception/IOException.h"
#include "common/logging/Logger.h"
#include "common/remote/Protocol.h"

#include <QtCore/QThread>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

namespace orvanta::common::remote {

using exception::IOException;

namespace {

auto log()
{
    return logging::logger("RemoteListenerServer");
}

} // namespace

RemoteListenerServer::RemoteListenerServer(int port)
    : m_port(port)
    , m_server(std::make_unique<QTcpServer>())
{
    m_server->setMaxPendingConnections(1);
    if (!m_server->listen(QHostAddress(QHostAddress::LocalHost), quint16(port)))
        throw IOException(QStringLiteral("Cannot listen on port %1: %2").arg(port).arg(m_server->errorString()));
    m_server->pauseAccepting(); // accepting starts with the loop
}

RemoteListenerServer::~RemoteListenerServer() = default;

void RemoteListenerServer::moveToThread(QThread* thread)
{
    m_server->moveToThread(thread);
}

void RemoteListenerServer::closeServerSocket()
{
    m_closeRequested = true;
}

void RemoteListenerServer::run()
{
    m_server->resumeAccepting();
    QThread* self = QThread::currentThread();
    while (!m_closeRequested && !self->isInterruptionRequested()) {
        if (!m_server->isListening())
            break;
        if (!m_server->waitForNewConnection(PollIntervalMs))
            continue;
        std::unique_ptr<QTcpSocket> socket(m_server->nextPendingConnection());
        if (!socket)
            continue;
        socket->setParent(nullptr);
        try {
            Protocol protocol(std::move(socket));
            handle(protocol);
            protocol.close();
        } catch (const std::exception& e) {
            // garbage, silence or a reset connection: this connection only
            log()->warn("RemoteListenerServer crashed: {}", e.what());
        }
    }
    m_server->close();
    log()->debug("Remote listener on port {} stopped", m_port);
}

void RemoteListenerServer::handle(Protocol& protocol)
{
    const auto [kind, argument] = protocol.receiveMessage();
    if (kind == RemoteMessage::PING) {
        protocol.sendMessage(RemoteMessage::PONG, QStringLiteral("orvanta"));
        return;
    }
    throw IOException(QStringLiteral("Unhandled message to server %1").arg(remoteMessageName(kind)));
}

} // namespace orvanta::common::remote
