/*
 * Converts between the bytes of a JKS file and a list of key-store entries, and encrypts or
 * decrypts the private keys inside them. read() checks the trailing digest first and then walks
 * the content with Reader; write() builds the same layout with Writer and appends the digest last.
 * Private keys pass through both in protected form: protectKey() and recoverKey() are separate
 * steps with their own password. Failures surface as KeyStoreException, whose kind tells format,
 * password, entry and key errors apart.
 */
#include "common/security/JksCodec.h"

#include "common/security/KeyStoreException.h"
#include "common/security/OpenSslHandles.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QTimeZone>
#include <openssl/rand.h>

namespace orvanta::common::security {

namespace {

constexpr quint32 PrivateKeyTag = 1;
constexpr quint32 TrustedCertificateTag = 2;
// The size of a SHA-1 result, used for the file's trailing digest as well as for the salt and the
// check value of a protected key.
constexpr qsizetype DigestLength = 20;
// Part of the hashed data, so changing a single letter would make existing files fail the
// integrity check.
constexpr const char* Whitener = "Mighty Aphrodite";

[[noreturn]] void formatError(const QString& detail)
{
    throw KeyStoreException(KeyStoreException::Kind::Format, QStringLiteral("Invalid keystore format: ") + detail);
}

// Big-endian reader over the file bytes; every read is bounds-checked.
class Reader
{
public:
    // The bytes are held by reference and must outlive the reader. The end may lie before the end
    // of the array, which keeps the trailing digest out of reach.
    explicit Reader(const QByteArray& bytes, qsizetype end)
        : m_bytes(bytes)
        , m_end(end)
    { }

    quint32 u32()
    {
        need(4);
        const auto* p = reinterpret_cast<const unsigned char*>(m_bytes.constData() + m_pos);
        m_pos += 4;
        // The unsigned casts avoid sign extension and a shift into the sign bit: FE ED FE ED gives
        // 0xFEEDFEED.
        return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
    }

    quint16 u16()
    {
        need(2);
        const auto* p = reinterpret_cast<const unsigned char*>(m_bytes.constData() + m_pos);
        m_pos += 2;
        return quint16((p[0] << 8) | p[1]);
    }

    qint64 i64()
    {
        // Two statements fix the order, high half first; inside one expression the order of the
        // two reads would be unspecified.
        const quint64 high = u32();
        const quint64 low = u32();
        return static_cast<qint64>((high << 32) | low);
    }

    QByteArray bytes(qsizetype length)
    {
        need(length);
        QByteArray out = m_bytes.mid(m_pos, length);
        m_pos += length;
        return out;
    }

    // Java's modified UTF-8 (DataInput.readUTF).
    QString utf()
    {
        // The length counts encoded bytes, not characters.
        const quint16 length = u16();
        const QByteArray raw = bytes(length);
        QString out;
        out.reserve(length);
        for (qsizetype i = 0; i < raw.size();) {
            const auto c = static_cast<unsigned char>(raw[i]);
            if (c < 0x80) {
                out.append(QChar(c));
                i += 1;
            } else if ((c & 0xE0) == 0xC0 && i + 1 < raw.size()) {
                // Example: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
                out.append(QChar(char16_t(((c & 0x1F) << 6) | (raw[i + 1] & 0x3F))));
                i += 2;
            } else if ((c & 0xF0) == 0xE0 && i + 2 < raw.size()) {
                // Example: E2 82 AC gives 0x2000 | 0x80 | 0x2C = 0x20AC. A character beyond 0xFFFF
                // is stored as two surrogates of three bytes each, and both are appended here as
                // they come.
                out.append(QChar(char16_t(((c & 0x0F) << 12) | ((raw[i + 1] & 0x3F) << 6) | (raw[i + 2] & 0x3F))));
                i += 3;
            } else {
                // Reached by a sequence cut off at the end, a stray continuation byte or a lead
                // byte from 0xF0 up, which this encoding does not use.
                formatError(QStringLiteral("bad text in an alias"));
            }
        }
        return out;
    }

