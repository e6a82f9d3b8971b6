#include "model/kafka/enums/SupportedKeyType.h"

#include <stdexcept>

namespace orvanta::model::kafka::enums {

QString getConfigValue(SupportedKeyType type)
{
    switch (type) {
    case SupportedKeyType::JKS:
        return QStringLiteral("JKS");
    case SupportedKeyType::P12:
        return QStringLiteral("PKCS12");
    case SupportedKeyType::PEM:
        return QStringLiteral("PEM");
    }
    throw std::invalid_argument("Unsupported key type");
}

bool passwordAllowed(SupportedKeyType type)
{
    return type != SupportedKeyType::PEM;
}

QString enumText(SupportedKeyType type)
{
    switch (type) {
    case SupportedKeyType::JKS:
        return QStringLiteral("Java KeyStore (JKS)");
    case SupportedKeyType::P12:
        return QStringLiteral("P12 / PFX / PKCS12");
    case SupportedKeyType::PEM:
        return QStringLiteral("CRT / PEM / X.509");
    }
    throw std::invalid_argument("Unsupported key type");
}

} // namespace orvanta::model::kafka::enums
