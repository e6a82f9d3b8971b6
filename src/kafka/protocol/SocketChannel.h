#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <atomic>
#include <chrono>

struct ssl_st;

namespace orvanta::kafka::protocol {

class TlsContext;

// A TCP connection, optionally with TLS, whose every operation ends by a
// deadline and gives up within a tenth of a second once the cancel flag is
// set. Failures throw ProtocolException (Network, Timeout, Cancelled, Tls).
class SocketChannel
{
public:
    using Deadline = std::chrono::steady_clock::time_point;

    explicit SocketChannel(const std::atomic<bool>& cancelled);
    ~SocketChannel();

    SocketChannel(const SocketChannel&) = delete;
    SocketChannel& operator=(const SocketChannel&) = delete;

    void connect(const QString& host, int port, Deadline deadline);
    void startTls(const TlsContext& context, Deadline deadline);
    void writeAll(const QByteArray& data, Deadline deadline);
    QByteArray readExactly(qsizetype size, Deadline deadline);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    // Whether an idle connection was closed by the peer (or got data nobody
    // asked for); either way it cannot carry another request.
    bool isStale() const;
    QString peer() const { return m_host + QLatin1Char(':') + QString::number(m_port); }

private:
    enum class Wait { Read, Write };
    void waitFor(Wait what, Deadline deadline, const char* during);
    void checkCancelled() const;

    const std::atomic<bool>& m_cancelled;
    int m_fd = -1;
    ssl_st* m_ssl = nullptr;
    QString m_host;
    int m_port = 0;
};

} // namespace orvanta::kafka::protocol
