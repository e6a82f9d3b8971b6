#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <optional>

struct sasl_conn;

namespace orvanta::kafka::protocol {

// A GSSAPI (Kerberos) client exchange through Cyrus SASL. The credentials are
// those of the process's Kerberos credential cache. Failures throw
// ProtocolException of kind Authentication.
class GssapiSession
{
public:
    GssapiSession(const QString& serviceName, const QString& host);
    ~GssapiSession();

    GssapiSession(const GssapiSession&) = delete;
    GssapiSession& operator=(const GssapiSession&) = delete;

    // The first token to send.
    QByteArray start();
    // The answer to a server token; none when the exchange is complete.
    std::optional<QByteArray> step(const QByteArray& serverToken);
    bool complete() const { return m_complete; }

private:
    QString errorText(int code) const;

    sasl_conn* m_conn = nullptr;
    bool m_complete = false;
};

} // namespace orvanta::kafka::protocol
