#pragma once

#include "kafka/protocol/ApiVersionRange.h"

#include <QtCore/QString>

namespace orvanta::kafka::protocol {

enum class ApiKey : qint16 {
    ListOffsets = 2,
    Metadata = 3,
    SaslHandshake = 17,
    ApiVersions = 18,
    DescribeConfigs = 32,
    DescribeLogDirs = 35,
    SaslAuthenticate = 36,
    IncrementalAlterConfigs = 44,
    AlterPartitionReassignments = 45,
    ListPartitionReassignments = 46,
    DescribeCluster = 60,
};

// What this client speaks of each API.
class ApiKeys
{
public:
    static QString name(ApiKey key);
    // The versions this client can encode and decode.
    static ApiVersionRange supported(ApiKey key);
    // Whether the version uses the flexible encoding (compact types, tagged fields).
    static bool isFlexible(ApiKey key, qint16 version);
    // Request header v2 for flexible versions, else v1.
    static int requestHeaderVersion(ApiKey key, qint16 version);
    // Response header v1 for flexible versions, else v0; ApiVersions always v0.
    static int responseHeaderVersion(ApiKey key, qint16 version);
    // The highest version both sides support; -1 when the ranges do not meet.
    static qint16 negotiate(ApiKey key, const ApiVersionRange& broker);
};

} // namespace orvanta::kafka::protocol
