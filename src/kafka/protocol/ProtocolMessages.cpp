/*
 * Turns typed requests into Kafka wire bytes and broker answers back into typed results. The API
 * encoders yield a bare body; encodeRequestFrame puts size and header before it, and
 * decodeResponseHeader later splits the correlation id from the body for the matching decoder.
 * Both sides of an exchange need the same version, since it decides which fields exist and whether
 * the compact form is used. Fields carry no names on the wire, so reads and writes must stay in
 * protocol order, and unwanted values are still read to move on. Broker error codes are returned
 * in the results for the caller to check.
 */
#include "kafka/protocol/ProtocolMessages.h"

#include "kafka/protocol/KafkaErrorCode.h"
#include "kafka/protocol/ProtocolException.h"
#include "kafka/protocol/ProtocolReader.h"
#include "kafka/protocol/ProtocolWriter.h"

namespace orvanta::kafka::protocol {

namespace {

// Answers for message bodies; the header versions are looked up separately in ApiKeys.
bool flexible(ApiKey key, qint16 version)
{
    return ApiKeys::isFlexible(key, version);
}

// Topics in first-seen order, each with its partitions in the map's order.
template <typename T> QList<QPair<QString, QList<QPair<int, T>>>> groupByTopic(const QMap<TopicPartition, T>& map)
{
    QList<QPair<QString, QList<QPair<int, T>>>> grouped;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        // Looking at the last group alone is enough only while the map's order keeps a topic's
        // partitions together. Keys (a,0), (a,2), (b,1) give a with 0 and 2, then b with 1; a
        // topic that came back later would get a second group.
        if (grouped.isEmpty() || grouped.last().first != it.key().topic)
            grouped.append({ it.key().topic, {} });
        grouped.last().second.append({ it.key().partition, it.value() });
    }
    return grouped;
}

// Reads the nested topic and partition arrays that many responses share; the
// reader is at the start of each partition's fields when perPartition(topic) runs.
template <typename PerPartition>
void readTopicPartitions(ProtocolReader& r, int minPartitionSize, PerPartition perPartition)
{
    // A topic takes at least 3 bytes: in the compact form one each for an empty name, an empty
    // partition array and an empty tagged section.
    const int topicCount = r.readArrayLength(3);
    for (int t = 0; t < topicCount; ++t) {
        const QString topic = r.readString();
        const int partitionCount = r.readArrayLength(minPartitionSize);
        for (int p = 0; p < partitionCount; ++p) {
            // The callback must consume all fields of the partition and stop before its tagged
            // section, which is read here. One field too few or too many shifts everything that
            // follows.
            perPartition(topic);
            r.readTaggedFields();
        }
        r.readTaggedFields();
    }
}

// Writes a map as topic and partition arrays; perPartition(partition, value)
// writes each partition's fields.
template <typename T, typename PerPartition>
void writeTopicPartitions(ProtocolWriter& w, const QMap<TopicPartition, T>& map, PerPartition perPartition)
{
    // Grouping comes first because the counts of topics and partitions go out ahead of their
    // elements. An empty map becomes an array of length 0, not a null array.
    const auto topics = groupByTopic(map);
    w.writeArrayLength(static_cast<int>(topics.size()));
    for (const auto& [topic, partitions] : topics) {
        w.writeString(topic);
        w.writeArrayLength(static_cast<int>(partitions.size()));
        for (const auto& [partition, value] : partitions) {
            perPartition(partition, value);
            w.writeEmptyTaggedFields();
        }
        w.writeEmptyTaggedFields();
    }
}

// Shared by Metadata and DescribeCluster, whose broker entries start with the same fields.
// Metadata version 0 has no rack, so node.rack then keeps its default.
Node readBroker(ProtocolReader& r, bool withRack)
{
    Node node;
    node.id = r.readInt32();
    node.host = r.readString();
    node.port = r.readInt32();
    if (withRack)
        node.rack = r.readNullableString();
    r.readTaggedFields();
    return node;
}

} // namespace

