#include "model/kafka/enums/BrokerSecurityType.h"

namespace orvanta::model::kafka::enums {

QString getConfigValue(BrokerSecurityType type)
{
    switch (type) {
    case BrokerSecurityType::SSL:
        return QStringLiteral("SSL");
    case BrokerSecurityType::SASL_PLAINTEXT:
        return QStringLiteral("SASL_PLAINTEXT");
    case BrokerSecurityType::SASL_SSL:
        return QStringLiteral("SASL_SSL");
    case BrokerSecurityType::PLAINTEXT:
        break;
    }
    return QStringLiteral("PLAINTEXT");
}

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
        return QStringLiteral("SSL");
    case BrokerSecurityType::SASL_PLAINTEXT:
        return QStringLiteral("SASL Plaintext");
    case BrokerSecurityType::SASL_SSL:
        return QStringLiteral("SASL SSL");
    case BrokerSecurityType::PLAINTEXT:
        break;
    }
    return QStringLiteral("Plaintext");
}

} // namespace orvanta::model::kafka::enums
