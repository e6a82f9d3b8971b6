/*
 * Keeps a connection to one broker and sends Kafka requests over it one at a time. The public
 * calls versions(), versionFor() and request() take m_mutex and then call ensureOpen(), which
 * opens the channel on first use or after it was lost. Opening has a fixed order: TCP, TLS if
 * configured, ApiVersions, then SASL if configured. The opening steps and the callers' requests
 * share exchange(), which sends one frame and reads its answer. A failed exchange closes the
 * channel and clears m_ready, so the next public call connects anew.
 */
#include "kafka/protocol/BrokerConnection.h"

#include "common/logging/Logger.h"
#include "kafka/protocol/GssapiSession.h"
#include "kafka/protocol/KafkaErrorCode.h"
#include "kafka/protocol/OAuthBearerToken.h"
#include "kafka/protocol/ProtocolException.h"
#include "kafka/protocol/ProtocolMessages.h"
#include "kafka/protocol/ProtocolReader.h"
#include "kafka/protocol/ScramClient.h"

#include <QtCore/QDateTime>

namespace orvanta::kafka::protocol {

namespace {

using Kind = ProtocolException::Kind;
using Clock = std::chrono::steady_clock;

// The text goes into the SaslHandshake request, so it must be the registered mechanism name
// exactly.
QString mechanismName(SaslMechanism mechanism)
{
    switch (mechanism) {
    case SaslMechanism::Plain:
        return QStringLiteral("PLAIN");
    case SaslMechanism::ScramSha256:
        return QStringLiteral("SCRAM-SHA-256");
    case SaslMechanism::ScramSha512:
        return QStringLiteral("SCRAM-SHA-512");
    case SaslMechanism::Gssapi:
        return QStringLiteral("GSSAPI");
    case SaslMechanism::OAuthBearer:
        return QStringLiteral("OAUTHBEARER");
    }
    return {};
}

} // namespace

// Connects nothing yet; the first call that needs the broker does. The TLS context may be null as
// long as the configuration does not ask for TLS.
BrokerConnection::BrokerConnection(
    const ProtocolConfig& config, const TlsContext* tls, const std::atomic<bool>& cancelled, QString host, int port)
    : m_config(config)
    , m_tls(tls)
    , m_cancelled(cancelled)
    , m_host(std::move(host))
    , m_port(port)
    , m_channel(cancelled)
{ }

BrokerApiVersions BrokerConnection::versions()
{
    std::lock_guard lock(m_mutex);
    ensureOpen(Clock::now() + m_config.connectTimeout + m_config.requestTimeout);
    return m_versions;
}

// Picks the version to encode a request in, opening the connection first because the broker's
// ranges are known only from its ApiVersions answer. An API that the broker did not list is
// treated like one whose ranges do not meet.
qint16 BrokerConnection::versionFor(ApiKey key)
{
    std::lock_guard lock(m_mutex);
    ensureOpen(Clock::now() + m_config.connectTimeout + m_config.requestTimeout);
    const auto it = m_versions.apis.constFind(static_cast<qint16>(key));
    const qint16 version = it == m_versions.apis.cend() ? qint16(-1) : ApiKeys::negotiate(key, *it);
    if (version < 0)
        throw ProtocolException(Kind::Unsupported,
            QStringLiteral("The broker %1:%2 does not support a version of %3 that this client speaks")
                .arg(m_host)
                .arg(m_port)
                .arg(ApiKeys::name(key)),
            KafkaErrorCode::UnsupportedVersion);
    return version;
}

// The body must already be encoded in the given version. The lock is held until the answer is
// read, so concurrent callers wait for each other and answers cannot be mixed up.
QByteArray BrokerConnection::request(ApiKey key, qint16 version, const QByteArray& body)
{
    std::lock_guard lock(m_mutex);
    ensureOpen(Clock::now() + m_config.connectTimeout + m_config.requestTimeout);
    // The deadline is taken anew after ensureOpen(), so time spent reconnecting does not shorten
    // the request's own. With 10 s to connect and 30 s per request, a call can take about 70 s
    // once it has the lock.
    return exchange(key, version, body, Clock::now() + m_config.requestTimeout);
}

// Adds the broker, API and version to a decoding error. An exception of another kind is returned
// as it came and leaves the connection open. The caller throws the result.
ProtocolException BrokerConnection::malformed(ApiKey key, qint16 version, const ProtocolException& e)
{
    if (e.kind() != Kind::Malformed)
        return e;
    // The rest of the stream cannot be trusted either.
    m_channel.close();
    m_ready = false;
    return ProtocolException(Kind::Malformed,
        QStringLiteral("The answer of %1:%2 to %3 v%4 cannot be read: %5")
            .arg(m_host)
            .arg(m_port)
            .arg(ApiKeys::name(key))
            .arg(version)
            .arg(e.message()));
}

void BrokerConnection::ensureOpen(SocketChannel::Deadline deadline)
{
    // Brokers close idle connections and end SASL sessions whose lifetime
    // passed; such a connection is opened again before it is used.
    const bool expired = m_sessionExpiry && Clock::now() >= *m_sessionExpiry;
    // The common case: a ready connection is used again without any traffic.
    if (m_ready && !expired && !m_channel.isStale())
        return;
    m_channel.close();
    m_ready = false;
    // Has to be cleared before open(), which may set a new expiry while it authenticates. An old
    // one left in place would make the new connection count as expired at once.
    m_sessionExpiry.reset();
    try {
        open(deadline);
    } catch (...) {
        // A failure can come halfway, for instance after TCP but before TLS or SASL. Closing here
        // keeps such a channel from being used, and m_ready is still false.
        m_channel.close();
        throw;
    }
    m_ready = true;
}

// Expects m_mutex to be held and the channel to be closed. Each step relies on the one before:
// SASL needs the version ranges and, where TLS is configured, must run inside it.
void BrokerConnection::open(SocketChannel::Deadline deadline)
{
    // TCP and the TLS handshake share this shorter limit; the version and SASL exchanges may use
    // the whole deadline.
    const auto connectDeadline = qMin(deadline, Clock::now() + m_config.connectTimeout);
    m_channel.connect(m_host, m_port, connectDeadline);
    if (m_config.usesTls()) {
        if (!m_tls)
            throw ProtocolException(Kind::Configuration, QStringLiteral("TLS is asked for but has no context"));
        m_channel.startTls(*m_tls, connectDeadline);
    }
    m_nextCorrelationId = 1;
    negotiateVersions(deadline);
    if (m_config.usesSasl())
        authenticate(deadline);
    log()->debug("Connected to {}:{}", m_host, m_port);
}

// Sends one request and waits for its answer before returning, so at most one request is under
// way. It opens nothing itself, since open() also uses it while m_ready is still false. A failed
// request is not sent again here.
QByteArray BrokerConnection::exchange(
    ApiKey key, qint16 version, const QByteArray& body, SocketChannel::Deadline deadline)
{
    const qint32 correlationId = m_nextCorrelationId++;
    // Starts over before the counter could overflow, so the ids run from 1 to the maximum less one
    // and are never negative.
    if (m_nextCorrelationId == std::numeric_limits<qint32>::max())
        m_nextCorrelationId = 1;
    try {
        m_channel.writeAll(
            ProtocolMessages::encodeRequestFrame(key, version, correlationId, m_config.clientId, body), deadline);
        const QByteArray sizeBytes = m_channel.readExactly(4, deadline);
        const qint32 size = ProtocolReader(sizeBytes).readInt32();
        // Checked before the frame is read, so a senseless length is never waited for. Four bytes
        // are the least possible, as every response starts with its 32-bit correlation id.
        if (size < 4 || size > kMaxResponseSize)
            throw ProtocolException(Kind::Malformed,
                QStringLiteral("The broker %1:%2 answered %3 with a frame of %4 bytes")
                    .arg(m_host)
                    .arg(m_port)
                    .arg(ApiKeys::name(key))
                    .arg(size));
        const QByteArray frame = m_channel.readExactly(size, deadline);
        QByteArray responseBody;
        const qint32 answered = ProtocolMessages::decodeResponseHeader(key, version, frame, &responseBody);
        // With one request under way, another id means that the stream is out of step; the handler
        // below then drops the connection.
        if (answered != correlationId)
            throw ProtocolException(Kind::Malformed,
                QStringLiteral("The broker %1:%2 answered request %3 to request %4")
                    .arg(m_host)
                    .arg(m_port)
                    .arg(answered)
                    .arg(correlationId));
        return responseBody;
    } catch (...) {
        // The stream's state is unknown after a failed exchange.
        m_channel.close();
        m_ready = false;
        throw;
    }
}

// Fills m_versions, which authenticate() and versionFor() read. It tries our highest version first
// and at most one lower version after that.
void BrokerConnection::negotiateVersions(SocketChannel::Deadline deadline)
{
    qint16 version = ApiKeys::supported(ApiKey::ApiVersions).maxVersion;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QByteArray body = exchange(ApiKey::ApiVersions, version,
            ProtocolMessages::encodeApiVersionsRequest(
                version, QStringLiteral("orvanta"), QStringLiteral(ORVANTA_VERSION)),
            deadline);
        ProtocolMessages::ApiVersionsResponse response;
        try {
            response = ProtocolMessages::decodeApiVersionsResponse(version, body);
        } catch (const ProtocolException& e) {
            throw malformed(ApiKey::ApiVersions, version, e);
        }
        if (response.errorCode == KafkaErrorCode::None) {
            m_versions = response.versions;
            return;
        }
        // Only an unsupported version is worth a second attempt; other errors end the opening.
        if (response.errorCode != KafkaErrorCode::UnsupportedVersion)
            throw ProtocolException::fromErrorCode(
                response.errorCode, QStringLiteral("ApiVersions of %1:%2").arg(m_host).arg(m_port));
        // The broker told its own range of ApiVersions; ask again in the highest common one.
        const auto own = response.versions.apis.constFind(static_cast<qint16>(ApiKey::ApiVersions));
        // A broker that reports 0 to 2 against our 0 to 3 is asked again in version 2. One that
        // lists no range for ApiVersions is asked in version 0, the oldest.
        const qint16 next
            = own == response.versions.apis.cend() ? qint16(0) : ApiKeys::negotiate(ApiKey::ApiVersions, *own);
        // Asking again in the same or a higher version would bring the same refusal.
        if (next < 0 || next >= version)
            break;
        version = next;
    }
    throw ProtocolException(Kind::Unsupported,
        QStringLiteral("The broker %1:%2 speaks no ApiVersions version this client knows").arg(m_host).arg(m_port),
        KafkaErrorCode::UnsupportedVersion);
}