    qsizetype position() const { return m_pos; }

private:
    void need(qsizetype length) const
    {
        // A length read as quint32 can turn negative where qsizetype has 32 bits, hence the first
        // test.
        if (length < 0 || m_pos + length > m_end)
            formatError(QStringLiteral("the file ends early"));
    }

    const QByteArray& m_bytes;
    qsizetype m_end;
    qsizetype m_pos = 0;
};

// Big-endian counterpart of Reader that collects its output in memory. Unlike Reader::bytes(),
// which is given the length, bytes() here writes a 32-bit length itself.
class Writer
{
public:
    void u32(quint32 value)
    {
        const char b[4] = { char(value >> 24), char(value >> 16), char(value >> 8), char(value) };
        m_out.append(b, 4);
    }
    void u16(quint16 value)
    {
        const char b[2] = { char(value >> 8), char(value) };
        m_out.append(b, 2);
    }
    void i64(qint64 value)
    {
        u32(quint32(quint64(value) >> 32));
        u32(quint32(quint64(value) & 0xFFFFFFFFu));
    }
    void bytes(const QByteArray& value)
    {
        u32(quint32(value.size()));
        m_out.append(value);
    }
    void utf(const QString& text)
    {
        QByteArray raw;
        for (const QChar ch : text) {
            const char16_t c = ch.unicode();
            // Zero is left out of the one-byte range on purpose: it falls to the next branch and
            // becomes C0 80, so the encoded text holds no zero byte.
            if (c >= 0x0001 && c <= 0x007F) {
                raw.append(char(c));
            } else if (c <= 0x07FF) {
                raw.append(char(0xC0 | (c >> 6)));
                raw.append(char(0x80 | (c & 0x3F)));
            } else {
                raw.append(char(0xE0 | (c >> 12)));
                raw.append(char(0x80 | ((c >> 6) & 0x3F)));
                raw.append(char(0x80 | (c & 0x3F)));
            }
        }
        // The length field has 16 bits, so more than 65535 encoded bytes cannot be stored. An
        // alias of 30000 characters at three bytes each already fails.
        if (raw.size() > 0xFFFF)
            throw KeyStoreException(KeyStoreException::Kind::Entry, QStringLiteral("Alias is too long"));
        u16(quint16(raw.size()));
        m_out.append(raw);
    }
    QByteArray& data() { return m_out; }

private:
    QByteArray m_out;
};

// The order of password, constant and content is part of the format; read() and write() share this
// function so that their digests match.
QByteArray integrityDigest(const QByteArray& passwordBytes, const QByteArray& content)
{
    QCryptographicHash sha1(QCryptographicHash::Sha1);
    sha1.addData(passwordBytes);
    sha1.addData(QByteArrayView(Whitener));
    sha1.addData(content);
    return sha1.result();
}

QByteArray sha1(const QByteArray& a, const QByteArray& b)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(a);
    hash.addData(b);
    return hash.result();
}

} // namespace

// Looks at the first four bytes only; a match says nothing about whether the rest can be read. The
// size test comes first, so short input gives false.
bool JksCodec::looksLikeJks(const QByteArray& bytes)
{
    return bytes.size() >= 4 && static_cast<unsigned char>(bytes[0]) == 0xFE
        && static_cast<unsigned char>(bytes[1]) == 0xED && static_cast<unsigned char>(bytes[2]) == 0xFE
        && static_cast<unsigned char>(bytes[3]) == 0xED;
}

QByteArray JksCodec::passwordBytes(const QString& password)
{
    // Two bytes per UTF-16 unit, high byte first and without a terminator: "A" becomes 00 41.
    QByteArray out;
    out.reserve(password.size() * 2);
    for (const QChar ch : password) {
        out.append(char(ch.unicode() >> 8));
        out.append(char(ch.unicode() & 0xFF));
    }
    return out;
}

