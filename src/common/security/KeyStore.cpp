/*
 * Loads, edits and writes a list of key-store entries, leaving the two file encodings to JksCodec
 * and Pkcs12Codec. Bytes pass through detectFormat() to the matching codec, whose result fills
 * m_entries; toBytes() later hands that list to the codec chosen by m_format. Lookups by alias
 * share indexOf(), and additions share put(), so an alias that is set again replaces its entry. A
 * key added here is held in protected form and opened on demand by recoverKey(), which goes by the
 * algorithm named inside the key, not by the store's format.
 */
#include "common/security/KeyStore.h"

#include "common/security/JksCodec.h"
#include "common/security/KeyStoreException.h"
#include "common/security/OpenSslHandles.h"
#include "common/security/Pkcs12Codec.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <openssl/pem.h>

namespace orvanta::common::security {

namespace {

// Returns the dotted number of the algorithm that protects the key, such as
// "1.2.840.113549.1.5.13" for PBES2. Bytes that do not parse, an empty array among them, give an
// empty string, which callers use as the sign of a missing or damaged structure.
QString oidOf(const QByteArray& encryptedPrivateKeyInfo)
{
    // The d2i functions move the pointer they are given past what they read, so a local pointer is
    // passed.
    const auto* data = reinterpret_cast<const unsigned char*>(encryptedPrivateKeyInfo.constData());
    ossl::SigPtr sig(d2i_X509_SIG(nullptr, &data, long(encryptedPrivateKeyInfo.size())));
    if (!sig) {
        // The failed parse leaves errors in OpenSSL's per-thread queue; they are dropped so that a
        // later takeErrors() does not report them.
        ERR_clear_error();
        return {};
    }
    // The algorithm and object pointers are borrowed from sig and are valid only while it lives.
    const X509_ALGOR* algorithm = nullptr;
    X509_SIG_get0(sig.get(), &algorithm, nullptr);
    const ASN1_OBJECT* object = nullptr;
    X509_ALGOR_get0(&object, nullptr, nullptr, algorithm);
    char text[80] = {};
    OBJ_obj2txt(text, sizeof text, object, 1);
    return QString::fromLatin1(text);
}

// Takes the encrypted octets out of the structure without its algorithm header. The input must
// already be known to parse: recoverKey() calls this only after oidOf() has read an algorithm from
// the same bytes.
QByteArray octetsOf(const QByteArray& encryptedPrivateKeyInfo)
{
    const auto* data = reinterpret_cast<const unsigned char*>(encryptedPrivateKeyInfo.constData());
    ossl::SigPtr sig(d2i_X509_SIG(nullptr, &data, long(encryptedPrivateKeyInfo.size())));
    const ASN1_OCTET_STRING* octets = nullptr;
    X509_SIG_get0(sig.get(), nullptr, &octets);
    return QByteArray(reinterpret_cast<const char*>(ASN1_STRING_get0_data(octets)), ASN1_STRING_length(octets));
}

// Being noreturn, it lets privateKey() go on to use its index after the check without a further
// branch.
[[noreturn]] void noSuchEntry(const QString& alias, const char* kind)
{
    throw KeyStoreException(
        KeyStoreException::Kind::Entry, QStringLiteral("No %1 entry with alias %2").arg(QLatin1String(kind), alias));
}

} // namespace

KeyStore::KeyStore(KeyStoreFormat format)
    : m_format(format)
{ }

// The JKS test comes first; after it a single leading byte decides. Any DER SEQUENCE, even a lone
// certificate, is therefore reported as Pkcs12, and it is left to the codec to find out whether it
// really is a store.
std::optional<KeyStoreFormat> KeyStore::detectFormat(const QByteArray& bytes)
{
    if (JksCodec::looksLikeJks(bytes))
        return KeyStoreFormat::Jks;
    // a DER SEQUENCE: PKCS#12 is the only other binary format read here
    if (!bytes.isEmpty() && static_cast<unsigned char>(bytes[0]) == 0x30)
        return KeyStoreFormat::Pkcs12;
    return std::nullopt;
}

KeyStore KeyStore::load(const QString& path, const std::optional<QString>& password)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw KeyStoreException(KeyStoreException::Kind::Io,
            QStringLiteral("%1 (%2)").arg(QFileInfo(path).absoluteFilePath(), file.errorString()));
    return fromBytes(file.readAll(), password);
}

