/*
 * Sets out a read-only view of TLS store settings, so code that builds a TLS configuration can
 * work on any class that supplies them.
 */
#pragma once

#include "model/kafka/enums/SupportedKeyType.h"

#include <QtCore/QString>
#include <optional>

namespace orvanta::model::cluster {

// The key and trust store settings that a TLS configuration needs.
class HasKeystoreAndTruststoreConfig
{
public:
    virtual ~HasKeystoreAndTruststoreConfig() = default;

    // The getters return references, so an implementation must hand out a stored field and not a
    // temporary. Locations and passwords may be absent, while a key type always has a value.
    virtual const kafka::enums::SupportedKeyType& getKeystoreKeyType() const = 0;
    virtual const std::optional<QString>& getKeystoreLocation() const = 0;
    virtual const std::optional<QString>& getKeystorePassword() const = 0;
    virtual const kafka::enums::SupportedKeyType& getTruststoreKeyType() const = 0;
    virtual const std::optional<QString>& getTruststoreLocation() const = 0;
    virtual const std::optional<QString>& getTruststorePassword() const = 0;
    virtual bool isTwoWaySslEnabled() const = 0;
    virtual bool isValidateSslEndpointHostname() const = 0;

protected:
    // Construction and copying are protected, so only a derived class can copy this part and
    // nobody can assign through two base references.
    HasKeystoreAndTruststoreConfig() = default;
    HasKeystoreAndTruststoreConfig(const HasKeystoreAndTruststoreConfig&) = default;
    HasKeystoreAndTruststoreConfig& operator=(const HasKeystoreAndTruststoreConfig&) = default;
};

} // namespace orvanta::model::cluster
