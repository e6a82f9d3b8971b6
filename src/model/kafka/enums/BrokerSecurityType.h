#pragma once

#include "model/support/EnumNames.h"

namespace orvanta::model::kafka::enums {

// The Kafka security protocol of a cluster ("security.protocol").
ORVANTA_ENUM(BrokerSecurityType, PLAINTEXT, SSL, SASL_PLAINTEXT, SASL_SSL)

// "PLAINTEXT", "SSL", "SASL_PLAINTEXT" or "SASL_SSL".
QString getConfigValue(BrokerSecurityType type);
// The protocol uses TLS.
bool isSSL(BrokerSecurityType type);
// The protocol authenticates with SASL.
bool isSASL(BrokerSecurityType type);
// "Plaintext", "SSL", "SASL Plaintext", "SASL SSL"; also the text form.
QString enumText(BrokerSecurityType type);

} // namespace orvanta::model::kafka::enums