KeyStore KeyStore::fromBytes(const QByteArray& bytes, const std::optional<QString>& password)
{
    const std::optional<KeyStoreFormat> format = detectFormat(bytes);
    if (!format)
        throw KeyStoreException(KeyStoreException::Kind::Format, QStringLiteral("Invalid keystore format"));
    KeyStore store(*format);
    // Entries are stored as the codec returns them, without passing put(), so indexOf() relies on
    // the codecs to deliver lower-case aliases. Only the PKCS#12 reader reports skipped secret
    // keys; for JKS the count stays 0.
    store.m_entries = *format == KeyStoreFormat::Jks ? JksCodec::read(bytes, password)
                                                     : Pkcs12Codec::read(bytes, password, &store.m_skippedSecretKeys);
    return store;
}

QByteArray KeyStore::toBytes(const QString& password) const
{
    if (m_format == KeyStoreFormat::Jks) {
        for (const Entry& entry : m_entries) {
            // Keys are not encrypted again on writing, so JKS can take only those already under
            // its own protector. After a PKCS#12 store is switched with setFormat(Jks), a PBES2
            // key stops the write here, and so does a key held only in plainKey, because its empty
            // protectedKey yields an empty OID.
            if (entry.isKey && oidOf(entry.protectedKey) != QLatin1String(JksCodec::KeyProtectorOid))
                throw KeyStoreException(KeyStoreException::Kind::Entry,
                    QStringLiteral("The key of entry %1 is protected in a form that JKS cannot hold; "
                                   "set it again with its password")
                        .arg(entry.alias));
        }
        return JksCodec::write(m_entries, password);
    }
    return Pkcs12Codec::write(m_entries, password);
}

void KeyStore::save(const QString& path, const QString& password) const
{
    // Encoding comes before the file is touched, so an entry that cannot be written fails without
    // any file work.
    const QByteArray bytes = toBytes(password);
    const bool existed = QFileInfo::exists(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw KeyStoreException(KeyStoreException::Kind::Io,
            QStringLiteral("%1 (%2)").arg(QFileInfo(path).absoluteFilePath(), file.errorString()));
    // Permissions are narrowed before the first byte is written, so the key material does not pass
    // through a more widely readable file. For an existing target this step is left out.
    if (!existed)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // QSaveFile writes to a temporary file and replaces the target only in commit(). A short write
    // throws before that, and the destructor then discards the temporary file.
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw KeyStoreException(KeyStoreException::Kind::Io,
            QStringLiteral("%1 (%2)").arg(QFileInfo(path).absoluteFilePath(), file.errorString()));
}

// Lower-cases only the alias asked for, so "Kafka" finds a stored "kafka". The result is -1 when
// nothing matches; an index is good only until the list changes.
qsizetype KeyStore::indexOf(const QString& alias) const
{
    const QString key = alias.toLower();
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].alias == key)
            return i;
    }
    return -1;
}

QStringList KeyStore::aliases() const
{
    QStringList out;
    for (const Entry& entry : m_entries)
        out.append(entry.alias);
    return out;
}

bool KeyStore::containsAlias(const QString& alias) const
{
    return indexOf(alias) >= 0;
}

// False for an unknown alias as well as for a key entry, so a negative answer does not imply
// isKeyEntry().
bool KeyStore::isCertificateEntry(const QString& alias) const
{
    const qsizetype i = indexOf(alias);
    return i >= 0 && !m_entries[i].isKey;
}

bool KeyStore::isKeyEntry(const QString& alias) const
{
    const qsizetype i = indexOf(alias);
    return i >= 0 && m_entries[i].isKey;
}

std::optional<KeyStore::Entry> KeyStore::entry(const QString& alias) const
{
    const qsizetype i = indexOf(alias);
    if (i < 0)
        return std::nullopt;
    return m_entries[i];
}

