/*
 * Plays the broker side of the Kafka wire protocol for client tests. The constructor opens the
 * port and starts one thread, which accepts a connection, runs the script on it and closes it
 * before it accepts the next. Inside the script, readRequest() takes a frame apart and answer()
 * sends one back, both on the current connection, so these calls belong on the broker thread. A
 * script must come to an end, because the destructor joins that thread.
 */
#pragma once

#include "LoopbackListener.h"
#include "kafka/protocol/ApiKey.h"
#include "kafka/protocol/ProtocolReader.h"
#include "kafka/protocol/ProtocolWriter.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace orvanta::tests {

struct Request
{
    qint16 key = -1;
    qint16 version = -1;
    qint32 correlationId = 0;
    QByteArray body;
};

// A scripted broker on a loopback port: runs the script on every connection it
// accepts (connection() counts them from 0), then closes that connection.
class FakeBroker
{
public:
    using Script = std::function<void(FakeBroker&)>;

    explicit FakeBroker(Script script)
    {
        // The socket listens before the thread starts, so address() is valid and clients can
        // connect as soon as the constructor returns.
        m_listener = listenOnLoopback(&m_port);
        m_thread = std::thread([this, script] {
            for (;;) {
                // Fails once the destructor has shut the listener down, which is how the loop
                // ends.
                m_fd = ::accept(m_listener, nullptr, nullptr);
                if (m_fd < 0)
                    return;
                script(*this);
                ::close(m_fd);
                // Counted after the script, so a script reads the index of its own connection: 0
                // for the first.
                ++m_connection;
            }
        });
    }
    ~FakeBroker()
    {
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        m_thread.join();
    }

    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    int port() const { return m_port; }
    int connection() const { return m_connection; }

    // recv may deliver fewer bytes than asked for, so it is repeated until size is reached. A
    // closed connection or an error gives false.
    bool readExactly(char* buffer, size_t size)
    {
        size_t done = 0;
        while (done < size) {
            const ssize_t rc = ::recv(m_fd, buffer + done, size - done, 0);
            if (rc <= 0)
                return false;
            done += static_cast<size_t>(rc);
        }
        return true;
    }
    std::optional<Request> readRequest()
    {
        char sizeBytes[4];
        if (!readExactly(sizeBytes, 4))
            return std::nullopt;
        // The size field does not count its own four bytes.
        const qint32 size = kafka::protocol::ProtocolReader(QByteArray(sizeBytes, 4)).readInt32();
        QByteArray frame(size, '\0');
        if (!readExactly(frame.data(), static_cast<size_t>(size)))
            return std::nullopt;
        kafka::protocol::ProtocolReader r(frame);
        Request request;
        request.key = r.readInt16();
        request.version = r.readInt16();
        request.correlationId = r.readInt32();
        r.readNullableString(); // client id
        // From header version 2 on, tagged fields follow the client id. The reader turns flexible
        // only now, because the client id keeps its classic two-byte length even there.
        if (kafka::protocol::ApiKeys::requestHeaderVersion(
                static_cast<kafka::protocol::ApiKey>(request.key), request.version)
            >= 2) {
            r.setFlexible(true);
            r.readTaggedFields();
        }
        request.body = frame.mid(r.position());
        return request;
    }
    void writeRaw(const QByteArray& bytes)
    {
        ::send(m_fd, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL);
    }
    // Response header v0, or v1 (with an empty tagged-field section) for flexible requests.
    void answer(qint32 correlationId, const QByteArray& body, bool taggedHeader = false)
    {
        kafka::protocol::ProtocolWriter w;
        // Counts the correlation id, the one byte of an empty tag section and the body: a body of
        // 6 bytes with a tagged header gives 11.
        w.writeInt32(static_cast<qint32>(4 + (taggedHeader ? 1 : 0) + body.size()));
        w.writeInt32(correlationId);
        if (taggedHeader)
            w.writeUnsignedVarint(0);
        w.writeRaw(body);
        writeRaw(w.data());
    }
    void wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    // Until the client closes the connection, or the time is up.
    void waitForClose(int ms)
    {
        // A closed connection counts as readable, so POLLIN ends the wait before ms is over.
        pollfd peer { m_fd, POLLIN, 0 };
        ::poll(&peer, 1, ms);
    }

    // An ApiVersions answer in the given version with the given key ranges.
    static QByteArray apiVersionsBody(qint16 version, qint16 error, const QList<std::array<qint16, 3>>& ranges)
    {
        kafka::protocol::ProtocolWriter w(version >= 3);
        w.writeInt16(error);
        w.writeArrayLength(static_cast<int>(ranges.size()));
        // Each range is the key, its lowest and its highest version.
        for (const auto& range : ranges) {
            w.writeInt16(range[0]);
            w.writeInt16(range[1]);
            w.writeInt16(range[2]);
            w.writeEmptyTaggedFields();
        }
        if (version >= 1)
            w.writeInt32(0);
        w.writeEmptyTaggedFields();
        return w.data();
    }

private:
    int m_listener = -1;
    int m_fd = -1;
    int m_port = 0;
    // Atomic because a test may read it while the broker thread counts.
    std::atomic<int> m_connection { 0 };
    std::thread m_thread;
};

} // namespace orvanta::tests