QByteArray ProtocolMessages::encodeRequestFrame(
    ApiKey key, qint16 version, qint32 correlationId, const QString& clientId, const QByteArray& body)
{
    // The header's client id is always a classic nullable string, also in v2.
    ProtocolWriter header(false);
    header.writeInt16(static_cast<qint16>(key));
    header.writeInt16(version);
    header.writeInt32(correlationId);
    header.writeNullableString(clientId);
    // The header writer is a classic one, so the empty tagged section of header version 2 is
    // written by hand as a zero count.
    if (ApiKeys::requestHeaderVersion(key, version) >= 2)
        header.writeUnsignedVarint(0);
    ProtocolWriter frame(false);
    // The size counts header and body but not its own four bytes. With client id "abc" and a body
    // of 10 bytes, a version 2 header takes 2 + 2 + 4 + 5 + 1 = 14 bytes, so the size says 24 and
    // the whole frame has 28.
    frame.writeInt32(static_cast<qint32>(header.data().size() + body.size()));
    frame.writeRaw(header.data());
    frame.writeRaw(body);
    return frame.data();
}

// The frame must come without its leading size, since the first value read is the correlation id.
// The body pointer must not be null; it receives what is left after the header.
qint32 ProtocolMessages::decodeResponseHeader(ApiKey key, qint16 version, const QByteArray& frame, QByteArray* body)
{
    // Header version 1 adds a tagged section after the id. With version 0 the reader is classic
    // and the readTaggedFields call below has to consume nothing, so that the body starts at byte
    // 4.
    const bool tagged = ApiKeys::responseHeaderVersion(key, version) >= 1;
    ProtocolReader r(frame, tagged);
    const qint32 correlationId = r.readInt32();
    r.readTaggedFields();
    *body = frame.mid(r.position());
    return correlationId;
}

// ---- ApiVersions

QByteArray ProtocolMessages::encodeApiVersionsRequest(
    qint16 version, const QString& softwareName, const QString& softwareVersion)
{
    ProtocolWriter w(flexible(ApiKey::ApiVersions, version));
    // Before version 3 the request has no fields and the body stays empty.
    if (version >= 3) {
        w.writeString(softwareName);
        w.writeString(softwareVersion);
        w.writeEmptyTaggedFields();
    }
    return w.data();
}

ProtocolMessages::ApiVersionsResponse ProtocolMessages::decodeApiVersionsResponse(
    qint16 version, const QByteArray& body)
{
    ApiVersionsResponse response;
    {
        // The error code comes first in all versions, so a second reader can fetch it before the
        // layout is known. A broker that does not support the requested version answers in the
        // version 0 layout; read as version 3, its four-byte array length would be taken for a
        // compact one.
        ProtocolReader peek(body);
        response.errorCode = peek.readInt16();
    }
    if (response.errorCode == KafkaErrorCode::UnsupportedVersion)
        version = 0;
    // Has to come after the fallback to version 0 above, which also switches off the throttle time
    // below.
    const bool flex = flexible(ApiKey::ApiVersions, version);
    ProtocolReader r(body, flex);
    // Steps over the error code that the peek has already taken.
    r.readInt16();
    // An entry is at least three 16-bit numbers: the key and its lowest and highest version, 6
    // bytes.
    const int count = r.readArrayLength(6);
    for (int i = 0; i < count; ++i) {
        const qint16 key = r.readInt16();
        ApiVersionRange range;
        range.minVersion = r.readInt16();
        range.maxVersion = r.readInt16();
        r.readTaggedFields();
        response.versions.apis.insert(key, range);
    }
    if (version >= 1)
        r.readInt32(); // throttle time
    BrokerApiVersions& versions = response.versions;
    // The feature data are optional tagged fields, so a broker may leave them out and the defaults
    // remain. The data of a tag has its own reader, so a tag not handled here is passed over
    // without moving r out of place.
    r.readTaggedFields([&versions](quint32 tag, const QByteArray& data) {
        ProtocolReader t(data, true);
        if (tag == 0) {
            const int n = t.readArrayLength(5);
            for (int i = 0; i < n; ++i) {
                const QString name = t.readString();
                ApiVersionRange range;
                range.minVersion = t.readInt16();
                range.maxVersion = t.readInt16();
                t.readTaggedFields();
                versions.supportedFeatures.insert(name, range);
            }
        } else if (tag == 1) {
            versions.finalizedFeaturesEpoch = t.readInt64();
        } else if (tag == 2) {
            const int n = t.readArrayLength(5);
            for (int i = 0; i < n; ++i) {
                const QString name = t.readString();
                // The highest level comes before the lowest here, the reverse of the supported
                // features above.
                const qint16 maxLevel = t.readInt16();
                t.readInt16(); // min level
                t.readTaggedFields();
                versions.finalizedFeatures.insert(name, maxLevel);
            }
        }
    });
    return response;
}

