/*
 * Turns message kinds into their names and back; the reverse lookup compares against the forward
 * one, so the two directions cannot disagree on spelling.
 */
#pragma once

#include <QtCore/QString>
#include <optional>

namespace orvanta::common::remote {

// The message kinds of the single-instance channel, in this order.
enum class RemoteMessage { SEND_COMMAND_LINE_ARGUMENTS, PONG, OK, PING };

inline QString remoteMessageName(RemoteMessage kind)
{
    switch (kind) {
    case RemoteMessage::SEND_COMMAND_LINE_ARGUMENTS:
        return QStringLiteral("SEND_COMMAND_LINE_ARGUMENTS");
    case RemoteMessage::PONG:
        return QStringLiteral("PONG");
    case RemoteMessage::OK:
        return QStringLiteral("OK");
    case RemoteMessage::PING:
        return QStringLiteral("PING");
    }
    // Reached only by a value outside the enumerators, which yields a null string.
    return {};
}

inline std::optional<RemoteMessage> remoteMessageFromName(const QString& name)
{
    // A new kind has to be added to this list too, or its name is not recognised. The match is
    // exact: "PING" is found, "ping" gives nullopt.
    for (const RemoteMessage kind :
        { RemoteMessage::SEND_COMMAND_LINE_ARGUMENTS, RemoteMessage::PONG, RemoteMessage::OK, RemoteMessage::PING }) {
        if (remoteMessageName(kind) == name)
            return kind;
    }
    return std::nullopt;
}

} // namespace orvanta::common::remote
