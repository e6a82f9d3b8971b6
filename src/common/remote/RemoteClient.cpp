/*
 * Finds out whether a running copy answers on the channel of m_port, blocking the calling thread
 * for the connection and the reply. Only a PONG with the text "orvanta" counts; a failed
 * connection, a broken reply or another answer gives false.
 */
#include "common/remote/RemoteClient.h"

#include "common/exception/IOException.h"
#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "common/remote/InstanceChannel.h"
#include "common/remote/Protocol.h"

#include <QtNetwork/QLocalSocket>

namespace orvanta::common::remote {

bool RemoteClient::ping() const
{
    try {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(InstanceChannel::pathFor(m_port));
        if (!socket->waitForConnected(ConnectTimeoutMs))
            throw exception::IOException(socket->errorString());
        Protocol protocol(std::move(socket));
        protocol.sendMessage(RemoteMessage::PING);
        const auto [kind, argument] = protocol.receiveMessage();
        if (kind == RemoteMessage::PONG && argument.typeId() == QMetaType::QString
            && argument.toString() == QLatin1String("orvanta"))
            return true;
        // Reached after a well-formed but different answer: something did accept the connection,
        // so this is logged as an error.
        log()->error("{}",
            localization::Localization::lang(QStringLiteral("Cannot use port %0 for remote operation; "
                                                            "another application may be using it. Try "
                                                            "specifying another port."),
                m_port));
        return false;
    } catch (const std::exception& e) {
        // Finding no server to connect to also ends here, which leaves only a debug entry.
        log()->debug("Could not ping server at port {} ({})", m_port, e.what());
        return false;
    }
}

} // namespace orvanta::common::remote
