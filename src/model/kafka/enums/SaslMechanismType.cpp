/*
 * Converts SASL mechanisms to their Kafka names and back. The reverse lookup reuses enumText, so
 * one table of names serves both directions.
 */
#include "model/kafka/enums/SaslMechanismType.h"

namespace orvanta::model::kafka::enums {

QString enumText(SaslMechanismType type)
{
    switch (type) {
    case SaslMechanismType::GSSAPI:
        return QStringLiteral("GSSAPI");
    case SaslMechanismType::OAUTHBEARER:
        return QStringLiteral("OAUTHBEARER");
    case SaslMechanismType::PLAIN:
        return QStringLiteral("PLAIN");
    case SaslMechanismType::SCRAM_256:
        return QStringLiteral("SCRAM-SHA-256");
    case SaslMechanismType::SCRAM_512:
        return QStringLiteral("SCRAM-SHA-512");
    }
    // Reached only by a value outside the enum.
    return QString();
}

// Tries each constant in turn with a case-sensitive comparison: "SCRAM-SHA-256" gives SCRAM_256,
// while "SCRAM_256" or "scram-sha-256" gives nullopt.
std::optional<SaslMechanismType> saslMechanismFromText(const QString& text)
{
    for (SaslMechanismType type : support::enumValues<SaslMechanismType>()) {
        if (enumText(type) == text)
            return type;
    }
    return std::nullopt;
}

} // namespace orvanta::model::kafka::enums
