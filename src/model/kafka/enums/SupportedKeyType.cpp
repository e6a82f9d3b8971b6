/*
 * Gives each key store type its configuration name, its password rule and its display label. Both
 * text functions throw std::invalid_argument for a value outside the enum instead of falling back
 * to a default.
 */
#include "model/kafka/enums/SupportedKeyType.h"

#include "common/localization/Localization.h"

#include <stdexcept>

namespace orvanta::model::kafka::enums {

using common::localization::Localization;

QString getConfigValue(SupportedKeyType type)
{
    switch (type) {
    case SupportedKeyType::JKS:
        return QStringLiteral("JKS");
    case SupportedKeyType::P12:
        // The configuration name differs from the constant here: P12 becomes "PKCS12".
        return QStringLiteral("PKCS12");
    case SupportedKeyType::PEM:
        return QStringLiteral("PEM");
    }
    throw std::invalid_argument("Unsupported key type");
}

// Excludes PEM alone, so a newly added type would count as taking a password until this test
// changes.
bool passwordAllowed(SupportedKeyType type)
{
    return type != SupportedKeyType::PEM;
}

QString enumText(SupportedKeyType type)
{
    switch (type) {
    case SupportedKeyType::JKS:
        return Localization::lang(QStringLiteral("Java KeyStore (JKS)"));
    case SupportedKeyType::P12:
        return Localization::lang(QStringLiteral("P12 / PFX / PKCS12"));
    case SupportedKeyType::PEM:
        return Localization::lang(QStringLiteral("CRT / PEM / X.509"));
    }
    throw std::invalid_argument("Unsupported key type");
}

} // namespace orvanta::model::kafka::enums
