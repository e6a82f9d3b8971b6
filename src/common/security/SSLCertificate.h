#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QString>
#include <optional>

namespace orvanta::common::security {

// The summary of one X.509 certificate that the user interface shows.
class SSLCertificate
{
public:
    // Reads one certificate (PEM or DER) from the file; empty, with a warning, on failure.
    static std::optional<SSLCertificate> fromPath(const QString& path);
    // From DER; empty, with a warning, when it is no certificate.
    static std::optional<SSLCertificate> fromX509(const QByteArray& der);
    // The first certificate of PEM or DER bytes, as DER; throws CertificateException.
    static QByteArray parseCertificate(const QByteArray& bytes);

    const QString& getSHA256Thumbprint() const { return m_sha256Thumbprint; }
    const QString& getSerialNumber() const { return m_serialNumber; }
    const QString& getIssuer() const { return m_issuer; }
    const QDate& getValidFrom() const { return m_validFrom; }
    const QDate& getValidTo() const { return m_validTo; }
    const QString& getSignatureAlgorithm() const { return m_signatureAlgorithm; }
    int getVersion() const { return m_version; }

    // An empty summary, as a table row's item starts.
    SSLCertificate() = default;

    bool operator==(const SSLCertificate&) const = default;

private:
    QString m_sha256Thumbprint;
    QString m_serialNumber;
    QString m_issuer;
    QDate m_validFrom;
    QDate m_validTo;
    QString m_signatureAlgorithm;
    int m_version = 0;
};

} // namespace orvanta::common::security
