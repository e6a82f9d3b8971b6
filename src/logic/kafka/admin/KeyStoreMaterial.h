#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace orvanta::logic::kafka::admin {

// The contents of a key or trust store as PEM text, for librdkafka's in-memory
// TLS settings: certificates (the first one the entry's own, then its chain, or
// the trusted certificates of a trust store) and an unencrypted private key.
struct KeyStoreMaterial
{
    QByteArray certificatesPem;
    QByteArray privateKeyPem;

    // Reads a store of type "PKCS12" or "JKS". The private-key password, when
    // given, opens the key; otherwise the store password does. Throws
    // KafkaException (code __SSL) naming the file when the store cannot be read.
    static KeyStoreMaterial load(const QString& type, const QString& path, const QString& storePassword,
                                 const QString& keyPassword = {});

    // JKS files are read by the reader installed here (the foundation's JKS
    // reader); without one, a JKS store fails to load with a clear message.
    using JksReader = std::function<KeyStoreMaterial(const QString& path, const QString& storePassword,
                                                     const QString& keyPassword)>;
    static void setJksReader(JksReader reader);
};

} // namespace orvanta::logic::kafka::admin
