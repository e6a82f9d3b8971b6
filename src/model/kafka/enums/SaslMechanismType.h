#pragma once

#include "model/support/EnumNames.h"

#include <optional>

namespace orvanta::model::kafka::enums {

// The SASL mechanisms offered in the cluster settings.
ORVANTA_ENUM(SaslMechanismType, GSSAPI, OAUTHBEARER, PLAIN, SCRAM_256, SCRAM_512)

// The Kafka mechanism name ("SCRAM-SHA-256"); also the text form and what a
// cluster definition stores as its SASL type.
QString enumText(SaslMechanismType type);
// The constant whose mechanism name is exactly the given text.
std::optional<SaslMechanismType> saslMechanismFromText(const QString& text);

} // namespace orvanta::model::kafka::enums
