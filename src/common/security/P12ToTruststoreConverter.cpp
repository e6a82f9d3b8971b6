/*
 * Loads a store, checks that it can be converted whole, and rebuilds it entry by entry in the
 * output format. convert() keeps the result and the new password in the object, and save() writes
 * them out, so convert() has to succeed first.
 */
#include "common/security/P12ToTruststoreConverter.h"

#include "common/security/KeyStoreException.h"

namespace orvanta::common::security {

bool P12ToTruststoreConverter::convert(const QString& inputPath, const QString& password, const QString& inputPassword)
{
    m_password = password;
    const KeyStore input = KeyStore::load(inputPath, inputPassword);
    // Loading goes by content and accepts either format, so the expected one has to be enforced
    // here.
    if (input.format() != m_input)
        throw KeyStoreException(KeyStoreException::Kind::Format,
            QStringLiteral("%1 is not a %2 file")
                .arg(inputPath, m_input == KeyStoreFormat::Pkcs12 ? u"PKCS12" : u"JKS"));
    if (input.skippedSecretKeyEntries() > 0)
        throw KeyStoreException(KeyStoreException::Kind::Entry,
            QStringLiteral("%1 holds a secret-key entry, which cannot be converted").arg(inputPath));
    bool holdsKey = false;
    for (const KeyStore::Entry& entry : input.entries())
        holdsKey = holdsKey || entry.isKey;
    // An empty password is accepted only when the input holds nothing but certificates.
    if (holdsKey && password.isEmpty())
        throw KeyStoreException(KeyStoreException::Kind::Entry,
            QStringLiteral("%1 holds a private key; the new store needs a password").arg(inputPath));
    KeyStore output(m_output);
    for (const KeyStore::Entry& entry : input.entries()) {
        // Each key is opened with the input password and protected anew, since its old protection
        // may not fit the output format.
        if (entry.isKey)
            output.setKeyEntry(entry.alias, input.privateKey(entry.alias, inputPassword), password, entry.chain);
        else
            output.setCertificateEntry(entry.alias, entry.certificate);
    }
    m_store = std::move(output);
    return true;
}

void P12ToTruststoreConverter::save(const QString& file)
{
    if (!m_store)
        throw KeyStoreException(KeyStoreException::Kind::Entry, QStringLiteral("Nothing converted yet"));
    m_store->save(file, m_password);
}

} // namespace orvanta::common::security
