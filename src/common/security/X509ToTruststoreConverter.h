#pragma once

#include "common/security/KeyStore.h"
#include "common/security/ToTruststoreConverter.h"

#include <optional>

namespace orvanta::common::security {

// Puts the first certificate of a PEM or DER file into a new store (PKCS12
// unless another output format is given) as its only trusted entry,
// "ve_alias_shortlived". The input password is not used.
class X509ToTruststoreConverter : public ToTruststoreConverter
{
public:
    static constexpr const char* Alias = "ve_alias_shortlived";

    explicit X509ToTruststoreConverter(KeyStoreFormat output = KeyStoreFormat::Pkcs12)
        : m_output(output)
    { }

    bool convert(const QString& inputPath, const QString& password, const QString& inputPassword) override;
    void save(const QString& file) override;

    const std::optional<KeyStore>& store() const { return m_store; }

private:
    KeyStoreFormat m_output;
    std::optional<KeyStore> m_store;
    QString m_password;
};

} // namespace orvanta::common::security
