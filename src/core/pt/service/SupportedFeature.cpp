/*
 * Gives the admin features their names, their list and their least broker version, and reads a
 * broker's version text into two integers. The minimum and the parsed version share one type, so
 * they compare directly. An empty minimum means that no version decides, an empty parse result
 * that the text could not be read.
 */
#include "pt/service/SupportedFeature.h"

#include <QtCore/QStringList>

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
    // Reached only by a value outside the enumerators, such as a cast integer; the text is then
    // null.
    return QString();
}

// Nothing derives this list from the enum, so a new enumerator has to be added here by hand.
QList<SupportedFeature> supportedFeatureValues()
{
    return { SupportedFeature::INCREMENTAL_ALTER_CONFIGS, SupportedFeature::CONFIG_DOCUMENTATION_RETRIEVAL,
        SupportedFeature::DESCRIBE_CLUSTER_INCLUDE_AUTHORIZED_OPERATIONS, SupportedFeature::AUTHORIZED_SECURITY_ENABLED,
        SupportedFeature::CLIENT_QUOTA_MANAGEMENT };
}

std::optional<KafkaVersion> minimumVersion(SupportedFeature feature)
{
    switch (feature) {
    case SupportedFeature::INCREMENTAL_ALTER_CONFIGS:
    case SupportedFeature::DESCRIBE_CLUSTER_INCLUDE_AUTHORIZED_OPERATIONS:
        return KafkaVersion(2, 3);
    case SupportedFeature::CONFIG_DOCUMENTATION_RETRIEVAL:
    case SupportedFeature::CLIENT_QUOTA_MANAGEMENT:
        return KafkaVersion(2, 6);
    case SupportedFeature::AUTHORIZED_SECURITY_ENABLED:
        break;
    }
    return std::nullopt;
}

std::optional<KafkaVersion> KafkaVersion::parse(const QString& version)
{
    // The leading digits of a part; -1 when it has none.
    auto leadingNumber = [](QStringView part) {
        qsizetype digits = 0;
        // Nine digits at most keep toInt() in range, as 999999999 fits 32 bits; the test below 128
        // shuts out digits of other scripts, which isDigit() accepts.
        while (digits < part.size() && digits < 9 && part.at(digits).isDigit() && part.at(digits).unicode() < 128)
            ++digits;
        return digits == 0 ? -1 : part.left(digits).toInt();
    };
    const QString numbers = version.section(QLatin1Char('-'), 0, 0);
    const QStringList pieces = numbers.split(QLatin1Char('.'));
    const int major = leadingNumber(pieces.value(0));
    if (major < 0)
        return std::nullopt;
    // An absent minor part counts as 0, but one without leading digits fails: "3" gives 3.0, while
    // "3." and "3.x" give nothing.
    int minor = 0;
    if (pieces.size() > 1) {
        minor = leadingNumber(pieces.at(1));
        if (minor < 0)
            return std::nullopt;
    }
    return KafkaVersion(major, minor);
}

} // namespace orvanta::pt::service
