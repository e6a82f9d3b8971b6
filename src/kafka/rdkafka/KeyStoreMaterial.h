#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace orvanta::kafka::rdkafka {

// The contents of a key or trust store as PEM text, for librdkafka's in-memory
// TLS settings: certificates (the key entry's chain, leaf first, or every
// trusted certificate of a trust store) and an unencrypted private key. Nothing
// is written to disk.
struct KeyStoreMaterial
{
    QByteArray certificatesPem;
    QByteArray privateKeyPem;

    // Reads a JKS or PKCS#12 store (told apart by the content). The
    // private-key password, when given, opens the key; otherwise the store
    // password does. Throws KafkaException (code __SSL) naming the file when
    // the store cannot be read or holds nothing usable.
    static KeyStoreMaterial loadTrustStore(const QString& path, const QString& storePassword);
    static KeyStoreMaterial loadKeyStore(
        const QString& path, const QString& storePassword, const QString& keyPassword = {});
};

} // namespace orvanta::kafka::rdkafka
