#pragma once

#include <QtCore/QHashFunctions>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <compare>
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
// A broker's version as its major and minor numbers, compared part by part
// as integers (2.10 is after 2.9).
class KafkaVersion
{
public:
    constexpr KafkaVersion(int major, int minor)
        : m_major(major)
        , m_minor(minor)
    { }

    // "3.6-IV2" gives 3.6, "2.8.1" 2.8, "1.0-UNKNOWN" 1.0, "3" 3.0; nothing
    // when the text does not start with a number.
    static std::optional<KafkaVersion> parse(const QString& version);

    constexpr int major() const { return m_major; }
    constexpr int minor() const { return m_minor; }
    friend constexpr auto operator<=>(const KafkaVersion&, const KafkaVersion&) = default;

private:
    int m_major;
    int m_minor;
};

// The version rule of a feature: the least version that has it; none for the
// security feature, which a probe decides.
std::optional<KafkaVersion> minimumVersion(SupportedFeature feature);

} // namespace orvanta::pt::service
