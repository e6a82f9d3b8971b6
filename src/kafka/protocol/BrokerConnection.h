#pragma once

#include "kafka/protocol/ApiKey.h"
#include "kafka/protocol/ApiVersionRange.h"
#include "kafka/protocol/ProtocolConfig.h"
#include "kafka/protocol/ProtocolException.h"
#include "kafka/protocol/SocketChannel.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <atomic>
#include <mutex>
#include <optional>

namespace orvanta::kafka::protocol {

class TlsContext;

// One authenticated connection to one broker: connect, TLS, ApiVersions, SASL,
// then one request at a time with increasing correlation ids. A failed
// exchange closes the connection; the next request opens it again.
class BrokerConnection
{
public:
    BrokerConnection(const ProtocolConfig& config, const TlsContext* tls, const std::atomic<bool>& cancelled,
        QString host, int port);

    QString host() const { return m_host; }
    int port() const { return m_port; }

    // Opens the connection unless it is open; returns the broker's versions.
    BrokerApiVersions versions();
    // The highest version of the API both sides speak; throws Unsupported.
    qint16 versionFor(ApiKey key);
    // Sends one request and returns the body of its response.
    QByteArray request(ApiKey key, qint16 version, const QByteArray& body);
    // Sends one request and decodes its response with decode(version, body); an
    // answer that cannot be decoded fails naming the broker and the request.
    template <typename Decode> auto call(ApiKey key, qint16 version, const QByteArray& body, Decode decode)
    {
        const QByteArray response = request(key, version, body);
        try {
            return decode(version, response);
        } catch (const ProtocolException& e) {
            throw malformed(key, version, e);
        }
    }

    // Largest response accepted.
    static constexpr qint32 kMaxResponseSize = 100 * 1024 * 1024;

private:
    ProtocolException malformed(ApiKey key, qint16 version, const ProtocolException& e);
    void ensureOpen(SocketChannel::Deadline deadline);
    void open(SocketChannel::Deadline deadline);
    QByteArray exchange(ApiKey key, qint16 version, const QByteArray& body, SocketChannel::Deadline deadline);
    void negotiateVersions(SocketChannel::Deadline deadline);
    void authenticate(SocketChannel::Deadline deadline);
    QByteArray saslRoundTrip(const QByteArray& token, qint16 version, SocketChannel::Deadline deadline);
    void noteSessionLifetime(qint64 lifetimeMs);

    const ProtocolConfig& m_config;
    const TlsContext* m_tls;
    const std::atomic<bool>& m_cancelled;
    QString m_host;
    int m_port;
    SocketChannel m_channel;
    BrokerApiVersions m_versions;
    qint32 m_nextCorrelationId = 1;
    bool m_ready = false;
    // When the broker wants the SASL session renewed (0: never).
    std::optional<SocketChannel::Deadline> m_sessionExpiry;
    std::recursive_mutex m_mutex;
};

} // namespace orvanta::kafka::protocol
