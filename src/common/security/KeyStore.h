#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

namespace orvanta::common::security {

// The two file formats of key stores.
enum class KeyStoreFormat { Jks, Pkcs12 };

// An in-memory key store holding trusted-certificate entries and private-key
// entries, read from and written to JKS (our own codec) or PKCS#12 (OpenSSL).
// Reading detects the format from the content, so a PKCS#12 file named with
// the type "JKS" loads, and the other way round. Aliases are case-insensitive
// and kept in lower case, as the JDK's stores keep them. Certificates are DER;
// private keys are PKCS#8 DER. Throws KeyStoreException.
class KeyStore
{
public:
    struct Entry
    {
        QString alias;
        QDateTime creationDate;
        bool isKey = false;
        QByteArray certificate; // trusted-certificate entry: the certificate
        QByteArray protectedKey; // key entry: EncryptedPrivateKeyInfo (JKS protector, PBES2 or PKCS#12 PBE)
        QByteArray plainKey; // key entry read from an unencrypted PKCS#12 key bag
        QList<QByteArray> chain; // key entry: certificate chain, leaf first
    };

    explicit KeyStore(KeyStoreFormat format = KeyStoreFormat::Pkcs12);

    // Reads a store file. Without a password the integrity check is skipped
    // (the JDK's rule) and encrypted PKCS#12 contents are left out.
    static KeyStore load(const QString& path, const std::optional<QString>& password);
    static KeyStore fromBytes(const QByteArray& bytes, const std::optional<QString>& password);
    // Tells the format by the content; nullopt when it is neither.
    static std::optional<KeyStoreFormat> detectFormat(const QByteArray& bytes);

    // The store in its format(), protected by the password.
    QByteArray toBytes(const QString& password) const;
    // Writes toBytes() to the file atomically: the old content stays when
    // anything fails. A new file is made readable by its owner only.
    void save(const QString& path, const QString& password) const;

    KeyStoreFormat format() const { return m_format; }
    // Secret-key entries of the file that was read; they are not kept.
    int skippedSecretKeyEntries() const { return m_skippedSecretKeys; }
    void setFormat(KeyStoreFormat format) { m_format = format; }

    QStringList aliases() const;
    int size() const { return static_cast<int>(m_entries.size()); }
    bool containsAlias(const QString& alias) const;
    bool isCertificateEntry(const QString& alias) const;
    bool isKeyEntry(const QString& alias) const;
    const QList<Entry>& entries() const { return m_entries; }
    std::optional<Entry> entry(const QString& alias) const;

    // The certificate of a trusted entry, or the leaf of a key entry's chain.
    std::optional<QByteArray> certificate(const QString& alias) const;
    QList<QByteArray> certificateChain(const QString& alias) const;
    // The private key of a key entry, opened with the password (PKCS#8 DER).
    QByteArray privateKey(const QString& alias, const QString& keyPassword) const;
    std::optional<QString> firstKeyAlias() const;

    // Adds or replaces entries; a replaced entry keeps its place.
    void setCertificateEntry(const QString& alias, const QByteArray& certificateDer);
    // Protects the key with the password in the form of the store's format.
    void setKeyEntry(const QString& alias, const QByteArray& pkcs8Der, const QString& keyPassword,
        const QList<QByteArray>& chainDer);
    void deleteEntry(const QString& alias);

    // PEM forms, as librdkafka and libcurl take them.
    // Every trusted certificate and the leaf of every key entry.
    QByteArray trustedCertificatesPem() const;
    QByteArray certificateChainPem(const QString& alias) const;
    // The private key as "PRIVATE KEY" PEM, or as "ENCRYPTED PRIVATE KEY"
    // (PBES2, AES-256) when encryptWith is given.
    QByteArray privateKeyPem(const QString& alias, const QString& keyPassword,
        const std::optional<QString>& encryptWith = std::nullopt) const;

    // Small conversions shared by the TLS code.
    static QByteArray certificateToPem(const QByteArray& der);
    static QByteArray privateKeyToPem(const QByteArray& pkcs8Der, const std::optional<QString>& encryptWith);
    static QByteArray protectKey(const QByteArray& pkcs8Der, const QString& password, KeyStoreFormat format);
    static QByteArray recoverKey(const QByteArray& protectedKey, const QString& password);

private:
    qsizetype indexOf(const QString& alias) const;
    void put(Entry entry);

    KeyStoreFormat m_format;
    QList<Entry> m_entries;
    int m_skippedSecretKeys = 0;
};

} // namespace orvanta::common::security
