/*
 * Drives the client side of a GSSAPI login through Cyrus SASL. The constructor starts the library
 * and creates the connection, start() yields the first token, and step() turns a server token into
 * the next answer. Both calls set m_complete from the library's result code and throw on results
 * other than SASL_OK and SASL_CONTINUE.
 */
#include "kafka/protocol/GssapiSession.h"

#include "kafka/protocol/ProtocolException.h"

#include <mutex>
#include <sasl/sasl.h>

namespace orvanta::kafka::protocol {

namespace {

int initResult()
{
    // The library's client state is process-wide, so call_once runs the init a single time even
    // when sessions begin on several threads. A failed result is kept and fails later sessions
    // too, without a retry.
    static std::once_flag once;
    static int result = SASL_OK;
    std::call_once(once, [] { result = sasl_client_init(nullptr); });
    return result;
}

[[noreturn]] void failGssapi(const QString& message)
{
    throw ProtocolException(
        ProtocolException::Kind::Authentication, QStringLiteral("GSSAPI authentication failed: ") + message);
}

} // namespace

GssapiSession::GssapiSession(const QString& serviceName, const QString& host)
{
    const int init = initResult();
    if (init != SASL_OK)
        failGssapi(QStringLiteral("Cyrus SASL could not start: %1")
                       .arg(QString::fromUtf8(sasl_errstring(init, nullptr, nullptr))));
    const QByteArray service = serviceName.toUtf8();
    const QByteArray fqdn = host.toUtf8();
    const int rc = sasl_client_new(service.constData(), fqdn.constData(), nullptr, nullptr, nullptr, 0, &m_conn);
    if (rc != SASL_OK) {
        m_conn = nullptr;
        failGssapi(QString::fromUtf8(sasl_errstring(rc, nullptr, nullptr)));
    }
}

GssapiSession::~GssapiSession()
{
    if (m_conn)
        sasl_dispose(&m_conn);
}

QString GssapiSession::errorText(int code) const
{
    const char* detail = m_conn ? sasl_errdetail(m_conn) : nullptr;
    return QString::fromUtf8(detail ? detail : sasl_errstring(code, nullptr, nullptr));
}

QByteArray GssapiSession::start()
{
    const char* out = nullptr;
    unsigned outLength = 0;
    const char* mechanism = nullptr;
    const int rc = sasl_client_start(m_conn, "GSSAPI", nullptr, &out, &outLength, &mechanism);
    if (rc != SASL_OK && rc != SASL_CONTINUE)
        failGssapi(errorText(rc));
    m_complete = rc == SASL_OK;
    // The output buffer belongs to the SASL library, so its bytes are copied here.
    return QByteArray(out ? out : "", static_cast<qsizetype>(outLength));
}

std::optional<QByteArray> GssapiSession::step(const QByteArray& serverToken)
{
    const char* out = nullptr;
    unsigned outLength = 0;
    const int rc = sasl_client_step(
        m_conn, serverToken.constData(), static_cast<unsigned>(serverToken.size()), nullptr, &out, &outLength);
    if (rc != SASL_OK && rc != SASL_CONTINUE)
        failGssapi(errorText(rc));
    m_complete = rc == SASL_OK;
    // Only completion with nothing to send gives nullopt. SASL_OK with output still returns that
    // last token, though complete() is already true, and SASL_CONTINUE without output returns an
    // empty token because the exchange goes on.
    if (m_complete && outLength == 0)
        return std::nullopt;
    return QByteArray(out ? out : "", static_cast<qsizetype>(outLength));
}

} // namespace orvanta::kafka::protocol