QList<KeyStore::Entry> JksCodec::read(const QByteArray& bytes, const std::optional<QString>& password)
{
    // The smallest file has 32 bytes: magic, version and count at 4 bytes each, then the 20-byte
    // digest. With a count of 0 it yields an empty list.
    if (bytes.size() < 12 + DigestLength)
        formatError(QStringLiteral("the file is too short"));
    const qsizetype contentEnd = bytes.size() - DigestLength;
    // Without a password the digest is not compared at all. With one, a wrong password and altered
    // content look the same, so the error names both.
    if (password) {
        const QByteArray expected = integrityDigest(passwordBytes(*password), bytes.left(contentEnd));
        if (expected != bytes.mid(contentEnd))
            throw KeyStoreException(KeyStoreException::Kind::Password,
                QStringLiteral("Keystore was tampered with, or password was incorrect"));
    }
    Reader in(bytes, contentEnd);
    if (in.u32() != Magic)
        formatError(QStringLiteral("not a JKS file"));
    const quint32 version = in.u32();
    if (version != 1 && version != 2)
        formatError(QStringLiteral("unsupported version %1").arg(version));
    const quint32 count = in.u32();
    QList<KeyStore::Entry> entries;
    auto readCertificate = [&]() {
        // Version 1 stores a certificate without a type name; reading one there would take the
        // length field for text.
        if (version == 2) {
            const QString type = in.utf();
            if (type != QLatin1String("X.509") && type != QLatin1String("X509"))
                formatError(QStringLiteral("unsupported certificate type %1").arg(type));
        }
        const quint32 length = in.u32();
        return in.bytes(qsizetype(length));
    };
    // The count comes from the file, so no memory is reserved for it. Each round consumes bytes,
    // and a count that is too large ends in the reader's "ends early" error.
    for (quint32 i = 0; i < count; ++i) {
        KeyStore::Entry entry;
        const quint32 tag = in.u32();
        // Aliases are lowered on reading, so "MyKey" in the file becomes "mykey" in the entry.
        entry.alias = in.utf().toLower();
        entry.creationDate = QDateTime::fromMSecsSinceEpoch(in.i64(), Qt::UTC);
        if (tag == PrivateKeyTag) {
            entry.isKey = true;
            // The key stays encrypted here; reading the store needs no key password.
            entry.protectedKey = in.bytes(qsizetype(in.u32()));
            const quint32 chainLength = in.u32();
            for (quint32 c = 0; c < chainLength; ++c)
                entry.chain.append(readCertificate());
        } else if (tag == TrustedCertificateTag) {
            entry.certificate = readCertificate();
        } else {
            formatError(QStringLiteral("unknown entry kind %1 (secret keys are not supported)").arg(tag));
        }
        entries.append(entry);
    }
    // The entries must fill the content exactly; bytes left between the last entry and the digest
    // are refused.
    if (in.position() != contentEnd)
        formatError(QStringLiteral("unexpected data after the entries"));
    return entries;
}

QByteArray JksCodec::write(const QList<KeyStore::Entry>& entries, const QString& password)
{
    Writer out;
    out.u32(Magic);
    // Version 2 requires the type name that is written before each certificate below.
    out.u32(2);
    out.u32(quint32(entries.size()));
    for (const KeyStore::Entry& entry : entries) {
        // An entry without a valid date gets the current time, since the format has no way to
        // leave the field out.
        const qint64 created = entry.creationDate.isValid() ? entry.creationDate.toMSecsSinceEpoch()
                                                            : QDateTime::currentMSecsSinceEpoch();
        if (entry.isKey) {
            out.u32(PrivateKeyTag);
            out.utf(entry.alias);
            out.i64(created);
            out.bytes(entry.protectedKey);
            out.u32(quint32(entry.chain.size()));
            for (const QByteArray& certificate : entry.chain) {
                out.utf(QStringLiteral("X.509"));
                out.bytes(certificate);
            }
        } else {
            out.u32(TrustedCertificateTag);
            out.utf(entry.alias);
            out.i64(created);
            out.utf(QStringLiteral("X.509"));
            out.bytes(entry.certificate);
        }
    }
    QByteArray& data = out.data();
    // The digest is computed over the finished content before append() changes it, and it is added
    // without a length, as read() expects.
    data.append(integrityDigest(passwordBytes(password), data));
    return data;
}

