/*
 * Maps each security protocol to two strings and answers two questions about it. getConfigValue
 * gives the fixed protocol name, while enumText passes a readable label through
 * Localization::lang, so the two are not interchangeable.
 */
#include "model/kafka/enums/BrokerSecurityType.h"

#include "common/localization/Localization.h"

namespace orvanta::model::kafka::enums {

using common::localization::Localization;

QString getConfigValue(BrokerSecurityType type)
{
    switch (type) {
    case BrokerSecurityType::SSL:
        return QStringLiteral("SSL");
    case BrokerSecurityType::SASL_PLAINTEXT:
        return QStringLiteral("SASL_PLAINTEXT");
    case BrokerSecurityType::SASL_SSL:
        return QStringLiteral("SASL_SSL");
    // PLAINTEXT leaves the switch for the final return, which therefore also serves a value
    // outside the enum.
    case BrokerSecurityType::PLAINTEXT:
        break;
    }
    return QStringLiteral("PLAINTEXT");
}

// SASL_SSL satisfies both this test and isSASL, and PLAINTEXT satisfies neither.
bool isSSL(BrokerSecurityType type)
{
    return type == BrokerSecurityType::SSL || type == BrokerSecurityType::SASL_SSL;
}

bool isSASL(BrokerSecurityType type)
{
    return type == BrokerSecurityType::SASL_PLAINTEXT || type == BrokerSecurityType::SASL_SSL;
}

QString enumText(BrokerSecurityType type)
{
    switch (type) {
    case BrokerSecurityType::SSL:
        return Localization::lang(QStringLiteral("SSL"));
    case BrokerSecurityType::SASL_PLAINTEXT:
        return Localization::lang(QStringLiteral("SASL Plaintext"));
    case BrokerSecurityType::SASL_SSL:
        return Localization::lang(QStringLiteral("SASL SSL"));
    // As in getConfigValue, the return after the switch is the fallback.
    case BrokerSecurityType::PLAINTEXT:
        break;
    }
    return Localization::lang(QStringLiteral("Plaintext"));
}

} // namespace orvanta::model::kafka::enums
