/*
 * Turns PKCS#12 bytes into key store entries and back, and encrypts or decrypts single PKCS#8
 * keys. Reading runs in a fixed order: legacy algorithms are loaded, the container is parsed, its
 * integrity is checked, and the safes are flattened into one list of bags. Keys then claim their
 * certificates by local key id and issuer, and the certificates left over become entries of their
 * own. Writing lays out the same attributes that reading matches on, so the two sides must change
 * together. Failures surface as KeyStoreException, whose kind separates a wrong password from
 * damaged data.
 */
#include "common/security/Pkcs12Codec.h"

#include "common/security/KeyStoreException.h"
#include "common/security/OpenSslHandles.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QSet>
#include <algorithm>
#include <mutex>
#include <openssl/err.h>
#include <openssl/provider.h>
#include <optional>

namespace orvanta::common::security {

namespace {

// Used for the certificate encryption and the MAC in write and for the key encryption in
// protectKey. Reading does not depend on it, because each protected structure stores its own
// count, so a new value leaves existing stores readable.
constexpr int Iterations = 10000;

// One key or certificate lifted out of its safe, with the attributes that read needs for pairing.
// A bag's index in the list is its identity: usedCertificates and the final ordering both work
// with these positions, so the list must not be reordered while entries are being built.
struct Bag
{
    // Has no default; collectBags sets it in each branch that appends the bag.
    enum class Kind { Key, Certificate } kind;
    QString friendlyName;
    // Links a key to its own certificate. Empty means that the attribute is absent or not an octet
    // string, and leafOf does not match on an empty id.
    QByteArray localKeyId;
    // Set for certificate bags only; it keeps an explicitly trusted certificate from being drawn
    // into a key's chain.
    bool jdkTrusted = false;
    QByteArray der; // certificate DER, or EncryptedPrivateKeyInfo DER
    QByteArray plainKey; // an unencrypted key bag
};

// Stores written by older JDKs and OpenSSL 1.x encrypt their certificates
// with RC2-40, which OpenSSL 3 keeps in its legacy provider. Loading it adds
// those algorithms for reading; the default provider stays as it was.
void loadLegacyAlgorithms()
{
    // Loaded once for the life of the process; the pointer is kept so the
    // provider stays reachable rather than looking leaked.
    static std::once_flag once;
    static OSSL_PROVIDER* legacy = nullptr;
    std::call_once(once, [] {
        // The final 1 keeps OpenSSL's fallback providers enabled; without it, loading a provider
        // explicitly would stop the default one from being loaded automatically. A failed load is
        // tolerated here, and a store that needs these algorithms is reported later by unpackBags.
        legacy = OSSL_PROVIDER_try_load(nullptr, "legacy", 1);
        if (!legacy)
            ERR_clear_error();
    });
}

// The text of the first error queued when it says that an algorithm is not
// available (not a failed decryption); clears the queue.
std::optional<QString> unsupportedAlgorithmError()
{
    std::optional<QString> found;
    // Runs on after a match, because the loop is also what empties the queue; stopping early would
    // leave old errors to be mixed into a later message.
    while (const unsigned long error = ERR_get_error()) {
        char text[256] = {};
        ERR_error_string_n(error, text, sizeof text);
        const QString message = QString::fromLatin1(text);
        if (!found
            && (ERR_GET_REASON(error) == ERR_R_UNSUPPORTED
                || message.contains(QLatin1String("unsupported"), Qt::CaseInsensitive)))
            found = message;
    }
    return found;
}

// The library returns an allocated UTF-8 copy that must be released with OPENSSL_free, so the text
// is converted first. An unnamed bag gives an empty string, which read takes as the sign to look
// for another name.
QString friendlyNameOf(const PKCS12_SAFEBAG* bag)
{
    char* name = PKCS12_get_friendlyname(const_cast<PKCS12_SAFEBAG*>(bag));
    if (!name)
        return {};
    const QString text = QString::fromUtf8(name);
    OPENSSL_free(name);
    return text;
}

QByteArray localKeyIdOf(const PKCS12_SAFEBAG* bag)
{
    const ASN1_TYPE* id = PKCS12_SAFEBAG_get0_attr(bag, NID_localKeyID);
    // The value is a union, so the type has to be checked before octet_string is read.
    if (!id || id->type != V_ASN1_OCTET_STRING)
        return {};
    const ASN1_OCTET_STRING* octets = id->value.octet_string;
    return QByteArray(reinterpret_cast<const char*>(ASN1_STRING_get0_data(octets)), ASN1_STRING_length(octets));
}

bool hasJdkTrust(const PKCS12_SAFEBAG* bag)
{
    const STACK_OF(X509_ATTRIBUTE)* attributes = PKCS12_SAFEBAG_get0_attrs(bag);
    // The 1 accepts only the dotted numeric form, so the lookup does not depend on registered
    // object names.
    ossl::ObjectPtr trusted(OBJ_txt2obj(Pkcs12Codec::JdkTrustedUsageOid, 1));
    // A bag without attributes may yield a null stack; its count is then -1 and the loop does not
    // run.
    for (int i = 0; i < sk_X509_ATTRIBUTE_num(attributes); ++i) {
        X509_ATTRIBUTE* attribute = sk_X509_ATTRIBUTE_value(attributes, i);
        if (OBJ_cmp(X509_ATTRIBUTE_get0_object(attribute), trusted.get()) == 0)
            return true;
    }
    return false;
}

// Appends the usable bags in stored order and descends into nested safe contents. The out list and
// the secretKeys count are shared by the whole recursion, so the totals cover all levels.
void collectBags(const STACK_OF(PKCS12_SAFEBAG) * bags, QList<Bag>& out, int depth, int& secretKeys)
{
    // Bounds the recursion. The outermost call has depth 0, so five levels (0 to 4) are accepted
    // and a sixth is refused.
    if (depth > 4)
        throw KeyStoreException(
            KeyStoreException::Kind::Format, QStringLiteral("Invalid keystore format: nesting too deep"));
    for (int i = 0; i < sk_PKCS12_SAFEBAG_num(bags); ++i) {
        const PKCS12_SAFEBAG* bag = sk_PKCS12_SAFEBAG_value(bags, i);
        Bag item;
        item.friendlyName = friendlyNameOf(bag);
        item.localKeyId = localKeyIdOf(bag);
        switch (PKCS12_SAFEBAG_get_nid(bag)) {
        case NID_pkcs8ShroudedKeyBag:
            item.kind = Bag::Kind::Key;
            // The key stays encrypted here. Its password may differ from the store password, so
            // decryption is left to recoverKey.
            item.der = ossl::toDer<X509_SIG, i2d_X509_SIG>(PKCS12_SAFEBAG_get0_pkcs8(bag));
            out.append(item);
            break;
        case NID_keyBag:
            item.kind = Bag::Kind::Key;
            item.plainKey = ossl::toDer<PKCS8_PRIV_KEY_INFO, i2d_PKCS8_PRIV_KEY_INFO>(PKCS12_SAFEBAG_get0_p8inf(bag));
            out.append(item);
            break;
        case NID_certBag:
            // Certificate bags of another type are passed over without an error; only an X.509 bag
            // that fails to parse rejects the store.
            if (PKCS12_SAFEBAG_get_bag_nid(bag) == NID_x509Certificate) {
                ossl::X509Ptr certificate(PKCS12_SAFEBAG_get1_cert(bag));
                if (!certificate)
                    throw KeyStoreException(KeyStoreException::Kind::Format,
                        QStringLiteral("Invalid keystore format: damaged certificate"));
                item.kind = Bag::Kind::Certificate;
                item.der = ossl::certificateToDer(certificate.get());
                item.jdkTrusted = hasJdkTrust(bag);
                out.append(item);
            }
            break;
        case NID_safeContentsBag:
            collectBags(PKCS12_SAFEBAG_get0_safes(bag), out, depth + 1, secretKeys);
            break;
        case NID_secretBag:
            ++secretKeys;
            break;
        default:
            // CRL bags hold nothing this store models
            break;
        }
    }
}

// X509_check_issued compares names and key identifiers and does not verify the signature, so this
// serves to order a chain, not to prove it. DER that cannot be parsed counts as not issued.
bool issued(const QByteArray& issuerDer, const QByteArray& subjectDer)
{
    ossl::X509Ptr issuer = ossl::certificateFromDer(issuerDer);
    ossl::X509Ptr subject = ossl::certificateFromDer(subjectDer);
    return issuer && subject && X509_check_issued(issuer.get(), subject.get()) == X509_V_OK;
}

bool selfIssued(const QByteArray& der)
{
    return issued(der, der);
}

// Being noreturn, it lets callers use a pointer straight after the null check that leads here.
[[noreturn]] void writeError(const QString& what)
{
    throw KeyStoreException(KeyStoreException::Kind::Entry,
        QStringLiteral("Cannot write the PKCS#12 store: %1 %2").arg(what, ossl::takeErrors()));
}

// The bag holds its own encoding of the certificate, so the parsed object may be freed on return.
// The caller owns the bag until it is pushed onto a stack.
PKCS12_SAFEBAG* certificateBag(const QByteArray& der)
{
    ossl::X509Ptr certificate = ossl::certificateFromDer(der);
    if (!certificate)
        writeError(QStringLiteral("bad certificate"));
    PKCS12_SAFEBAG* bag = PKCS12_SAFEBAG_create_cert(certificate.get());
    if (!bag)
        writeError(QStringLiteral("certificate bag"));
    return bag;
}

ossl::Pkcs12Ptr parsePkcs12(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    // The decoder advances the data pointer, which is why it works on a local copy and not on the
    // buffer's own pointer.
    ossl::Pkcs12Ptr p12(d2i_PKCS12(nullptr, &data, long(bytes.size())));
    if (!p12) {
        ERR_clear_error();
        throw KeyStoreException(KeyStoreException::Kind::Format, QStringLiteral("Invalid keystore format"));
    }
    return p12;
}

// Whether the integrity check ran (a password and a MAC); throws when it fails.
bool verifyMac(PKCS12* p12, const std::optional<QString>& password, const QByteArray& pw)
{
    // Without a password, or in a store without a MAC, nothing is verified and the result is
    // false. unpackBags uses that result to interpret a later decryption failure.
    const bool macChecked = password && PKCS12_mac_present(p12);
    if (macChecked && !PKCS12_verify_mac(p12, pw.constData(), int(pw.size()))) {
        ERR_clear_error();
        throw KeyStoreException(
            KeyStoreException::Kind::Password, QStringLiteral("Keystore was tampered with, or password was incorrect"));
    }
    return macChecked;
}

// The bags of every safe that can be opened, in the file's order.
QList<Bag> unpackBags(
    PKCS12* p12, const std::optional<QString>& password, const QByteArray& pw, bool macChecked, int& secretKeyCount)
{
    ossl::Pkcs7StackPtr safes(PKCS12_unpack_authsafes(p12));
    if (!safes) {
        ERR_clear_error();
        throw KeyStoreException(KeyStoreException::Kind::Format, QStringLiteral("Invalid keystore format"));
    }
    QList<Bag> bags;
    for (int i = 0; i < sk_PKCS7_num(safes.get()); ++i) {
        PKCS7* safe = sk_PKCS7_value(safes.get(), i);
        // Created anew for each safe, so the unpacked bags are freed at the end of the round;
        // collectBags has copied what it needs by then.
        ossl::BagStackPtr content;
        const int type = OBJ_obj2nid(safe->type);
        if (type == NID_pkcs7_data) {
            content.reset(PKCS12_unpack_p7data(safe));
        } else if (type == NID_pkcs7_encrypted) {
            if (!password)
                continue; // the JDK's rule: without a password encrypted content is skipped
            content.reset(PKCS12_unpack_p7encdata(safe, pw.constData(), int(pw.size())));
        } else {
            // Any other content type is skipped, and the remaining safes are still read.
            continue;
        }
        // The error queue must be examined before anything clears it, since it alone tells a
        // missing algorithm from a failed decryption.
        if (!content) {
            // An algorithm this OpenSSL lacks is not a wrong password.
            if (const auto unsupported = unsupportedAlgorithmError())
                throw KeyStoreException(KeyStoreException::Kind::Format,
                    QStringLiteral("The keystore is encrypted with an algorithm that is not supported here (%1)")
                        .arg(*unsupported));
            // A verified MAC has already proved the password, so content that still cannot be
            // unpacked is damaged. Without that proof, a wrong password is the reported cause.
            if (macChecked)
                throw KeyStoreException(KeyStoreException::Kind::Format, QStringLiteral("Invalid keystore format"));
            throw KeyStoreException(KeyStoreException::Kind::Password,
                QStringLiteral("Keystore was tampered with, or password was incorrect"));
        }
        collectBags(content.get(), bags, 0, secretKeyCount);
    }

    return bags;
}

// The certificate bag with the key's local key id, or -1.
int leafOf(const QList<Bag>& bags, const Bag& key)
{
    for (int c = 0; c < bags.size(); ++c) {
        // Keys without an id find no certificate and become entries with an empty chain. With
        // several matches the first in stored order wins.
        if (bags[c].kind == Bag::Kind::Certificate && !key.localKeyId.isEmpty() && bags[c].localKeyId == key.localKeyId)
            return c;
    }
    return -1;
}

// Extends the chain by the issuers found among the certificates that belong to no entry.
void followIssuers(const QList<Bag>& bags, QSet<int>& usedCertificates, KeyStore::Entry& entry)
{
    QByteArray current = entry.chain.last();
    // Ends at a self-issued certificate, at 16 certificates including the leaf, or when no issuer
    // is found. The leaf is already marked as used and each issuer is marked when taken, so two
    // certificates that name each other as issuer cannot loop.
    while (!selfIssued(current) && entry.chain.size() < 16) {
        int next = -1;
        for (int c = 0; c < bags.size(); ++c) {
            // Certificates with a local key id are another key's leaf, and those with the trust
            // attribute are entries in their own right. Taking either would make it vanish from
            // the result as a separate entry.
            if (bags[c].kind == Bag::Kind::Certificate && !usedCertificates.contains(c) && bags[c].localKeyId.isEmpty()
                && !bags[c].jdkTrusted && issued(bags[c].der, current)) {
                next = c;
                break;
            }
        }
        if (next < 0)
            break;
        // Each bag serves one chain only. write stores the full chain again for every key, so two
        // keys under the same issuer each find a copy.
        usedCertificates.insert(next);
        entry.chain.append(bags[next].der);
        current = bags[next].der;
    }
}

} // namespace

QList<KeyStore::Entry> Pkcs12Codec::read(
    const QByteArray& bytes, const std::optional<QString>& password, int* secretKeys)
{
    int secretKeyCount = 0;
    // Has to come before the safes are unpacked, or content under the older algorithms could not
    // be decrypted.
    loadLegacyAlgorithms();
    const ossl::Pkcs12Ptr p12 = parsePkcs12(bytes);
    const QByteArray pw = password ? password->toUtf8() : QByteArray();
    const bool macChecked = verifyMac(p12.get(), password, pw);
    const QList<Bag> bags = unpackBags(p12.get(), password, pw, macChecked, secretKeyCount);

    QList<std::pair<int, KeyStore::Entry>> entries; // with the position of the entry's first bag
    QSet<int> usedCertificates;
    // Shared by both loops below. Keys draw their numbers first: with an unnamed certificate in
    // bag 0 and an unnamed, unrelated key in bag 1, the key becomes "1" and the certificate "2",
    // although the certificate is listed first.
    int unnamed = 0;
    auto aliasFor = [&](const Bag& bag) {
        if (!bag.friendlyName.isEmpty())
            return bag.friendlyName.toLower();
        // Numbered from 1, as the JDK names them.
        return QString::number(++unnamed);
    };
    for (int k = 0; k < bags.size(); ++k) {
        const Bag& key = bags[k];
        if (key.kind != Bag::Kind::Key)
            continue;
        KeyStore::Entry entry;
        entry.isKey = true;
        entry.protectedKey = key.der;
        entry.plainKey = key.plainKey;
        QString name = key.friendlyName;
        const int leaf = leafOf(bags, key);
        if (leaf >= 0) {
            usedCertificates.insert(leaf);
            entry.chain.append(bags[leaf].der);
            // A key bag without a name borrows the one on its leaf certificate before falling back
            // to a number.
            if (name.isEmpty())
                name = bags[leaf].friendlyName;
            followIssuers(bags, usedCertificates, entry);
        }
        // aliasFor takes a bag, and the bag in the list is const, so the resolved name travels in
        // a copy.
        Bag named = key;
        named.friendlyName = name;
        entry.alias = aliasFor(named);
        // The entry counts from its earliest bag, since certificates may be stored ahead of keys,
        // as write does. With a leaf in bag 0, its issuer in bag 1, a trusted certificate in bag 2
        // and the key in bag 3, the key entry gets min(3, 0) = 0 and stays ahead of the trusted
        // one at 2.
        entries.append({ leaf >= 0 ? qMin(k, leaf) : k, entry });
    }
    for (int c = 0; c < bags.size(); ++c) {
        const Bag& bag = bags[c];
        // A certificate whose local key id matched no key yields no entry. The trust attribute is
        // not required: any unclaimed certificate without an id is listed.
        if (bag.kind != Bag::Kind::Certificate || usedCertificates.contains(c) || !bag.localKeyId.isEmpty())
            continue;
        KeyStore::Entry entry;
        entry.certificate = bag.der;
        entry.alias = aliasFor(bag);
        entries.append({ c, entry });
    }
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Reached only on success; when read throws, the caller's variable keeps its earlier value.
    if (secretKeys)
        *secretKeys = secretKeyCount;
    QList<KeyStore::Entry> ordered;
    for (const auto& item : entries)
        ordered.append(item.second);
    return ordered;
}

// The password encrypts the certificates and keys the MAC. Protected keys are copied in as they
// are, still under the password given to protectKey.
QByteArray Pkcs12Codec::write(const QList<KeyStore::Entry>& entries, const QString& password)
{
    const QByteArray pw = password.toUtf8();
    ossl::BagStackPtr keyBags(sk_PKCS12_SAFEBAG_new_null());
    ossl::BagStackPtr certificateBags(sk_PKCS12_SAFEBAG_new_null());
    ossl::ObjectPtr anyUsage(OBJ_txt2obj(AnyExtendedKeyUsageOid, 1));
    int keyNumber = 0;
    for (const KeyStore::Entry& entry : entries) {
        const QByteArray alias = entry.alias.toUtf8();
        if (entry.isKey) {
            // "Key 1", "Key 2" and so on; the same value goes on the key and on its leaf, which is
            // how leafOf pairs them again. It must stay unique within the store.
            const QByteArray localKeyId = QByteArray("Key ") + QByteArray::number(++keyNumber);
            PKCS12_SAFEBAG* keyBag = nullptr;
            if (!entry.protectedKey.isEmpty()) {
                const auto* data = reinterpret_cast<const unsigned char*>(entry.protectedKey.constData());
                X509_SIG* sig = d2i_X509_SIG(nullptr, &data, long(entry.protectedKey.size()));
                const X509_ALGOR* algorithm = nullptr;
                if (sig)
                    X509_SIG_get0(sig, &algorithm, nullptr);
                char oid[80] = {};
                if (algorithm) {
                    const ASN1_OBJECT* object = nullptr;
                    X509_ALGOR_get0(&object, nullptr, nullptr, algorithm);
                    OBJ_obj2txt(oid, sizeof oid, object, 1);
                }
                // The encrypted key is stored without being decrypted, so one that does not parse
                // or that names this algorithm has to be refused here, before it reaches the file.
                if (!sig || qstrcmp(oid, "1.3.6.1.4.1.42.2.17.1.1") == 0) {
                    X509_SIG_free(sig);
                    throw KeyStoreException(KeyStoreException::Kind::Entry,
                        QStringLiteral("The key of entry %1 is protected in a form that PKCS#12 cannot hold; "
                                       "set it again with its password")
                            .arg(entry.alias));
                }
                // The create0 calls hand the parsed key over to the new bag, so it must not be
                // freed separately afterwards.
                keyBag = PKCS12_SAFEBAG_create0_pkcs8(sig);
            } else {
                const auto* data = reinterpret_cast<const unsigned char*>(entry.plainKey.constData());
                PKCS8_PRIV_KEY_INFO* info = d2i_PKCS8_PRIV_KEY_INFO(nullptr, &data, long(entry.plainKey.size()));
                if (!info)
                    writeError(QStringLiteral("bad private key"));
                keyBag = PKCS12_SAFEBAG_create0_p8inf(info);
            }
            if (!keyBag)
                writeError(QStringLiteral("key bag"));
            // The stack owns the bag from here on, so an exception thrown later in the loop still
            // releases it. The attributes are added through the same pointer.
            sk_PKCS12_SAFEBAG_push(keyBags.get(), keyBag);
            PKCS12_add_friendlyname_utf8(keyBag, alias.constData(), int(alias.size()));
            PKCS12_add_localkeyid(keyBag, reinterpret_cast<unsigned char*>(const_cast<char*>(localKeyId.constData())),
                int(localKeyId.size()));
            for (qsizetype c = 0; c < entry.chain.size(); ++c) {
                PKCS12_SAFEBAG* bag = certificateBag(entry.chain[c]);
                sk_PKCS12_SAFEBAG_push(certificateBags.get(), bag);
                // Only the leaf is tagged. The issuers must stay without a local key id, because
                // followIssuers ignores certificates that have one.
                if (c == 0) {
                    PKCS12_add_friendlyname_utf8(bag, alias.constData(), int(alias.size()));
                    PKCS12_add_localkeyid(bag,
                        reinterpret_cast<unsigned char*>(const_cast<char*>(localKeyId.constData())),
                        int(localKeyId.size()));
                }
            }
        } else {
            PKCS12_SAFEBAG* bag = certificateBag(entry.certificate);
            sk_PKCS12_SAFEBAG_push(certificateBags.get(), bag);
            PKCS12_add_friendlyname_utf8(bag, alias.constData(), int(alias.size()));
            // The length -1 says that the data is a ready ASN.1 object and not raw bytes. On
            // reading, this attribute stops the certificate from being absorbed into a chain it
            // happens to have issued.
            if (!PKCS12_add1_attr_by_txt(
                    bag, JdkTrustedUsageOid, V_ASN1_OBJECT, reinterpret_cast<const unsigned char*>(anyUsage.get()), -1))
                writeError(QStringLiteral("trust attribute"));
        }
    }
    ossl::Pkcs7StackPtr safes(sk_PKCS7_new_null());
    // PKCS12_add_safe wants the address of a stack pointer and allocates a stack only when that
    // pointer is null. Here it appends to the existing one, which safes continues to own.
    STACK_OF(PKCS7)* safesHandle = safes.get();
    if (sk_PKCS12_SAFEBAG_num(certificateBags.get()) > 0
        && !PKCS12_add_safe(&safesHandle, certificateBags.get(), NID_aes_256_cbc, Iterations, pw.constData()))
        writeError(QStringLiteral("certificates"));
    // The -1 selects a plain, unencrypted safe; protected keys carry their own encryption. Reading
    // such a store without a password therefore still lists the keys, but with empty chains, since
    // the certificates sit in an encrypted safe.
    if (sk_PKCS12_SAFEBAG_num(keyBags.get()) > 0 && !PKCS12_add_safe(&safesHandle, keyBags.get(), -1, 0, nullptr))
        writeError(QStringLiteral("keys"));
    ossl::Pkcs12Ptr p12(PKCS12_add_safes(safes.get(), 0));
    if (!p12)
        writeError(QStringLiteral("container"));
    // The MAC covers the packed safes, so it is set after all content is in place. A null salt
    // makes OpenSSL generate a random one.
    if (!PKCS12_set_mac(p12.get(), pw.constData(), int(pw.size()), nullptr, 0, Iterations, EVP_sha256()))
        writeError(QStringLiteral("integrity check"));
    return ossl::toDer<PKCS12, i2d_PKCS12>(p12.get());
}

// Parses the input first, so that only a well-formed PKCS#8 structure is encrypted. The salt is
// random, so protecting the same key twice gives different bytes, and results cannot be compared
// directly.
QByteArray Pkcs12Codec::protectKey(const QByteArray& pkcs8Der, const QString& password)
{
    const auto* data = reinterpret_cast<const unsigned char*>(pkcs8Der.constData());
    ossl::P8InfoPtr info(d2i_PKCS8_PRIV_KEY_INFO(nullptr, &data, long(pkcs8Der.size())));
    if (!info)
        throw KeyStoreException(KeyStoreException::Kind::Entry, QStringLiteral("Not a PKCS#8 private key"));
    const QByteArray pw = password.toUtf8();
    ossl::SigPtr sig(
        PKCS8_encrypt(-1, EVP_aes_256_cbc(), pw.constData(), int(pw.size()), nullptr, 0, Iterations, info.get()));
    if (!sig)
        throw KeyStoreException(KeyStoreException::Kind::Entry,
            QStringLiteral("Cannot protect the private key: %1").arg(ossl::takeErrors()));
    return ossl::toDer<X509_SIG, i2d_X509_SIG>(sig.get());
}

// Reverses protectKey and returns plain PKCS#8 DER. A structure that does not parse and a failed
// decryption share one exception kind but differ in message.
QByteArray Pkcs12Codec::recoverKey(const QByteArray& encryptedPrivateKeyInfo, const QString& password)
{
    const auto* data = reinterpret_cast<const unsigned char*>(encryptedPrivateKeyInfo.constData());
    ossl::SigPtr sig(d2i_X509_SIG(nullptr, &data, long(encryptedPrivateKeyInfo.size())));
    if (!sig)
        throw KeyStoreException(KeyStoreException::Kind::UnrecoverableKey, QStringLiteral("Damaged protected key"));
    const QByteArray pw = password.toUtf8();
    ossl::P8InfoPtr info(PKCS8_decrypt(sig.get(), pw.constData(), int(pw.size())));
    if (!info) {
        ERR_clear_error();
        throw KeyStoreException(
            KeyStoreException::Kind::UnrecoverableKey, QStringLiteral("Cannot recover key: the key password is wrong"));
    }
    return ossl::toDer<PKCS8_PRIV_KEY_INFO, i2d_PKCS8_PRIV_KEY_INFO>(info.get());
}

} // namespace orvanta::common::security