// ---- Metadata

QByteArray ProtocolMessages::encodeMetadataRequest(qint16 version, const std::optional<QStringList>& topics)
{
    ProtocolWriter w(flexible(ApiKey::Metadata, version));
    // No list asks for all topics and goes out as a null array, while an empty list asks for none.
    // The protocol makes this difference from version 1 on.
    if (!topics) {
        w.writeArrayLength(-1);
    } else {
        w.writeArrayLength(static_cast<int>(topics->size()));
        for (const QString& topic : *topics) {
            if (version >= 10)
                w.writeRaw(QByteArray(16, '\0')); // topic id: none, look up by name
            w.writeString(topic);
            w.writeEmptyTaggedFields();
        }
    }
    if (version >= 4)
        w.writeBool(false); // allow auto topic creation
    // The cluster flag exists in versions 8 to 10 only: a version 9 request ends with three flags,
    // a version 12 request with two. The decoder has the same range for the matching answer field.
    if (version >= 8 && version <= 10)
        w.writeBool(false); // include cluster authorized operations
    if (version >= 8)
        w.writeBool(false); // include topic authorized operations
    w.writeEmptyTaggedFields();
    return w.data();
}

ClusterMetadata ProtocolMessages::decodeMetadataResponse(qint16 version, const QByteArray& body)
{
    ProtocolReader r(body, flexible(ApiKey::Metadata, version));
    ClusterMetadata md;
    if (version >= 3)
        r.readInt32(); // throttle time
    // The smallest broker entry is that of version 0 with an empty host: 4 bytes for the id, 2 for
    // the string length and 4 for the port.
    const int brokerCount = r.readArrayLength(10);
    for (int i = 0; i < brokerCount; ++i)
        md.brokers.append(readBroker(r, version >= 1));
    if (version >= 2)
        md.clusterId = r.readNullableString();
    if (version >= 1)
        md.controllerId = r.readInt32();
    const int topicCount = r.readArrayLength(4);
    for (int i = 0; i < topicCount; ++i) {
        TopicMetadata topic;
        // A topic with an error stays in the list with its code, and so do its partitions, so
        // callers must look at the codes before using the other fields.
        topic.errorCode = r.readInt16();
        // From version 12 on the name may be null on the wire; it becomes an empty name here.
        topic.name = version >= 12 ? r.readNullableString().value_or(QString()) : r.readString();
        if (version >= 10)
            r.readRaw(16); // topic id
        if (version >= 1)
            topic.internal = r.readBool();
        const int partitionCount = r.readArrayLength(14);
        for (int p = 0; p < partitionCount; ++p) {
            PartitionMetadata partition;
            partition.errorCode = r.readInt16();
            partition.partition = r.readInt32();
            partition.leader = r.readInt32();
            // Where a version lacks a field, the struct's default stays. This holds for the
            // offline replicas below as well.
            if (version >= 7)
                partition.leaderEpoch = r.readInt32();
            partition.replicas = r.readInt32Array();
            partition.isr = r.readInt32Array();
            if (version >= 5)
                partition.offlineReplicas = r.readInt32Array();
            r.readTaggedFields();
            topic.partitions.append(partition);
        }
        if (version >= 8)
            r.readInt32(); // topic authorized operations
        r.readTaggedFields();
        md.topics.append(topic);
    }
    // Nothing is kept from this number, but leaving it unread would make the tagged section start
    // four bytes too early.
    if (version >= 8 && version <= 10)
        r.readInt32(); // cluster authorized operations
    r.readTaggedFields();
    return md;
}

// ---- DescribeCluster

