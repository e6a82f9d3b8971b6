/*
 * Holds the client's knowledge of each Kafka API in switch tables: its name, the versions it
 * speaks and where the flexible encoding starts. The header versions follow from isFlexible(), and
 * negotiate() intersects the client's range with a broker's. A newly added API needs a case in
 * name(), supported() and isFlexible().
 */
#include "kafka/protocol/ApiKey.h"

namespace orvanta::kafka::protocol {

QString ApiKeys::name(ApiKey key)
{
    switch (key) {
    case ApiKey::ListOffsets:
        return QStringLiteral("ListOffsets");
    case ApiKey::Metadata:
        return QStringLiteral("Metadata");
    case ApiKey::SaslHandshake:
        return QStringLiteral("SaslHandshake");
    case ApiKey::ApiVersions:
        return QStringLiteral("ApiVersions");
    case ApiKey::DescribeConfigs:
        return QStringLiteral("DescribeConfigs");
    case ApiKey::DescribeLogDirs:
        return QStringLiteral("DescribeLogDirs");
    case ApiKey::SaslAuthenticate:
        return QStringLiteral("SaslAuthenticate");
    case ApiKey::IncrementalAlterConfigs:
        return QStringLiteral("IncrementalAlterConfigs");
    case ApiKey::AlterPartitionReassignments:
        return QStringLiteral("AlterPartitionReassignments");
    case ApiKey::ListPartitionReassignments:
        return QStringLiteral("ListPartitionReassignments");
    case ApiKey::DescribeCluster:
        return QStringLiteral("DescribeCluster");
    }
    // Reached by a number cast to ApiKey that has no enumerator; 99 gives "ApiKey(99)".
    return QStringLiteral("ApiKey(%1)").arg(static_cast<int>(key));
}

ApiVersionRange ApiKeys::supported(ApiKey key)
{
    switch (key) {
    case ApiKey::ListOffsets:
        return { 1, 8 };
    case ApiKey::Metadata:
        return { 1, 12 };
    case ApiKey::SaslHandshake:
        // Version 0 is left out because after it SASL tokens travel as bare frames; version 1 is
        // followed by SaslAuthenticate requests.
        return { 1, 1 };
    case ApiKey::ApiVersions:
        return { 0, 3 };
    case ApiKey::DescribeConfigs:
        return { 1, 4 };
    case ApiKey::DescribeLogDirs:
        return { 0, 4 };
    case ApiKey::SaslAuthenticate:
        return { 0, 2 };
    case ApiKey::IncrementalAlterConfigs:
        return { 0, 1 };
    case ApiKey::AlterPartitionReassignments:
        return { 0, 0 };
    case ApiKey::ListPartitionReassignments:
        return { 0, 0 };
    case ApiKey::DescribeCluster:
        return { 0, 1 };
    }
    // An empty range, for which negotiate() gives -1 whatever the broker offers.
    return { 0, -1 };
}

bool ApiKeys::isFlexible(ApiKey key, qint16 version)
{
    switch (key) {
    case ApiKey::ListOffsets:
        return version >= 6;
    case ApiKey::Metadata:
        return version >= 9;
    case ApiKey::SaslHandshake:
        return false;
    case ApiKey::ApiVersions:
        return version >= 3;
    case ApiKey::DescribeConfigs:
        return version >= 4;
    case ApiKey::DescribeLogDirs:
        return version >= 2;
    case ApiKey::SaslAuthenticate:
        return version >= 2;
    case ApiKey::IncrementalAlterConfigs:
        return version >= 1;
    case ApiKey::AlterPartitionReassignments:
    case ApiKey::ListPartitionReassignments:
    case ApiKey::DescribeCluster:
        // These APIs are flexible from version 0 on.
        return true;
    }
    return false;
}

int ApiKeys::requestHeaderVersion(ApiKey key, qint16 version)
{
    return isFlexible(key, version) ? 2 : 1;
}

int ApiKeys::responseHeaderVersion(ApiKey key, qint16 version)
{
    // The client sends ApiVersions before it knows what the broker speaks, so the answer's header
    // must be readable without that knowledge.
    if (key == ApiKey::ApiVersions)
        return 0;
    return isFlexible(key, version) ? 1 : 0;
}

qint16 ApiKeys::negotiate(ApiKey key, const ApiVersionRange& broker)
{
    const ApiVersionRange ours = supported(key);
    const qint16 high = qMin(ours.maxVersion, broker.maxVersion);
    const qint16 low = qMax(ours.minVersion, broker.minVersion);
    // For Metadata, our 1 to 12 and a broker's 0 to 7 give high 7 and low 1, so 7. For
    // ListOffsets, our 1 to 8 and a broker's 9 to 10 give high 8 below low 9, so -1.
    return high >= low ? high : qint16(-1);
}

} // namespace orvanta::kafka::protocol
