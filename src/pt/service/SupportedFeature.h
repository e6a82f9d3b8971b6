#pragma once

#include <QHashFunctions>
#include <QSet>
#include <QString>

#include <optional>

namespace orvanta::pt::service {

// The admin features a cluster's brokers support, from the probe made when the
// cluster's admin client is created.
enum class SupportedFeature {
    INCREMENTAL_ALTER_CONFIGS,
    CONFIG_DOCUMENTATION_RETRIEVAL,
    DESCRIBE_CLUSTER_INCLUDE_AUTHORIZED_OPERATIONS,
    AUTHORIZED_SECURITY_ENABLED,
    CLIENT_QUOTA_MANAGEMENT,
};

inline size_t qHash(SupportedFeature feature, size_t seed = 0)
{
    return ::qHash(static_cast<int>(feature), seed);
}

QString toString(SupportedFeature feature);
// In declaration order.
QList<SupportedFeature> supportedFeatureValues();
// The version rule of a feature: the least version that has it; none for the
// security feature, which a probe decides.
std::optional<float> minimumVersion(SupportedFeature feature);

// The version text of a broker as one number: "3.6-IV2" gives 3.6, "2.8.1"
// 2.8, "1.0-UNKNOWN" 1.0; nothing when no number can be read.
class KafkaVersion
{
public:
    static std::optional<float> parse(const QString& version);
};

} // namespace orvanta::pt::service