QByteArray ProtocolMessages::encodeDescribeClusterRequest(qint16 version, bool includeAuthorizedOperations)
{
    // DescribeCluster is flexible from its version 0 on, so the compact form is fixed here and in
    // the decoder without a lookup.
    ProtocolWriter w(true);
    w.writeBool(includeAuthorizedOperations);
    if (version >= 1)
        w.writeInt8(1); // endpoint type: brokers
    w.writeEmptyTaggedFields();
    return w.data();
}

ProtocolMessages::DescribeClusterResponse ProtocolMessages::decodeDescribeClusterResponse(
    qint16 version, const QByteArray& body)
{
    ProtocolReader r(body, true);
    DescribeClusterResponse response;
    r.readInt32(); // throttle time
    response.errorCode = r.readInt16();
    response.errorMessage = r.readNullableString();
    if (version >= 1)
        r.readInt8(); // endpoint type
    response.clusterId = r.readString();
    response.controllerId = r.readInt32();
    const int count = r.readArrayLength(10);
    // The rack is part of the broker entry in all versions of this API, unlike in Metadata.
    for (int i = 0; i < count; ++i)
        response.brokers.append(readBroker(r, true));
    // The field is there even when the request did not ask for it; Kafka then sends the lowest
    // 32-bit value, -2147483648, which is not a set of operations.
    response.authorizedOperations = r.readInt32();
    r.readTaggedFields();
    return response;
}

// ---- DescribeLogDirs

QByteArray ProtocolMessages::encodeDescribeLogDirsRequest(qint16 version)
{
    ProtocolWriter w(flexible(ApiKey::DescribeLogDirs, version));
    w.writeArrayLength(-1); // all topics
    w.writeEmptyTaggedFields();
    return w.data();
}

ProtocolMessages::DescribeLogDirsResponse ProtocolMessages::decodeDescribeLogDirsResponse(
    qint16 version, const QByteArray& body)
{
    ProtocolReader r(body, flexible(ApiKey::DescribeLogDirs, version));
    DescribeLogDirsResponse response;
    r.readInt32(); // throttle time
    // Before version 3 there is no code for the whole answer, so errorCode keeps its default and
    // errors show per directory only.
    if (version >= 3)
        response.errorCode = r.readInt16();
    const int dirCount = r.readArrayLength(4);
    for (int i = 0; i < dirCount; ++i) {
        LogDirDescription dir;
        dir.errorCode = r.readInt16();
        dir.path = r.readString();
        // 21 bytes are the partition's fixed fields: 4 for the index, 8 for the size, 8 for the
        // lag and 1 for the flag. Replicas are kept per directory, because a partition that is
        // being moved between directories is listed in both, with future set on the new copy.
        readTopicPartitions(r, 21, [&](const QString& topic) {
            const int partition = r.readInt32();
            ReplicaLogInfo info;
            info.size = r.readInt64();
            info.offsetLag = r.readInt64();
            info.future = r.readBool();
            dir.replicas.insert(TopicPartition { topic, partition }, info);
        });
        // The volume sizes follow the topics, so they can be read only after the whole nested
        // array. Older versions leave the defaults.
        if (version >= 4) {
            dir.totalBytes = r.readInt64();
            dir.usableBytes = r.readInt64();
        }
        r.readTaggedFields();
        response.logDirs.append(dir);
    }
    r.readTaggedFields();
    return response;
}

// ---- IncrementalAlterConfigs

QByteArray ProtocolMessages::encodeIncrementalAlterConfigsRequest(
    qint16 version, const QList<ConfigResourceAlteration>& alterations, bool validateOnly)
{
    ProtocolWriter w(flexible(ApiKey::IncrementalAlterConfigs, version));
    w.writeArrayLength(static_cast<int>(alterations.size()));
    for (const ConfigResourceAlteration& alteration : alterations) {
        w.writeInt8(static_cast<qint8>(alteration.resource.type));
        w.writeString(alteration.resource.name);
        w.writeArrayLength(static_cast<int>(alteration.ops.size()));
        for (const AlterConfigOp& op : alteration.ops) {
            w.writeString(op.name);
            w.writeInt8(static_cast<qint8>(op.op));
            // Written as nullable because an operation such as deleting a key needs no value.
            w.writeNullableString(op.value);
            w.writeEmptyTaggedFields();
        }
        w.writeEmptyTaggedFields();
    }
    // One flag covers the whole request: when it is set, the broker checks the alterations and
    // applies none.
    w.writeBool(validateOnly);
    w.writeEmptyTaggedFields();
    return w.data();
}

