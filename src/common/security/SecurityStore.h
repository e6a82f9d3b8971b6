#pragma once

#include "common/security/KeyStore.h"

#include <QtCore/QString>
#include <optional>

namespace orvanta::common::security {

// A loaded key store and the password of the private keys in it.
class SecurityStore
{
public:
    virtual ~SecurityStore() = default;

    virtual const KeyStore& get() const = 0;
    virtual std::optional<QString> keyPassword() const = 0;
    virtual QString toString() const = 0;
};

} // namespace orvanta::common::security
