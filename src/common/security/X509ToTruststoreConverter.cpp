/*
 * Puts the one certificate of an input file into a new key store under a fixed alias. convert must
 * succeed before save, which writes the store with the password kept from convert.
 */
#include "common/security/X509ToTruststoreConverter.h"

#include "common/security/KeyStoreException.h"
#include "common/security/SSLCertificate.h"

#include <QtCore/QFile>

namespace orvanta::common::security {

bool X509ToTruststoreConverter::convert(const QString& inputPath, const QString& password, const QString&)
{
    m_password = password;
    QFile file(inputPath);
    if (!file.open(QIODevice::ReadOnly))
        throw KeyStoreException(
            KeyStoreException::Kind::Io, QStringLiteral("%1 (%2)").arg(inputPath, file.errorString()));
    // Filled as a local and moved only when complete, so a failed parse leaves an earlier result's
    // entries in m_store.
    KeyStore output(m_output);
    output.setCertificateEntry(QString::fromLatin1(Alias), SSLCertificate::parseCertificate(file.readAll()));
    m_store = std::move(output);
    return true;
}

void X509ToTruststoreConverter::save(const QString& file)
{
    if (!m_store)
        throw KeyStoreException(KeyStoreException::Kind::Entry, QStringLiteral("Nothing converted yet"));
    m_store->save(file, m_password);
}

} // namespace orvanta::common::security
