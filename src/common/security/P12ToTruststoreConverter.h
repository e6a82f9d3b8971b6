#pragma once

#include "common/security/KeyStore.h"
#include "common/security/ToTruststoreConverter.h"

#include <optional>

namespace orvanta::common::security {

// Copies every entry of a key store file (PKCS12 unless another input format
// is given) into a new store of the output format: trusted certificates under
// their aliases, private keys with their chains, the keys now protected by
// the new password. A store holding a private key is never written without a
// password.
class P12ToTruststoreConverter : public ToTruststoreConverter
{
public:
    explicit P12ToTruststoreConverter(
        KeyStoreFormat output = KeyStoreFormat::Pkcs12, KeyStoreFormat input = KeyStoreFormat::Pkcs12)
        : m_output(output)
        , m_input(input)
    { }

    bool convert(const QString& inputPath, const QString& password, const QString& inputPassword) override;
    void save(const QString& file) override;

    const std::optional<KeyStore>& store() const { return m_store; }

private:
    KeyStoreFormat m_output;
    KeyStoreFormat m_input;
    std::optional<KeyStore> m_store;
    QString m_password;
};

} // namespace orvanta::common::security
