/*
 * Keeps the fixed facts about the optional admin features, namely their names, their order and the
 * least broker version of each, and turns a broker's version text into a float of the same kind as
 * those minimums. A new enumerator needs an entry in both switches and in the value list.
 */
#include "pt/service/SupportedFeature.h"

#include <QStringList>

namespace orvanta::pt::service {

QString toString(SupportedFeature feature)
{
    switch (feature) {
    case SupportedFeature::INCREMENTAL_ALTER_CONFIGS:
        return QStringLiteral("INCREMENTAL_ALTER_CONFIGS");
    case SupportedFeature::CONFIG_DOCUMENTATION_RETRIEVAL:
        return QStringLiteral("CONFIG_DOCUMENTATION_RETRIEVAL");
    case SupportedFeature::DESCRIBE_CLUSTER_INCLUDE_AUTHORIZED_OPERATIONS:
        return QStringLiteral("DESCRIBE_CLUSTER_INCLUDE_AUTHORIZED_OPERATIONS");
    case SupportedFeature::AUTHORIZED_SECURITY_ENABLED:
        return QStringLiteral("AUTHORIZED_SECURITY_ENABLED");
    case SupportedFeature::CLIENT_QUOTA_MANAGEMENT:
        return QStringLiteral("CLIENT_QUOTA_MANAGEMENT");
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return QString();
}

QList<SupportedFeature> supportedFeatureValues()
{
    return { SupportedFeature::INCREMENTAL_ALTER_CONFIGS, SupportedFeature::CONFIG_DOCUMENTATION_RETRIEVAL,
             SupportedFeature::DESCRIBE_CLUSTER_INCLUDE_AUTHORIZED_OPERATIONS,
             SupportedFeature::AUTHORIZED_SECURITY_ENABLED, SupportedFeature::CLIENT_QUOTA_MANAGEMENT };
}

std::optional<float> minimumVersion(SupportedFeature feature)
{
    switch (feature) {
    case SupportedFeature::INCREMENTAL_ALTER_CONFIGS:
    case SupportedFeature::DESCRIBE_CLUSTER_INCLUDE_AUTHORIZED_OPERATIONS:
        return 2.3f;
    case SupportedFeature::CONFIG_DOCUMENTATION_RETRIEVAL:
    case SupportedFeature::CLIENT_QUOTA_MANAGEMENT:
        return 2.6f;
    case SupportedFeature::AUTHORIZED_SECURITY_ENABLED:
        break;
    }
    return std::nullopt;
}

std::optional<float> KafkaVersion::parse(const QString& version)
{
    if (version.isEmpty())
        return std::nullopt;
    QStringList pieces = version.split(QLatin1Char('.'));
    // Trailing empty pieces do not count, so "2.8." has two pieces, not three.
    while (!pieces.isEmpty() && pieces.last().isEmpty())
        pieces.removeLast();
    // With three or more pieces the first two are kept: "2.8.1" becomes "2.8". Shorter text stays
    // whole, and the next step cuts it at the first dash, so "3.6-IV2" becomes "3.6".
    const QString kept = pieces.size() >= 3 ? pieces.at(0) + QLatin1Char('.') + pieces.at(1) : version;
    bool ok = false;
    const float number = kept.section(QLatin1Char('-'), 0, 0).toFloat(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

} // namespace orvanta::pt::service
