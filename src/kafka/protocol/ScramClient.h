#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace orvanta::kafka::protocol {

// The client side of SCRAM (RFC 5802) with SHA-256 or SHA-512 (RFC 7677), without
// channel binding, as Kafka's SCRAM-SHA-256/512 mechanisms use it. Failures
// throw ProtocolException of kind Authentication.
class ScramClient
{
public:
    enum class Algorithm { Sha256, Sha512 };

    // The nonce is made from random bytes unless one is given (for tests).
    ScramClient(Algorithm algorithm, const QString& username, const QString& password, QByteArray nonce = {});

    QByteArray clientFirstMessage() const;
    // Checks the server's nonce, salt and iteration count and computes the proof.
    QByteArray clientFinalMessage(const QByteArray& serverFirstMessage);
    // Checks the server signature ("v=") or reports the server's error ("e=").
    void verifyServerFinal(const QByteArray& serverFinalMessage) const;

    // Smallest iteration count accepted, as Kafka's own clients do.
    static constexpr int kMinIterations = 4096;
    // Largest iteration count accepted: Kafka stores at most 16384, and a broker must
    // not make the client spend seconds on the key.
    static constexpr int kMaxIterations = 65536;

private:
    QByteArray hmac(const QByteArray& key, const QByteArray& data) const;
    QByteArray hash(const QByteArray& data) const;

    Algorithm m_algorithm;
    QByteArray m_username;
    QByteArray m_password;
    QByteArray m_nonce;
    QByteArray m_clientFirstBare;
    QByteArray m_expectedServerSignature;
};

} // namespace orvanta::kafka::protocol