QByteArray JksCodec::protectKey(const QByteArray& pkcs8Der, const QString& password)
{
    const QByteArray pw = passwordBytes(password);
    QByteArray salt(DigestLength, Qt::Uninitialized);
    // A fresh salt makes the same key and password give different output each time; without random
    // bytes no key is written.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), int(salt.size())) != 1)
        throw KeyStoreException(KeyStoreException::Kind::Entry, QStringLiteral("No random source for the key"));
    QByteArray encrypted(pkcs8Der.size(), Qt::Uninitialized);
    QByteArray digest = salt;
    for (qsizetype offset = 0; offset < pkcs8Der.size(); offset += DigestLength) {
        // Each 20-byte block of the key stream is the SHA-1 of the password and the previous
        // digest, starting from the salt. For a 45-byte key three blocks are made, and the last
        // one is used for 5 bytes only.
        digest = sha1(pw, digest);
        for (qsizetype i = 0; i < DigestLength && offset + i < pkcs8Der.size(); ++i)
            encrypted[offset + i] = char(pkcs8Der[offset + i] ^ digest[i]);
    }
    // Layout: salt, encrypted key, then a check digest over the password and the plain key. A
    // 45-byte key gives 20 + 45 + 20 = 85 bytes.
    const QByteArray data = salt + encrypted + sha1(pw, pkcs8Der);

    ossl::SigPtr sig(X509_SIG_new());
    X509_ALGOR* algorithm = nullptr;
    ASN1_OCTET_STRING* octets = nullptr;
    // Both pointers refer to parts owned by sig and must not be freed separately.
    X509_SIG_getm(sig.get(), &algorithm, &octets);
    // The algorithm takes ownership of the new object identifier, while the octet string below
    // copies its data.
    X509_ALGOR_set0(algorithm, OBJ_txt2obj(KeyProtectorOid, 1), V_ASN1_NULL, nullptr);
    ASN1_OCTET_STRING_set(octets, reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()));
    return ossl::toDer<X509_SIG, i2d_X509_SIG>(sig.get());
}

// Takes the bare salt, ciphertext and check digest, not the DER wrapper that protectKey() puts
// around them, so a caller has to unwrap the octets first.
QByteArray JksCodec::recoverKey(const QByteArray& encryptedData, const QString& password)
{
    if (encryptedData.size() < 2 * DigestLength)
        throw KeyStoreException(KeyStoreException::Kind::UnrecoverableKey, QStringLiteral("Damaged protected key"));
    const QByteArray pw = passwordBytes(password);
    const QByteArray salt = encryptedData.left(DigestLength);
    // What remains between the two 20-byte ends: 85 bytes of input leave 45. Exactly 40 bytes pass
    // the size test and leave an empty key, which still has to match its check digest.
    const QByteArray encrypted = encryptedData.mid(DigestLength, encryptedData.size() - 2 * DigestLength);
    const QByteArray check = encryptedData.right(DigestLength);
    QByteArray plain(encrypted.size(), Qt::Uninitialized);
    QByteArray digest = salt;
    for (qsizetype offset = 0; offset < encrypted.size(); offset += DigestLength) {
        // The same key stream as in protectKey(); applying XOR a second time restores the plain
        // bytes.
        digest = sha1(pw, digest);
        for (qsizetype i = 0; i < DigestLength && offset + i < encrypted.size(); ++i)
            plain[offset + i] = char(encrypted[offset + i] ^ digest[i]);
    }
    // A wrong password still decrypts to some bytes, so only this comparison reveals it. Damaged
    // data ends in the same error.
    if (sha1(pw, plain) != check)
        throw KeyStoreException(
            KeyStoreException::Kind::UnrecoverableKey, QStringLiteral("Cannot recover key: the key password is wrong"));
    return plain;
}

} // namespace orvanta::common::security