QList<ProtocolMessages::ResourceError> ProtocolMessages::decodeIncrementalAlterConfigsResponse(
    qint16 version, const QByteArray& body)
{
    ProtocolReader r(body, flexible(ApiKey::IncrementalAlterConfigs, version));
    QList<ResourceError> results;
    r.readInt32(); // throttle time
    // 6 bytes is the smallest compact entry: 2 for the code and one each for a null message, the
    // type, an empty name and an empty tagged section.
    const int count = r.readArrayLength(6);
    for (int i = 0; i < count; ++i) {
        ResourceError result;
        result.errorCode = r.readInt16();
        result.errorMessage = r.readNullableString();
        // The answer names the resource, so a result can be matched by it and not by its place in
        // the request. The cast takes the number without a check.
        result.resource.type = static_cast<ConfigResourceType>(r.readInt8());
        result.resource.name = r.readString();
        r.readTaggedFields();
        results.append(result);
    }
    r.readTaggedFields();
    return results;
}

// ---- DescribeConfigs

QByteArray ProtocolMessages::encodeDescribeConfigsRequest(
    qint16 version, const QList<ConfigResource>& resources, bool includeSynonyms, bool includeDocumentation)
{
    ProtocolWriter w(flexible(ApiKey::DescribeConfigs, version));
    w.writeArrayLength(static_cast<int>(resources.size()));
    for (const ConfigResource& resource : resources) {
        w.writeInt8(static_cast<qint8>(resource.type));
        w.writeString(resource.name);
        w.writeArrayLength(-1); // all keys
        w.writeEmptyTaggedFields();
    }
    // A flag that the version does not know is left out without notice: version 0 cannot ask for
    // synonyms, and versions 1 and 2 cannot ask for documentation.
    if (version >= 1)
        w.writeBool(includeSynonyms);
    if (version >= 3)
        w.writeBool(includeDocumentation);
    w.writeEmptyTaggedFields();
    return w.data();
}

QList<ConfigResourceDescription> ProtocolMessages::decodeDescribeConfigsResponse(qint16 version, const QByteArray& body)
{
    ProtocolReader r(body, flexible(ApiKey::DescribeConfigs, version));
    QList<ConfigResourceDescription> results;
    r.readInt32(); // throttle time
    const int count = r.readArrayLength(8);
    for (int i = 0; i < count; ++i) {
        ConfigResourceDescription result;
        result.errorCode = r.readInt16();
        result.errorMessage = r.readNullableString();
        result.resource.type = static_cast<ConfigResourceType>(r.readInt8());
        result.resource.name = r.readString();
        const int entryCount = r.readArrayLength(5);
        for (int e = 0; e < entryCount; ++e) {
            ConfigEntryDescription entry;
            entry.name = r.readString();
            entry.value = r.readNullableString();
            entry.readOnly = r.readBool();
            // Version 0 has a one-byte default flag where later versions have the source. It is
            // read to reach the sensitive flag, and entry.source keeps its default.
            if (version == 0)
                r.readBool(); // is default
            if (version >= 1)
                entry.source = static_cast<ConfigSource>(r.readInt8());
            entry.sensitive = r.readBool();
            if (version >= 1) {
                // A synonym takes at least 3 bytes: one each for an empty name, a null value and
                // the source. Reading them in the order received keeps the broker's order of
                // precedence.
                const int synonymCount = r.readArrayLength(3);
                for (int s = 0; s < synonymCount; ++s) {
                    ConfigSynonym synonym;
                    synonym.name = r.readString();
                    synonym.value = r.readNullableString();
                    synonym.source = static_cast<ConfigSource>(r.readInt8());
                    r.readTaggedFields();
                    entry.synonyms.append(synonym);
                }
            }
            // Type and documentation come after the synonyms, so the order of these two blocks
            // must stay.
            if (version >= 3) {
                entry.configType = r.readInt8();
                entry.documentation = r.readNullableString();
            }
            r.readTaggedFields();
            result.entries.append(entry);
        }
        r.readTaggedFields();
        results.append(result);
    }
    r.readTaggedFields();
    return results;
}