// An empty result has two causes: the alias is unknown, or it names a key entry whose chain is
// empty.
std::optional<QByteArray> KeyStore::certificate(const QString& alias) const
{
    const qsizetype i = indexOf(alias);
    if (i < 0)
        return std::nullopt;
    const Entry& entry = m_entries[i];
    if (!entry.isKey)
        return entry.certificate;
    if (entry.chain.isEmpty())
        return std::nullopt;
    return entry.chain.first();
}

QList<QByteArray> KeyStore::certificateChain(const QString& alias) const
{
    const qsizetype i = indexOf(alias);
    if (i < 0 || !m_entries[i].isKey)
        return {};
    return m_entries[i].chain;
}

QByteArray KeyStore::privateKey(const QString& alias, const QString& keyPassword) const
{
    const qsizetype i = indexOf(alias);
    if (i < 0 || !m_entries[i].isKey)
        noSuchEntry(alias, "key");
    const Entry& entry = m_entries[i];
    // A key from an unencrypted bag has no protected form; it is returned as it is and keyPassword
    // plays no part.
    if (entry.protectedKey.isEmpty())
        return entry.plainKey;
    return recoverKey(entry.protectedKey, keyPassword);
}

std::optional<QString> KeyStore::firstKeyAlias() const
{
    for (const Entry& entry : m_entries) {
        if (entry.isKey)
            return entry.alias;
    }
    return std::nullopt;
}

// Replaces the whole entry, so nothing of the old one survives, not even its creation date. With
// "ca" at index 2, putting "CA" overwrites slot 2 and the size is unchanged; a new alias goes to
// the end.
void KeyStore::put(Entry entry)
{
    entry.alias = entry.alias.toLower();
    if (!entry.creationDate.isValid())
        entry.creationDate = QDateTime::currentDateTimeUtc();
    const qsizetype i = indexOf(entry.alias);
    if (i >= 0)
        m_entries[i] = entry;
    else
        m_entries.append(entry);
}

void KeyStore::setCertificateEntry(const QString& alias, const QByteArray& certificateDer)
{
    if (!ossl::certificateFromDer(certificateDer)) {
        ERR_clear_error();
        throw KeyStoreException(KeyStoreException::Kind::Entry, QStringLiteral("Not an X.509 certificate"));
    }
    // A certificate may replace a certificate but not a key entry, whose private key would be
    // lost. setKeyEntry() has no such limit and replaces either kind.
    if (isKeyEntry(alias))
        throw KeyStoreException(KeyStoreException::Kind::Entry,
            QStringLiteral("Cannot overwrite own certificate")); // the JDK's text for this case
    Entry entry;
    entry.alias = alias;
    entry.certificate = certificateDer;
    put(entry);
}

void KeyStore::setKeyEntry(
    const QString& alias, const QByteArray& pkcs8Der, const QString& keyPassword, const QList<QByteArray>& chainDer)
{
    // The chain is checked in full and the key protected before put(), so a failure leaves the
    // store as it was. An empty chain is accepted.
    for (const QByteArray& certificate : chainDer) {
        if (!ossl::certificateFromDer(certificate)) {
            ERR_clear_error();
            throw KeyStoreException(KeyStoreException::Kind::Entry, QStringLiteral("Not an X.509 certificate"));
        }
    }
    Entry entry;
    entry.alias = alias;
    entry.isKey = true;
    // The protector follows the format at this moment; a later setFormat() does not convert the
    // key.
    entry.protectedKey = protectKey(pkcs8Der, keyPassword, m_format);
    entry.chain = chainDer;
    put(entry);
}

void KeyStore::deleteEntry(const QString& alias)
{
    const qsizetype i = indexOf(alias);
    if (i >= 0)
        m_entries.removeAt(i);
}

