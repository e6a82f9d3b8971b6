#pragma once

#include "common/remote/RemoteMessage.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <memory>
#include <utility>

class QLocalSocket;

namespace orvanta::common::remote {

// One connection of the single-instance channel and its small, length-checked
// wire format. Each direction starts with the stream header "ORVR" and the
// format version 1. A message is: the kind record (tag 'K', 16-bit length,
// the kind's name in UTF-8), the argument record (tag 'N' for none; 'S' with
// a 32-bit length and UTF-8 text; 'A' with a 32-bit count of such texts) and
// the end-of-message byte 0. Numbers are big-endian; every length is checked
// against fixed limits before anything is read. Failures throw IOException.
class Protocol
{
public:
    using Argument = QVariant; // invalid (none), QString or QStringList
    static constexpr int ReadTimeoutMs = 1000;

    // Takes the connected socket; writes this side's stream header at once.
    explicit Protocol(std::unique_ptr<QLocalSocket> socket);
    ~Protocol();

    void sendMessage(RemoteMessage kind) { sendMessage(kind, Argument()); }
    void sendMessage(RemoteMessage kind, const Argument& argument);
    std::pair<RemoteMessage, Argument> receiveMessage();
    void close();

    // The bytes of one message (without the stream header), for tests and fuzzing.
    static QByteArray encode(RemoteMessage kind, const Argument& argument);
    static QByteArray streamHeader();

private:
    QByteArray readExactly(qsizetype length, bool endAllowed = false);
    int readEndByte();

    std::unique_ptr<QLocalSocket> m_socket;
    bool m_headerRead = false;
};

} // namespace orvanta::common::remote
