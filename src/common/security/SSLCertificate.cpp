/*
 * Parses one X.509 certificate from PEM or DER and condenses it into display values. A file passes
 * through parseCertificate, which normalises it to DER, and then through fromX509, which fills the
 * summary. Parsing reports failure by exception, while the two factory methods log a warning and
 * return an empty optional.
 */
#include "common/security/SSLCertificate.h"

#include "common/logging/Logger.h"
#include "common/security/CertificateException.h"
#include "common/security/OpenSslHandles.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <openssl/bn.h>
#include <openssl/pem.h>

namespace orvanta::common::security {

namespace {

// Gives the calendar day in the machine's time zone, so one certificate can show different days on
// different machines: 23:30 UTC on the 31st is already the 1st at UTC+1. A time that cannot be
// converted gives a null date.
QDate localDate(const ASN1_TIME* time)
{
    struct tm parts = {};
    if (ASN1_TIME_to_tm(time, &parts) != 1)
        return {};
    const QDateTime utc(QDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday),
        QTime(parts.tm_hour, parts.tm_min, parts.tm_sec), Qt::UTC);
    return utc.toLocalTime().date();
}

// The JDK's names of the usual signature algorithms.
QString signatureAlgorithmName(int nid)
{
    switch (nid) {
    case NID_sha1WithRSAEncryption:
        return QStringLiteral("SHA1withRSA");
    case NID_sha256WithRSAEncryption:
        return QStringLiteral("SHA256withRSA");
    case NID_sha384WithRSAEncryption:
        return QStringLiteral("SHA384withRSA");
    case NID_sha512WithRSAEncryption:
        return QStringLiteral("SHA512withRSA");
    case NID_ecdsa_with_SHA1:
        return QStringLiteral("SHA1withECDSA");
    case NID_ecdsa_with_SHA256:
        return QStringLiteral("SHA256withECDSA");
    case NID_ecdsa_with_SHA384:
        return QStringLiteral("SHA384withECDSA");
    case NID_ecdsa_with_SHA512:
        return QStringLiteral("SHA512withECDSA");
    case NID_rsassaPss:
        return QStringLiteral("RSASSA-PSS");
    case NID_ED25519:
        return QStringLiteral("Ed25519");
    default:
        // Algorithms outside the list appear under OpenSSL's long name.
        return QString::fromLatin1(OBJ_nid2ln(nid));
    }
}

} // namespace

QByteArray SSLCertificate::parseCertificate(const QByteArray& bytes)
{
    ossl::BioPtr bio = ossl::memoryBio(bytes);
    // PEM goes first, and its reader skips text ahead of the first certificate block. Bytes
    // without such a block are then tried as DER.
    ossl::X509Ptr certificate(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    if (!certificate)
        certificate = ossl::certificateFromDer(bytes);
    // Needed even on success: for DER input, the failed PEM attempt has left errors in the queue
    // that would otherwise show up in an unrelated message.
    ERR_clear_error();
    if (!certificate)
        throw CertificateException(QStringLiteral("Could not parse certificate: not an X.509 certificate"));
    return ossl::certificateToDer(certificate.get());
}

std::optional<SSLCertificate> SSLCertificate::fromPath(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        log()->warn("Bad Certificate path: {} ({})", path, file.errorString());
        return std::nullopt;
    }
    try {
        // Both steps can fail: parseCertificate throws and is handled below, whereas fromX509 has
        // logged its own warning and its empty result is passed on.
        return fromX509(parseCertificate(file.readAll()));
    } catch (const CertificateException& e) {
        log()->warn("Certificate doesn't follow X.509 format: {}", e.message());
        return std::nullopt;
    }
}

std::optional<SSLCertificate> SSLCertificate::fromX509(const QByteArray& der)
{
    ossl::X509Ptr certificate = ossl::certificateFromDer(der);
    if (!certificate) {
        ERR_clear_error();
        log()->warn("Error while encoding certificate: not an X.509 certificate");
        return std::nullopt;
    }
    SSLCertificate summary;
    // The hash covers the complete DER certificate, so the same certificate has the same
    // thumbprint whether it was read from PEM or DER.
    summary.m_sha256Thumbprint = QString::fromLatin1(
        QCryptographicHash::hash(ossl::certificateToDer(certificate.get()), QCryptographicHash::Sha256).toHex());
    // Serial numbers can be up to 20 bytes long, too large for a built-in integer, hence the big
    // number and its decimal text. If the conversion fails, the serial is left empty.
    BIGNUM* serial = ASN1_INTEGER_to_BN(X509_get0_serialNumber(certificate.get()), nullptr);
    char* decimal = serial ? BN_bn2dec(serial) : nullptr;
    summary.m_serialNumber = QString::fromLatin1(decimal ? decimal : "");
    // Both release functions accept null, so a failed conversion needs no branch of its own.
    OPENSSL_free(decimal);
    BN_free(serial);
    ossl::BioPtr bio(BIO_new(BIO_s_mem()));
    // The RFC 2253 form lists the name parts in reverse of their encoded order, usually with the
    // common name first.
    X509_NAME_print_ex(bio.get(), X509_get_issuer_name(certificate.get()), 0, XN_FLAG_RFC2253);
    summary.m_issuer = QString::fromUtf8(ossl::bioContents(bio.get()));
    summary.m_validFrom = localDate(X509_get0_notBefore(certificate.get()));
    summary.m_validTo = localDate(X509_get0_notAfter(certificate.get()));
    summary.m_signatureAlgorithm = signatureAlgorithmName(X509_get_signature_nid(certificate.get()));
    // The encoded version counts from zero, so a v3 certificate holds 2 and is shown as 3.
    summary.m_version = int(X509_get_version(certificate.get())) + 1;
    return summary;
}

} // namespace orvanta::common::security
