#pragma once

#include "kafka/protocol/ApiKey.h"
#include "kafka/protocol/ApiVersionRange.h"
#include "kafka/protocol/ClusterMetadata.h"
#include "kafka/protocol/ConfigResource.h"
#include "kafka/protocol/KafkaTypes.h"
#include "kafka/protocol/ListOffsetsResult.h"
#include "kafka/protocol/LogDirDescription.h"
#include "kafka/protocol/PartitionReassignment.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QStringList>
#include <optional>

namespace orvanta::kafka::protocol {

// Encoding of the requests and decoding of the responses this client uses,
// for a given API version. Decoders throw ProtocolException (Malformed) on
// input they cannot read; they never read past the given bytes.
class ProtocolMessages
{
public:
    // A size-prefixed request frame: header (v1 or v2 as the version requires) and body.
    static QByteArray encodeRequestFrame(
        ApiKey key, qint16 version, qint32 correlationId, const QString& clientId, const QByteArray& body);
    // Reads the response header of a frame (without its size prefix); returns
    // its correlation id and puts the rest into body.
    static qint32 decodeResponseHeader(ApiKey key, qint16 version, const QByteArray& frame, QByteArray* body);

    struct ApiVersionsResponse
    {
        qint16 errorCode = 0;
        BrokerApiVersions versions;
    };
    static QByteArray encodeApiVersionsRequest(
        qint16 version, const QString& softwareName, const QString& softwareVersion);
    // A broker that does not support the version answers in version 0 with
    // UNSUPPORTED_VERSION and its own ranges; that form is read too.
    static ApiVersionsResponse decodeApiVersionsResponse(qint16 version, const QByteArray& body);

    static QByteArray encodeMetadataRequest(qint16 version, const std::optional<QStringList>& topics);
    static ClusterMetadata decodeMetadataResponse(qint16 version, const QByteArray& body);

    struct DescribeClusterResponse
    {
        qint16 errorCode = 0;
        std::optional<QString> errorMessage;
        QString clusterId;
        int controllerId = -1;
        QList<Node> brokers;
        qint32 authorizedOperations = 0;
    };
    static QByteArray encodeDescribeClusterRequest(qint16 version, bool includeAuthorizedOperations);
    static DescribeClusterResponse decodeDescribeClusterResponse(qint16 version, const QByteArray& body);

    struct DescribeLogDirsResponse
    {
        qint16 errorCode = 0;
        QList<LogDirDescription> logDirs;
    };
    // No partitions given: every log directory with every partition.
    static QByteArray encodeDescribeLogDirsRequest(qint16 version);
    static DescribeLogDirsResponse decodeDescribeLogDirsResponse(qint16 version, const QByteArray& body);

    struct ResourceError
    {
        ConfigResource resource;
        qint16 errorCode = 0;
        std::optional<QString> errorMessage;
    };
    static QByteArray encodeIncrementalAlterConfigsRequest(
        qint16 version, const QList<ConfigResourceAlteration>& alterations, bool validateOnly);
    static QList<ResourceError> decodeIncrementalAlterConfigsResponse(qint16 version, const QByteArray& body);

    static QByteArray encodeDescribeConfigsRequest(
        qint16 version, const QList<ConfigResource>& resources, bool includeSynonyms, bool includeDocumentation);
    static QList<ConfigResourceDescription> decodeDescribeConfigsResponse(qint16 version, const QByteArray& body);

    struct PartitionError
    {
        TopicPartition partition;
        qint16 errorCode = 0;
        std::optional<QString> errorMessage;
    };
    struct AlterPartitionReassignmentsResponse
    {
        qint16 errorCode = 0;
        std::optional<QString> errorMessage;
        QList<PartitionError> partitions;
    };
    static QByteArray encodeAlterPartitionReassignmentsRequest(
        qint16 version, qint32 timeoutMs, const QMap<TopicPartition, std::optional<QList<int>>>& reassignments);
    static AlterPartitionReassignmentsResponse decodeAlterPartitionReassignmentsResponse(
        qint16 version, const QByteArray& body);

    struct ListPartitionReassignmentsResponse
    {
        qint16 errorCode = 0;
        std::optional<QString> errorMessage;
        QMap<TopicPartition, PartitionReassignment> reassignments;
    };
    static QByteArray encodeListPartitionReassignmentsRequest(
        qint16 version, qint32 timeoutMs, const std::optional<QList<TopicPartition>>& partitions);
    static ListPartitionReassignmentsResponse decodeListPartitionReassignmentsResponse(
        qint16 version, const QByteArray& body);

    static QByteArray encodeListOffsetsRequest(
        qint16 version, const QMap<TopicPartition, qint64>& targets, IsolationLevel isolation);
    static QMap<TopicPartition, ListOffsetsResult> decodeListOffsetsResponse(qint16 version, const QByteArray& body);

    struct SaslHandshakeResponse
    {
        qint16 errorCode = 0;
        QStringList mechanisms;
    };
    static QByteArray encodeSaslHandshakeRequest(qint16 version, const QString& mechanism);
    static SaslHandshakeResponse decodeSaslHandshakeResponse(qint16 version, const QByteArray& body);

    struct SaslAuthenticateResponse
    {
        qint16 errorCode = 0;
        std::optional<QString> errorMessage;
        QByteArray authBytes;
        qint64 sessionLifetimeMs = 0;
    };
    static QByteArray encodeSaslAuthenticateRequest(qint16 version, const QByteArray& authBytes);
    static SaslAuthenticateResponse decodeSaslAuthenticateResponse(qint16 version, const QByteArray& body);
};

} // namespace orvanta::kafka::protocol