// Sends one SASL token and returns the broker's reply token, which may be empty. An error code
// becomes an Authentication exception with the broker's own message, or the code's general text
// when that is missing or empty.
QByteArray BrokerConnection::saslRoundTrip(const QByteArray& token, qint16 version, SocketChannel::Deadline deadline)
{
    const QByteArray body = exchange(
        ApiKey::SaslAuthenticate, version, ProtocolMessages::encodeSaslAuthenticateRequest(version, token), deadline);
    ProtocolMessages::SaslAuthenticateResponse response;
    try {
        response = ProtocolMessages::decodeSaslAuthenticateResponse(version, body);
    } catch (const ProtocolException& e) {
        throw malformed(ApiKey::SaslAuthenticate, version, e);
    }
    if (response.errorCode != KafkaErrorCode::None) {
        QString message = QStringLiteral("SASL authentication with %1:%2 failed").arg(m_host).arg(m_port);
        message += QStringLiteral(": ")
            + (response.errorMessage && !response.errorMessage->isEmpty()
                    ? *response.errorMessage
                    : KafkaErrorCode::message(response.errorCode));
        throw ProtocolException(Kind::Authentication, message, response.errorCode);
    }
    // Zero means that the session has no time limit, so no expiry is set.
    if (response.sessionLifetimeMs > 0)
        noteSessionLifetime(response.sessionLifetimeMs);
    return response.authBytes;
}

