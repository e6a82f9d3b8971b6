#pragma once

#include <QtCore/QString>
#include <stdexcept>

namespace orvanta::kafka::protocol {

// A failure of the protocol client. Errors the broker answered carry the Kafka
// error code (kind Kafka); the others say where the exchange broke down.
class ProtocolException : public std::runtime_error
{
public:
    enum class Kind {
        Kafka, // the broker answered an error code
        Network, // connect failed, connection dropped
        Timeout, // connect or answer did not come in time
        Cancelled, // the client was cancelled or closed
        Tls, // handshake or certificate failure
        Authentication, // SASL failed or was refused
        Malformed, // the answer could not be decoded
        Unsupported, // no common API version, or a feature the broker lacks
        Configuration, // the settings cannot be used
    };

    ProtocolException(Kind kind, const QString& message, qint16 errorCode = 0);

    // A Kafka error code with its name and standard message, plus an optional detail.
    static ProtocolException fromErrorCode(qint16 errorCode, const QString& detail = {});

    Kind kind() const { return m_kind; }
    qint16 errorCode() const { return m_errorCode; }
    QString errorName() const;
    QString message() const { return QString::fromUtf8(what()); }

private:
    Kind m_kind;
    qint16 m_errorCode;
};

} // namespace orvanta::kafka::protocol