// ---- AlterPartitionReassignments

QByteArray ProtocolMessages::encodeAlterPartitionReassignmentsRequest(
    qint16 version, qint32 timeoutMs, const QMap<TopicPartition, std::optional<QList<int>>>& reassignments)
{
    Q_UNUSED(version)
    ProtocolWriter w(true);
    w.writeInt32(timeoutMs);
    // An optional without a value goes out as a null array, which tells Kafka to cancel the
    // partition's pending reassignment. A list is the new replica set, in the order given.
    writeTopicPartitions(w, reassignments, [&w](int partition, const std::optional<QList<int>>& replicas) {
        w.writeInt32(partition);
        w.writeNullableInt32Array(replicas);
    });
    w.writeEmptyTaggedFields();
    return w.data();
}

ProtocolMessages::AlterPartitionReassignmentsResponse ProtocolMessages::decodeAlterPartitionReassignmentsResponse(
    qint16 version, const QByteArray& body)
{
    Q_UNUSED(version)
    ProtocolReader r(body, true);
    AlterPartitionReassignmentsResponse response;
    r.readInt32(); // throttle time
    response.errorCode = r.readInt16();
    response.errorMessage = r.readNullableString();
    // 8 bytes are 4 for the index, 2 for the code, 1 for a null message and 1 for an empty tagged
    // section. Partitions that were accepted are listed too, with code 0, so an entry alone does
    // not mean a failure.
    readTopicPartitions(r, 8, [&](const QString& topic) {
        PartitionError error;
        error.partition = TopicPartition { topic, r.readInt32() };
        error.errorCode = r.readInt16();
        error.errorMessage = r.readNullableString();
        response.partitions.append(error);
    });
    r.readTaggedFields();
    return response;
}

// ---- ListPartitionReassignments

QByteArray ProtocolMessages::encodeListPartitionReassignmentsRequest(
    qint16 version, qint32 timeoutMs, const std::optional<QList<TopicPartition>>& partitions)
{
    Q_UNUSED(version)
    ProtocolWriter w(true);
    w.writeInt32(timeoutMs);
    // No list asks for all reassignments in progress and is sent as a null array.
    if (!partitions) {
        w.writeArrayLength(-1);
    } else {
        // The map serves to sort the partitions and drop duplicates before grouping; its bool
        // values are never used. Given (b,1), (a,0), (b,1), the request names a with 0 and b with
        // 1 once.
        QMap<TopicPartition, bool> keyed;
        for (const TopicPartition& tp : *partitions)
            keyed.insert(tp, true);
        const auto topics = groupByTopic(keyed);
        w.writeArrayLength(static_cast<int>(topics.size()));
        for (const auto& [topic, indexes] : topics) {
            w.writeString(topic);
            w.writeArrayLength(static_cast<int>(indexes.size()));
            // Partitions are bare numbers in this request, without a tagged section of their own,
            // so writeTopicPartitions does not fit here.
            for (const auto& entry : indexes)
                w.writeInt32(entry.first);
            w.writeEmptyTaggedFields();
        }
    }
    w.writeEmptyTaggedFields();
    return w.data();
}

ProtocolMessages::ListPartitionReassignmentsResponse ProtocolMessages::decodeListPartitionReassignmentsResponse(
    qint16 version, const QByteArray& body)
{
    Q_UNUSED(version)
    ProtocolReader r(body, true);
    ListPartitionReassignmentsResponse response;
    r.readInt32(); // throttle time
    response.errorCode = r.readInt16();
    response.errorMessage = r.readNullableString();
    // The 8 bytes are 4 for the index, one for each of the three arrays when empty, and one for an
    // empty tagged section.
    readTopicPartitions(r, 8, [&](const QString& topic) {
        const int partition = r.readInt32();
        PartitionReassignment reassignment;
        reassignment.replicas = r.readInt32Array();
        reassignment.addingReplicas = r.readInt32Array();
        reassignment.removingReplicas = r.readInt32Array();
        response.reassignments.insert(TopicPartition { topic, partition }, reassignment);
    });
    r.readTaggedFields();
    return response;
}

