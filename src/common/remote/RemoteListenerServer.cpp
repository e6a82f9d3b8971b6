/*
 * Claims the local socket that belongs to a port and serves it one connection at a time. The
 * constructor probes the path, clears a dead socket if need be and then binds, so a constructed
 * object is listening. run() polls for connections in the thread that owns the server, checks the
 * peer's user and passes accepted ones through handle(). Other threads end it through the atomic
 * flag, and run() itself closes the socket on its way out.
 */
#include "common/remote/RemoteListenerServer.h"

#include "common/exception/IOException.h"
#include "common/logging/Logger.h"
#include "common/remote/InstanceChannel.h"
#include "common/remote/Protocol.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace orvanta::common::remote {

using exception::IOException;

namespace {

// Only a socket file is ever replaced, never another kind of file at that path.
bool isSocketFile(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat status
    {
    };
    // lstat does not follow links, so a symbolic link to a socket does not count as a socket. A
    // failed call gives false as well, which keeps the path from being replaced.
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISSOCK(status.st_mode);
#else
    Q_UNUSED(path);
    return true;
#endif
}

} // namespace

RemoteListenerServer::RemoteListenerServer(int port)
    : m_port(port)
    , m_server(std::make_unique<QLocalServer>())
{
    const QString path = InstanceChannel::pathFor(port);
    m_server->setMaxPendingConnections(1);
    // The access option takes effect when the socket is created, so it has to be set before
    // listen().
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Listening replaces whatever is at the path, so it is looked at first:
    // only a socket file that nobody answers on (left by a copy that was
    // killed) is taken over.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        // exists() follows links, so the isSymLink() test is what catches a link whose target is
        // gone.
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(ReadTimeoutMs))
            throw IOException(
                QStringLiteral("Cannot listen on port %1 (%2): another program answers there").arg(port).arg(path));
        if (!isSocketFile(path))
            throw IOException(
                QStringLiteral("Cannot listen on port %1 (%2): the path is not a socket").arg(port).arg(path));
        QLocalServer::removeServer(path);
    }
    m_server->listen(path);
    if (!m_server->isListening())
        throw IOException(
            QStringLiteral("Cannot listen on port %1 (%2): %3").arg(port).arg(path, m_server->errorString()));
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
    QThread* self = QThread::currentThread();
    while (!m_closeRequested && !self->isInterruptionRequested()) {
        if (!m_server->isListening())
            break;
        // A timeout leads back to the stop conditions, so an idle loop notices a stop request
        // after about 200 ms at most.
        if (!m_server->waitForNewConnection(PollIntervalMs))
            continue;
        std::unique_ptr<QLocalSocket> socket(m_server->nextPendingConnection());
        if (!socket)
            continue;
        // The server is the parent of the sockets it hands out; without a parent the unique_ptr is
        // the sole owner and nothing deletes the socket twice.
        socket->setParent(nullptr);
        if (!InstanceChannel::peerIsThisUser(*socket)) {
            log()->warn("RemoteListenerServer refused a connection of another user");
            socket->abort();
            continue;
        }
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

// Any kind but PING throws; run() catches that, so the peer gets no answer and only its own
// connection ends.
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
