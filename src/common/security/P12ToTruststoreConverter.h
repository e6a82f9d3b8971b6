#pragma once

#include "common/security/KeyStore.h"
#include "common/security/ToTruststoreConverter.h"

#include <optional>

namespace orvanta::common::security {

// Copies every entry of a PKCS12 file into a new PKCS12 store: trusted
// certificates under their aliases, private keys with their chains, the keys
// now protected by the new password. The result also loads where the type
// "JKS" is configured, as every store reader here reads both formats.
class P12ToTruststoreConverter : public ToTruststoreConverter
{
public:
    bool convert(const QString& inputPath, const QString& password, const QString& inputPassword) override;
    void save(const QString& file) override;

    const std::optional<KeyStore>& store() const { return m_store; }

private:
    std::optional<KeyStore> m_store;
    QString m_password;
};

} // namespace orvanta::common::security