QByteArray KeyStore::protectKey(const QByteArray& pkcs8Der, const QString& password, KeyStoreFormat format)
{
    const auto* data = reinterpret_cast<const unsigned char*>(pkcs8Der.constData());
    // Parsed only as a check: the codecs below encrypt the caller's original bytes.
    ossl::P8InfoPtr info(d2i_PKCS8_PRIV_KEY_INFO(nullptr, &data, long(pkcs8Der.size())));
    if (!info) {
        ERR_clear_error();
        throw KeyStoreException(KeyStoreException::Kind::Entry, QStringLiteral("Not a PKCS#8 private key"));
    }
    return format == KeyStoreFormat::Jks ? JksCodec::protectKey(pkcs8Der, password)
                                         : Pkcs12Codec::protectKey(pkcs8Der, password);
}

QByteArray KeyStore::recoverKey(const QByteArray& protectedKey, const QString& password)
{
    const QString oid = oidOf(protectedKey);
    if (oid.isEmpty())
        throw KeyStoreException(KeyStoreException::Kind::UnrecoverableKey, QStringLiteral("Damaged protected key"));
    // The JKS protector works on the bare octets, whereas the PKCS#12 side needs the whole
    // structure, since the algorithm parameters are stored in it.
    if (oid == QLatin1String(JksCodec::KeyProtectorOid))
        return JksCodec::recoverKey(octetsOf(protectedKey), password);
    return Pkcs12Codec::recoverKey(protectedKey, password);
}

QByteArray KeyStore::certificateToPem(const QByteArray& der)
{
    ossl::X509Ptr certificate = ossl::certificateFromDer(der);
    if (!certificate) {
        ERR_clear_error();
        throw KeyStoreException(KeyStoreException::Kind::Entry, QStringLiteral("Not an X.509 certificate"));
    }
    ossl::BioPtr bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(bio.get(), certificate.get());
    return ossl::bioContents(bio.get());
}

QByteArray KeyStore::privateKeyToPem(const QByteArray& pkcs8Der, const std::optional<QString>& encryptWith)
{
    const auto* data = reinterpret_cast<const unsigned char*>(pkcs8Der.constData());
    ossl::P8InfoPtr info(d2i_PKCS8_PRIV_KEY_INFO(nullptr, &data, long(pkcs8Der.size())));
    if (!info) {
        ERR_clear_error();
        throw KeyStoreException(KeyStoreException::Kind::Entry, QStringLiteral("Not a PKCS#8 private key"));
    }
    ossl::BioPtr bio(BIO_new(BIO_s_mem()));
    // The presence of the value decides, not its content. The codec returns DER, which is parsed
    // again because the PEM writer takes an X509_SIG.
    if (encryptWith) {
        const QByteArray encrypted = Pkcs12Codec::protectKey(pkcs8Der, *encryptWith);
        const auto* sigData = reinterpret_cast<const unsigned char*>(encrypted.constData());
        ossl::SigPtr sig(d2i_X509_SIG(nullptr, &sigData, long(encrypted.size())));
        PEM_write_bio_PKCS8(bio.get(), sig.get());
    } else {
        PEM_write_bio_PKCS8_PRIV_KEY_INFO(bio.get(), info.get());
    }
    return ossl::bioContents(bio.get());
}

// Chain certificates after the leaf are left out, and a key entry without a chain adds nothing. A
// certificate held under two aliases appears twice.
QByteArray KeyStore::trustedCertificatesPem() const
{
    QByteArray out;
    for (const Entry& entry : m_entries) {
        if (!entry.isKey)
            out += certificateToPem(entry.certificate);
        else if (!entry.chain.isEmpty())
            out += certificateToPem(entry.chain.first());
    }
    return out;
}

// An unknown alias or a certificate entry gives empty output here, while privateKeyPem() throws
// for both.
QByteArray KeyStore::certificateChainPem(const QString& alias) const
{
    QByteArray out;
    for (const QByteArray& certificate : certificateChain(alias))
        out += certificateToPem(certificate);
    return out;
}

// The two passwords are independent: keyPassword opens the stored key, encryptWith protects the
// PEM output.
QByteArray KeyStore::privateKeyPem(
    const QString& alias, const QString& keyPassword, const std::optional<QString>& encryptWith) const
{
    return privateKeyToPem(privateKey(alias, keyPassword), encryptWith);
}

} // namespace orvanta::common::security
