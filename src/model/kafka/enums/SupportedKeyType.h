#pragma once

#include "model/support/EnumNames.h"

namespace orvanta::model::kafka::enums {

// The file types of key and trust stores.
ORVANTA_ENUM(SupportedKeyType, JKS, P12, PEM)

// The store type for TLS configuration: "JKS", "PKCS12" or "PEM".
QString getConfigValue(SupportedKeyType type);
// A store of this type takes a password (not PEM).
bool passwordAllowed(SupportedKeyType type);
// "Java KeyStore (JKS)", "P12 / PFX / PKCS12", "CRT / PEM / X.509"; also the text form.
QString enumText(SupportedKeyType type);

} // namespace orvanta::model::kafka::enums
