#pragma once

#include "kafka/protocol/ApiKey.h"
#include "kafka/protocol/ProtocolException.h"
#include "kafka/protocol/ProtocolMessages.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>

namespace orvanta::tests::fuzz {

using namespace orvanta::kafka::protocol;

// The response decoders and the APIs they belong to, in a fixed order.
inline const QList<ApiKey>& fuzzedApis()
{
    static const QList<ApiKey> apis { ApiKey::ApiVersions, ApiKey::Metadata, ApiKey::DescribeCluster,
        ApiKey::DescribeLogDirs, ApiKey::IncrementalAlterConfigs, ApiKey::DescribeConfigs,
        ApiKey::AlterPartitionReassignments, ApiKey::ListPartitionReassignments, ApiKey::ListOffsets,
        ApiKey::SaslHandshake, ApiKey::SaslAuthenticate };
    return apis;
}

// Decodes body as the response of the API in the given version. Only
// ProtocolException may leave it; anything else is a fault of the decoder.
inline void decodeResponse(ApiKey key, qint16 version, const QByteArray& body)
{
    using M = ProtocolMessages;
    try {
        switch (key) {
        case ApiKey::ApiVersions:
            M::decodeApiVersionsResponse(version, body);
            break;
        case ApiKey::Metadata:
            M::decodeMetadataResponse(version, body);
            break;
        case ApiKey::DescribeCluster:
            M::decodeDescribeClusterResponse(version, body);
            break;
        case ApiKey::DescribeLogDirs:
            M::decodeDescribeLogDirsResponse(version, body);
            break;
        case ApiKey::IncrementalAlterConfigs:
            M::decodeIncrementalAlterConfigsResponse(version, body);
            break;
        case ApiKey::DescribeConfigs:
            M::decodeDescribeConfigsResponse(version, body);
            break;
        case ApiKey::AlterPartitionReassignments:
            M::decodeAlterPartitionReassignmentsResponse(version, body);
            break;
        case ApiKey::ListPartitionReassignments:
            M::decodeListPartitionReassignmentsResponse(version, body);
            break;
        case ApiKey::ListOffsets:
            M::decodeListOffsetsResponse(version, body);
            break;
        case ApiKey::SaslHandshake:
            M::decodeSaslHandshakeResponse(version, body);
            break;
        case ApiKey::SaslAuthenticate:
            M::decodeSaslAuthenticateResponse(version, body);
            break;
        }
    } catch (const ProtocolException&) { }
}

// One fuzz input: the first byte picks the API, the second the version within
// the range this client speaks, the rest is the response body.
inline void decodeFuzzInput(const QByteArray& input)
{
    if (input.size() < 2)
        return;
    const ApiKey key = fuzzedApis().at(static_cast<quint8>(input.at(0)) % fuzzedApis().size());
    const ApiVersionRange range = ApiKeys::supported(key);
    const int span = range.maxVersion - range.minVersion + 1;
    const auto version = static_cast<qint16>(range.minVersion + static_cast<quint8>(input.at(1)) % span);
    decodeResponse(key, version, input.mid(2));
}

} // namespace orvanta::tests::fuzz