// ---- ListOffsets

QByteArray ProtocolMessages::encodeListOffsetsRequest(
    qint16 version, const QMap<TopicPartition, qint64>& targets, IsolationLevel isolation)
{
    ProtocolWriter w(flexible(ApiKey::ListOffsets, version));
    w.writeInt32(-1); // replica id: an ordinary client
    if (version >= 2)
        w.writeInt8(static_cast<qint8>(isolation));
    writeTopicPartitions(w, targets, [&w, version](int partition, qint64 timestamp) {
        w.writeInt32(partition);
        if (version >= 4)
            w.writeInt32(-1); // current leader epoch: not known
        // The target goes out as given, so Kafka's special values, -1 for the latest and -2 for
        // the earliest offset, travel the same way as a real timestamp.
        w.writeInt64(timestamp);
    });
    w.writeEmptyTaggedFields();
    return w.data();
}

QMap<TopicPartition, ListOffsetsResult> ProtocolMessages::decodeListOffsetsResponse(
    qint16 version, const QByteArray& body)
{
    ProtocolReader r(body, flexible(ApiKey::ListOffsets, version));
    QMap<TopicPartition, ListOffsetsResult> results;
    if (version >= 2)
        r.readInt32(); // throttle time
    // 22 bytes are 4 for the index, 2 for the code and 8 each for timestamp and offset; the leader
    // epoch adds 4 more from version 4 on.
    readTopicPartitions(r, 22, [&](const QString& topic) {
        const int partition = r.readInt32();
        ListOffsetsResult result;
        // Errors are given per partition, so one answer can hold good offsets next to failed ones.
        result.errorCode = r.readInt16();
        result.timestamp = r.readInt64();
        result.offset = r.readInt64();
        if (version >= 4)
            result.leaderEpoch = r.readInt32();
        results.insert(TopicPartition { topic, partition }, result);
    });
    r.readTaggedFields();
    return results;
}

// ---- SASL

QByteArray ProtocolMessages::encodeSaslHandshakeRequest(qint16 version, const QString& mechanism)
{
    // SaslHandshake has no flexible version, so writer and reader are fixed to the classic form
    // and tagged sections do not occur.
    Q_UNUSED(version)
    ProtocolWriter w(false);
    w.writeString(mechanism);
    return w.data();
}

ProtocolMessages::SaslHandshakeResponse ProtocolMessages::decodeSaslHandshakeResponse(
    qint16 version, const QByteArray& body)
{
    Q_UNUSED(version)
    ProtocolReader r(body, false);
    SaslHandshakeResponse response;
    response.errorCode = r.readInt16();
    // The list is read whatever the code says: when Kafka refuses the mechanism, it still names
    // those it has enabled. An entry takes at least the 2 bytes of its string length.
    const int count = r.readArrayLength(2);
    for (int i = 0; i < count; ++i)
        response.mechanisms.append(r.readString());
    return response;
}

QByteArray ProtocolMessages::encodeSaslAuthenticateRequest(qint16 version, const QByteArray& authBytes)
{
    ProtocolWriter w(flexible(ApiKey::SaslAuthenticate, version));
    // The bytes are the mechanism's own message and are passed on unread. A mechanism with several
    // rounds, such as SCRAM, needs one request for each client message.
    w.writeBytes(authBytes);
    w.writeEmptyTaggedFields();
    return w.data();
}

ProtocolMessages::SaslAuthenticateResponse ProtocolMessages::decodeSaslAuthenticateResponse(
    qint16 version, const QByteArray& body)
{
    ProtocolReader r(body, flexible(ApiKey::SaslAuthenticate, version));
    SaslAuthenticateResponse response;
    response.errorCode = r.readInt16();
    response.errorMessage = r.readNullableString();
    response.authBytes = r.readBytes();
    // Version 0 does not report a lifetime, so the default stays. In Kafka a value above 0 is the
    // time within which the client has to authenticate again.
    if (version >= 1)
        response.sessionLifetimeMs = r.readInt64();
    r.readTaggedFields();
    return response;
}

} // namespace orvanta::kafka::protocol
