#pragma once

#include "common/security/FileBasedStore.h"

namespace orvanta::common::security {

// A store of the type "PEM": the file's text holds the private key and its
// chain (key store) or certificates (trust store). Never has a store password.
// Throws VeError "Failed to load PEM SSL keystore <path>" with the cause.
class FileBasedPemStore : public FileBasedStore
{
public:
    FileBasedPemStore(const QString& path, const std::optional<Password>& keyPassword, bool isKeyStore);
};

} // namespace orvanta::common::security