// Takes nine tenths of the lifetime: 3,600,000 ms gives an expiry after 3,240,000 ms, or 54
// minutes. ensureOpen() compares it with the clock before the next use; no timer runs.
void BrokerConnection::noteSessionLifetime(qint64 lifetimeMs)
{
    // Renew a little before the broker would close the connection.
    m_sessionExpiry = Clock::now() + std::chrono::milliseconds(lifetimeMs * 9 / 10);
}

// Names the mechanism in a handshake, then passes the mechanism's tokens through saslRoundTrip().
// Needs m_versions from negotiateVersions(). Returning normally means success; refusals are
// thrown.
void BrokerConnection::authenticate(SocketChannel::Deadline deadline)
{
    const QString mechanism = mechanismName(m_config.saslMechanism);
    // An API missing from the broker's answer gets the empty range 0 to -1, which negotiates to -1
    // and is refused below.
    const auto handshakeRange
        = m_versions.apis.value(static_cast<qint16>(ApiKey::SaslHandshake), ApiVersionRange { 0, -1 });
    const qint16 handshakeVersion = ApiKeys::negotiate(ApiKey::SaslHandshake, handshakeRange);
    const auto authRange
        = m_versions.apis.value(static_cast<qint16>(ApiKey::SaslAuthenticate), ApiVersionRange { 0, -1 });
    const qint16 authVersion = ApiKeys::negotiate(ApiKey::SaslAuthenticate, authRange);
    if (handshakeVersion < 0 || authVersion < 0)
        throw ProtocolException(Kind::Unsupported,
            QStringLiteral("The broker %1:%2 does not support SASL authentication requests").arg(m_host).arg(m_port),
            KafkaErrorCode::UnsupportedVersion);

    const QByteArray handshakeBody = exchange(ApiKey::SaslHandshake, handshakeVersion,
        ProtocolMessages::encodeSaslHandshakeRequest(handshakeVersion, mechanism), deadline);
    ProtocolMessages::SaslHandshakeResponse handshake;
    try {
        handshake = ProtocolMessages::decodeSaslHandshakeResponse(handshakeVersion, handshakeBody);
    } catch (const ProtocolException& e) {
        throw malformed(ApiKey::SaslHandshake, handshakeVersion, e);
    }
    if (handshake.errorCode != KafkaErrorCode::None)
        throw ProtocolException(Kind::Authentication,
            QStringLiteral("The broker %1:%2 refused the SASL mechanism %3 (%4); it offers: %5")
                .arg(m_host)
                .arg(m_port)
                .arg(mechanism, KafkaErrorCode::name(handshake.errorCode),
                    handshake.mechanisms.join(QStringLiteral(", "))),
            handshake.errorCode);

    switch (m_config.saslMechanism) {
    case SaslMechanism::Plain: {
        // The PLAIN form is authorization id, user name and password, parted by zero bytes. The
        // first is left empty, so user "bob" with password "pw" makes 7 bytes.
        const QByteArray token = '\0' + m_config.saslUsername.toUtf8() + '\0' + m_config.saslPassword.toUtf8();
        saslRoundTrip(token, authVersion, deadline);
        break;
    }
    case SaslMechanism::ScramSha256:
    case SaslMechanism::ScramSha512: {
        ScramClient scram(m_config.saslMechanism == SaslMechanism::ScramSha256 ? ScramClient::Algorithm::Sha256
                                                                               : ScramClient::Algorithm::Sha512,
            m_config.saslUsername, m_config.saslPassword);
        const QByteArray serverFirst = saslRoundTrip(scram.clientFirstMessage(), authVersion, deadline);
        const QByteArray serverFinal = saslRoundTrip(scram.clientFinalMessage(serverFirst), authVersion, deadline);
        // In SCRAM the server proves itself too, so its last message is checked even though the
        // broker already reported no error.
        scram.verifyServerFinal(serverFinal);
        break;
    }
    case SaslMechanism::OAuthBearer: {
        QString token = m_config.oauthToken;
        QMap<QString, QString> extensions;
        // A configured token takes precedence and is sent without extensions. Otherwise an
        // unsecured token is built from the configuration and the current time.
        if (token.isEmpty()) {
            const auto unsecured
                = OAuthBearerToken::fromUnsecuredConfig(m_config.oauthbearerConfig, QDateTime::currentSecsSinceEpoch());
            token = unsecured.token;
            extensions = unsecured.extensions;
        }
        const QByteArray answer
            = saslRoundTrip(OAuthBearerToken::initialResponse(token, extensions), authVersion, deadline);
        if (!answer.isEmpty()) {
            // The server explains a refused token and waits for the client's
            // acknowledgement before it fails the exchange.
            try {
                // The exception expected here is dropped so that the server's explanation, already
                // held in answer, reaches the user instead.
                saslRoundTrip(QByteArray(1, '\x01'), authVersion, deadline);
            } catch (const ProtocolException&) { }
            throw ProtocolException(Kind::Authentication,
                QStringLiteral("SASL authentication with %1:%2 failed: the token was refused: %3")
                    .arg(m_host)
                    .arg(m_port)
                    .arg(QString::fromUtf8(answer)),
                KafkaErrorCode::SaslAuthenticationFailed);
        }
        break;
    }
    case SaslMechanism::Gssapi: {
        GssapiSession session(m_config.kerberosServiceName, m_host);
        QByteArray token = session.start();
        // The number of rounds depends on the security library and the server, so a limit keeps
        // the exchange from going on forever.
        for (int round = 0; round < 16; ++round) {
            const QByteArray challenge = saslRoundTrip(token, authVersion, deadline);
            // Asked only after the round trip, because the last token must still reach the broker
            // when our side is already complete.
            if (session.complete())
                return;
            const std::optional<QByteArray> next = session.step(challenge);
            // No next token means there is nothing left to send, which ends the exchange as a
            // success.
            if (!next)
                return;
            token = *next;
        }
        throw ProtocolException(Kind::Authentication,
            QStringLiteral("The GSSAPI exchange with %1:%2 does not end").arg(m_host).arg(m_port));
    }
    }
}

} // namespace orvanta::kafka::protocol
