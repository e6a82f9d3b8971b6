/*
 * Compares the Kafka protocol encoder and decoder with byte sequences written out in hex. The
 * first tests cover the primitives of ProtocolWriter and ProtocolReader: varints, the classic and
 * compact forms, tagged fields and malformed input. The later ones build on them and go through
 * ProtocolMessages, one request or response at a time, in versions chosen where the layout
 * changes. Numbers are big-endian, and in flexible versions a length is stored as a varint one
 * higher than its value, with 0 for null.
 */
#include "kafka/protocol/ApiKey.h"
#include "kafka/protocol/KafkaErrorCode.h"
#include "kafka/protocol/ProtocolException.h"
#include "kafka/protocol/ProtocolMessages.h"
#include "kafka/protocol/ProtocolReader.h"
#include "kafka/protocol/ProtocolWriter.h"

#include <QtTest/QTest>
#include <limits>

using namespace orvanta::kafka::protocol;

namespace {

// Spaces are dropped, so the literals can be grouped by field.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

} // namespace

class tst_ProtocolCodec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows sit where the length changes: 127 is the last value of one byte, 16384 the first of
    // three. 300 is 2 * 128 + 44, so the low seven bits 44 go first with the continuation bit, as
    // ac, and then 02.
    void unsignedVarints_data()
    {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("0") << 0u << hex("00");
        QTest::newRow("127") << 127u << hex("7f");
        QTest::newRow("128") << 128u << hex("80 01");
        QTest::newRow("300") << 300u << hex("ac 02");
        QTest::newRow("16384") << 16384u << hex("80 80 01");
        QTest::newRow("max") << 0xffffffffu << hex("ff ff ff ff 0f");
    }
    void unsignedVarints()
    {
        QFETCH(quint32, value);
        QFETCH(QByteArray, bytes);
        ProtocolWriter w;
        w.writeUnsignedVarint(value);
        QCOMPARE(w.data(), bytes);
        ProtocolReader r(bytes);
        QCOMPARE(r.readUnsignedVarint(), value);
        // Fails if the reader took fewer bytes than the writer made.
        QVERIFY(r.atEnd());
    }

    // Signed values are zigzag coded before the varint: 0, -1, 1 become 0, 1, 2. So -64 becomes
    // 127 and still fits one byte, while 64 becomes 128 and needs two. The smallest value maps to
    // the largest unsigned one.
    void signedVarints_data()
    {
        QTest::addColumn<qint32>("value");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("0") << 0 << hex("00");
        QTest::newRow("-1") << -1 << hex("01");
        QTest::newRow("1") << 1 << hex("02");
        QTest::newRow("-64") << -64 << hex("7f");
        QTest::newRow("64") << 64 << hex("80 01");
        QTest::newRow("min") << std::numeric_limits<qint32>::min() << hex("ff ff ff ff 0f");
    }
    void signedVarints()
    {
        QFETCH(qint32, value);
        QFETCH(QByteArray, bytes);
        ProtocolWriter w;
        w.writeVarint(value);
        QCOMPARE(w.data(), bytes);
        QCOMPARE(ProtocolReader(bytes).readVarint(), value);
    }

    void compactAndClassicForms()
    {
        // Classic form: strings have a two-byte length, arrays and bytes a four-byte one, and null
        // is length -1, seen as ffff and ffffffff.
        ProtocolWriter classic(false);
        classic.writeString(QStringLiteral("ab"));
        classic.writeNullableString(std::nullopt);
        classic.writeArrayLength(-1);
        classic.writeInt32Array({ 1 });
        classic.writeBytes("x");
        QCOMPARE(classic.data(), hex("0002 6162 ffff ffffffff 00000001 00000001 00000001 78"));

        // The same values in compact form. "ab" has length 2 and is written as 03, the array of
        // one element as 02, both nulls as 00. The last 00 is the empty tag section.
        ProtocolWriter compact(true);
        compact.writeString(QStringLiteral("ab"));
        compact.writeNullableString(std::nullopt);
        compact.writeArrayLength(-1);
        compact.writeInt32Array({ 1 });
        compact.writeBytes("x");
        compact.writeEmptyTaggedFields();
        QCOMPARE(compact.data(), hex("03 6162 00 00 02 00000001 02 78 00"));

        // Reads in the order of writing, as the bytes carry no types. A null array comes back as
        // length -1, distinct from an empty one.
        ProtocolReader r(compact.data(), true);
        QCOMPARE(r.readString(), QStringLiteral("ab"));
        QCOMPARE(r.readNullableString(), std::nullopt);
        QCOMPARE(r.readArrayLength(), -1);
        QCOMPARE(r.readInt32Array(), QList<int> { 1 });
        QCOMPARE(r.readBytes(), QByteArray("x"));
        r.readTaggedFields();
        QVERIFY(r.atEnd());
    }

    void taggedFieldsAreReadAndSkipped()
    {
        // Two tagged fields: tag 0 with 2 bytes, tag 5 with 1 byte, then an int8.
        ProtocolReader r(hex("02 00 02 abcd 05 01 ee 7f"), true);
        QList<quint32> tags;
        QList<QByteArray> values;
        // Each field is its tag, its size and its data. The size is what lets a reader step over a
        // tag it does not know.
        r.readTaggedFields([&](quint32 tag, const QByteArray& data) {
            tags.append(tag);
            values.append(data);
        });
        QCOMPARE(tags, (QList<quint32> { 0, 5 }));
        QCOMPARE(values, (QList<QByteArray> { hex("abcd"), hex("ee") }));
        // Reads correctly only if the section was consumed to its last byte.
        QCOMPARE(r.readInt8(), qint8(0x7f));
    }

    // Each row breaks one rule of the format, and the what column picks the read that has to
    // notice it.
    void malformedInputThrows_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("flexible");
        QTest::addColumn<int>("what"); // 0 string, 1 varint, 2 array, 3 int64, 4 tagged fields
        QTest::newRow("truncated int64") << hex("00 01 02") << false << 3;
        QTest::newRow("string longer than data") << hex("0005 6162") << false << 0;
        // fffe is -2. Only -1 stands for null, so other negative lengths are malformed.
        QTest::newRow("negative string length") << hex("fffe") << false << 0;
        QTest::newRow("null where string required") << hex("ffff") << false << 0;
        QTest::newRow("compact null where string required") << hex("00") << true << 0;
        QTest::newRow("varint of six bytes") << hex("ff ff ff ff ff 01") << false << 1;
        // Four bytes carry 28 bits, which leaves 4 for the fifth. 1f has a fifth bit set and would
        // overflow; 0f is the largest that fits.
        QTest::newRow("varint over 32 bits") << hex("ff ff ff ff 1f") << false << 1;
        // Claims 2147483647 elements with one byte left. The count has to be refused before anyone
        // reserves memory for it.
        QTest::newRow("array count beyond data") << hex("7fffffff 00") << false << 2;
        QTest::newRow("compact array beyond data") << hex("ff ff ff ff 0f") << true << 2;
        // ffffffff would be a null array, fffffffe is -2 and has no meaning.
        QTest::newRow("negative array length") << hex("fffffffe") << false << 2;
        // The field claims 16 bytes and one follows.
        QTest::newRow("tagged field beyond data") << hex("01 00 10 aa") << true << 4;
        // The varint decodes to 65535 fields with no data behind it.
        QTest::newRow("tagged count beyond data") << hex("ff ff 03") << true << 4;
    }
    void malformedInputThrows()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, flexible);
        QFETCH(int, what);
        ProtocolReader r(bytes, flexible);
        try {
            switch (what) {
            case 0:
                r.readString();
                break;
            case 1:
                r.readUnsignedVarint();
                break;
            case 2:
                r.readArrayLength(4);
                break;
            case 3:
                r.readInt64();
                break;
            case 4:
                r.readTaggedFields();
                break;
            }
            // Reached when the read accepted the bytes. QFAIL returns from the test and throws
            // nothing the handler below could take for a result.
            QFAIL("no exception");
        } catch (const ProtocolException& e) {
            QCOMPARE(e.kind(), ProtocolException::Kind::Malformed);
        }
    }

    // The leading size leaves itself out. In the first frame 0c is 12: key 2, version 2,
    // correlation id 4 and client id 2 + 2. In the second, one byte of header tags and a body of
    // five make it 18.
    void requestHeaders()
    {
        // Header v1 (ApiVersions v2 is not flexible): key, version, correlation id, client id.
        QCOMPARE(ProtocolMessages::encodeRequestFrame(ApiKey::ApiVersions, 2, 7, QStringLiteral("ab"), {}),
            hex("0000000c 0012 0002 00000007 0002 6162"));
        // Header v2 adds an empty tagged-field section; the client id stays a classic string.
        QCOMPARE(ProtocolMessages::encodeRequestFrame(ApiKey::ApiVersions, 3, 7, QStringLiteral("ab"),
                     ProtocolMessages::encodeApiVersionsRequest(3, "x", "1")),
            hex("00000012 0012 0003 00000007 0002 6162 00 02 78 02 31 00"));
        // DescribeCluster is flexible from version 0 on, so the empty tag section follows the
        // client id here too. Size 14 is 11 up to the client id, 1 for the tags and 2 for the
        // body.
        QCOMPARE(ProtocolMessages::encodeRequestFrame(ApiKey::DescribeCluster, 0, 1, QStringLiteral("c"),
                     ProtocolMessages::encodeDescribeClusterRequest(0, true)),
            hex("0000000e 003c 0000 00000001 0001 63 00 01 00"));
    }

    // The API and version decide which response header is expected, as the bytes themselves do not
    // say.
    void responseHeaders()
    {
        QByteArray body;
        // v1 (flexible API): correlation id, then tagged fields (one unknown, skipped).
        QCOMPARE(
            ProtocolMessages::decodeResponseHeader(ApiKey::DescribeCluster, 0, hex("0000002a 01 07 01 ff beef"), &body),
            42);
        // The unknown tag 7 with its one byte ff belongs to the header and must not leak into the
        // body.
        QCOMPARE(body, hex("beef"));
        // ApiVersions keeps header v0 even in its flexible versions.
        QCOMPARE(ProtocolMessages::decodeResponseHeader(ApiKey::ApiVersions, 3, hex("00000003 01 02"), &body), 3);
        // Read with a tagged header, 01 would be taken for a field count. A client cannot know yet
        // which version the broker answers in, so this header has to stay the same.
        QCOMPARE(body, hex("01 02"));
    }

    void apiVersionsResponse()
    {
        // v3: error 0, two keys, throttle 0, tags: 0 supported features, 1 epoch, 2 finalized.
        const QByteArray body = hex("0000 03 0003 0000 000c 00 0012 0000 0004 00 00000000"
                                    " 03"
                                    " 00 17 02 11 6d657461646174612e76657273696f6e 0001 0015 00"
                                    " 01 08 0000000000000007"
                                    " 02 17 02 11 6d657461646174612e76657273696f6e 0015 0001 00");
        const auto response = ProtocolMessages::decodeApiVersionsResponse(3, body);
        QCOMPARE(response.errorCode, qint16(0));
        // Keys are looked up by number: 3 is Metadata and 18 is ApiVersions.
        QCOMPARE(response.versions.apis.value(3), (ApiVersionRange { 0, 12 }));
        QCOMPARE(response.versions.apis.value(18), (ApiVersionRange { 0, 4 }));
        QCOMPARE(
            response.versions.supportedFeatures.value(QStringLiteral("metadata.version")), (ApiVersionRange { 1, 21 }));
        // A finalized feature has its highest level first on the wire, 0015 and then 0001, the
        // reverse of a supported one. The result keeps the highest, 21.
        QCOMPARE(response.versions.finalizedFeatures.value(QStringLiteral("metadata.version")), qint16(21));
        QCOMPARE(response.versions.finalizedFeaturesEpoch, qint64(7));
    }

    void apiVersionsUnsupportedAnswersInVersionZero()
    {
        // Asked in v3, an older broker answers in v0: UNSUPPORTED_VERSION with its own ranges.
        const QByteArray body = hex("0023 00000001 0012 0000 0002");
        // The decoder is told version 3, but the array count has the classic four bytes. The error
        // code comes first in either layout, so it can be read before the layout is settled. 0023
        // is 35.
        const auto response = ProtocolMessages::decodeApiVersionsResponse(3, body);
        QCOMPARE(response.errorCode, KafkaErrorCode::UnsupportedVersion);
        QCOMPARE(response.versions.apis.value(18), (ApiVersionRange { 0, 2 }));
    }

    // The choice is the highest version both sides know, or -1 without one. For Metadata 12 is the
    // highest on this side: a broker with 0 to 13 gives 12, one with 0 to 7 gives 7, and 13 to 15
    // has nothing in common.
    void negotiation_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("brokerMin");
        QTest::addColumn<int>("brokerMax");
        QTest::addColumn<int>("chosen");
        QTest::newRow("broker newer") << int(ApiKey::Metadata) << 0 << 13 << 12;
        QTest::newRow("broker older") << int(ApiKey::Metadata) << 0 << 7 << 7;
        QTest::newRow("no overlap above") << int(ApiKey::Metadata) << 13 << 15 << -1;
        // Version 0 of ListOffsets is below the lowest one this side speaks.
        QTest::newRow("no overlap below") << int(ApiKey::ListOffsets) << 0 << 0 << -1;
        QTest::newRow("single version") << int(ApiKey::AlterPartitionReassignments) << 0 << 0 << 0;
    }
    void negotiation()
    {
        QFETCH(int, key);
        QFETCH(int, brokerMin);
        QFETCH(int, brokerMax);
        QFETCH(int, chosen);
        QCOMPARE(ApiKeys::negotiate(static_cast<ApiKey>(key), ApiVersionRange { qint16(brokerMin), qint16(brokerMax) }),
            qint16(chosen));
    }

    void listOffsetsRequest()
    {
        // The special timestamps -2 and -1 ask for the earliest and the latest offset. The map is
        // sorted by its keys, which gives the partitions a fixed order in the expected bytes.
        const QMap<TopicPartition, qint64> targets { { { QStringLiteral("t"), 0 }, -2 },
            { { QStringLiteral("t"), 1 }, -1 } };
        // v6: flexible, with isolation level and current leader epoch.
        QCOMPARE(ProtocolMessages::encodeListOffsetsRequest(6, targets, IsolationLevel::ReadCommitted),
            hex("ffffffff 01 02 02 74 03"
                " 00000000 ffffffff fffffffffffffffe 00"
                " 00000001 ffffffff ffffffffffffffff 00"
                " 00 00"));
        // v1: classic arrays, no isolation level, no leader epoch.
        QCOMPARE(ProtocolMessages::encodeListOffsetsRequest(1, targets, IsolationLevel::ReadUncommitted),
            hex("ffffffff 00000001 0001 74 00000002"
                " 00000000 fffffffffffffffe"
                " 00000001 ffffffffffffffff"));
    }

    void listOffsetsResponse()
    {
        // v4: throttle, one topic, one partition with error 0, timestamp, offset, leader epoch.
        const QByteArray body = hex("00000000 00000001 0001 74 00000001 00000003 0000 000000000000002a"
                                    " 0000000000000063 00000005");
        const auto results = ProtocolMessages::decodeListOffsetsResponse(4, body);
        QCOMPARE(results.size(), 1);
        const ListOffsetsResult result = results.value(TopicPartition { QStringLiteral("t"), 3 });
        // The fields are error, offset, timestamp, leader epoch, while the wire has the timestamp
        // before the offset: 2a is 42 and 63 is 99.
        QCOMPARE(result, (ListOffsetsResult { 0, 99, 42, 5 }));
    }

    void alterPartitionReassignmentsRequest()
    {
        // A list names the new replicas. No list is sent as null and cancels a reassignment in
        // progress, so it must not be encoded as an empty list, which would be 01 instead of 00.
        const QMap<TopicPartition, std::optional<QList<int>>> reassignments {
            { { QStringLiteral("t"), 0 }, QList<int> { 1, 2 } }, { { QStringLiteral("t"), 1 }, std::nullopt }
        };
        QCOMPARE(ProtocolMessages::encodeAlterPartitionReassignmentsRequest(0, 1000, reassignments),
            hex("000003e8 02 02 74 03"
                " 00000000 03 00000001 00000002 00"
                " 00000001 00 00"
                " 00 00"));
    }

    void alterPartitionReassignmentsResponse()
    {
        const QByteArray body = hex("00000000 0000 00 02 02 74 02 00000000 0027 05 6e6f7065 00 00 00");
        const auto response = ProtocolMessages::decodeAlterPartitionReassignmentsResponse(0, body);
        // The request as a whole succeeded. The failure belongs to one partition and is reported
        // there, as 0027, which is 39.
        QCOMPARE(response.errorCode, qint16(0));
        QCOMPARE(response.partitions.size(), 1);
        QCOMPARE(response.partitions[0].partition, (TopicPartition { QStringLiteral("t"), 0 }));
        QCOMPARE(response.partitions[0].errorCode, qint16(39));
        QCOMPARE(response.partitions[0].errorMessage, std::optional<QString>(QStringLiteral("nope")));
    }

    void listPartitionReassignmentsRequestAndResponse()
    {
        // Without a list the topics array is null, which asks for all reassignments.
        QCOMPARE(
            ProtocolMessages::encodeListPartitionReassignmentsRequest(0, 500, std::nullopt), hex("000001f4 00 00"));
        // Partitions 2 and 0 are given in this order and expected as 0 and 2, gathered under a
        // single topic entry.
        QCOMPARE(ProtocolMessages::encodeListPartitionReassignmentsRequest(
                     0, 500, QList<TopicPartition> { { QStringLiteral("t"), 2 }, { QStringLiteral("t"), 0 } }),
            hex("000001f4 02 02 74 03 00000000 00000002 00 00"));
        const QByteArray body = hex("00000000 0000 00 02 02 74 02 00000000 03 00000001 00000002 02 00000002 02"
                                    " 00000001 00 00 00");
        const auto response = ProtocolMessages::decodeListPartitionReassignmentsResponse(0, body);
        // The order is replicas, adding, removing: the partition moves from broker 1 to broker 2
        // and lists both meanwhile.
        QCOMPARE(response.reassignments.value(TopicPartition { QStringLiteral("t"), 0 }),
            (PartitionReassignment { { 1, 2 }, { 2 }, { 1 } }));
    }

    void incrementalAlterConfigsRequest()
    {
        ConfigResourceAlteration alteration;
        alteration.resource = { ConfigResourceType::Topic, QStringLiteral("t") };
        // Delete has no value and is sent with a null one; Set carries its text.
        alteration.ops = { { QStringLiteral("a"), AlterConfigOpType::Delete, std::nullopt },
            { QStringLiteral("b"), AlterConfigOpType::Set, QStringLiteral("1") } };
        // Version 1 is flexible, so each operation, the resource and the request end with a tag
        // section. The last byte but one is the validate-only flag, here 00.
        QCOMPARE(ProtocolMessages::encodeIncrementalAlterConfigsRequest(1, { alteration }, false),
            hex("02 02 02 74 03 02 61 01 00 00 02 62 00 02 31 00 00 00 00"));
        // Version 0 holds the same in classic form: the null value is ffff, there are no tag
        // sections, and the flag 01 is the last byte.
        QCOMPARE(ProtocolMessages::encodeIncrementalAlterConfigsRequest(0, { alteration }, true),
            hex("00000001 02 0001 74 00000002 0001 61 01 ffff 0001 62 00 0001 31 01"));
    }

    void metadataRoundTripOfTheFields_data()
    {
        QTest::addColumn<int>("version");
        // One row for each version from 1 to 12, as fields come and go between them.
        for (int v = 1; v <= 12; ++v)
            QTest::addRow("v%d", v) << v;
    }
    void metadataRoundTripOfTheFields()
    {
        // A response written field by field as the version defines it must read back.
        QFETCH(int, version);
        const bool flex = version >= 9;
        // From version 9 on the writer uses compact lengths. Below that the calls to
        // writeEmptyTaggedFields() must add nothing, so they can stand here without a condition.
        ProtocolWriter w(flex);
        if (version >= 3)
            w.writeInt32(0);
        w.writeArrayLength(1);
        w.writeInt32(1);
        w.writeString(QStringLiteral("h"));
        w.writeInt32(9092);
        w.writeNullableString(QStringLiteral("r1"));
        w.writeEmptyTaggedFields();
        if (version >= 2)
            w.writeNullableString(QStringLiteral("cid"));
        w.writeInt32(1);
        w.writeArrayLength(1);
        w.writeInt16(0);
        w.writeString(QStringLiteral("t"));
        // From version 10 on a topic has a 16-byte id after its name.
        if (version >= 10)
            w.writeRaw(QByteArray(16, '\x01'));
        w.writeBool(true);
        w.writeArrayLength(1);
        w.writeInt16(0);
        w.writeInt32(0);
        w.writeInt32(1);
        // Leader epochs exist from version 7 on.
        if (version >= 7)
            w.writeInt32(3);
        w.writeInt32Array({ 1 });
        w.writeInt32Array({ 1 });
        if (version >= 5)
            w.writeInt32Array({});
        w.writeEmptyTaggedFields();
        // The smallest int32 means that the authorized operations were not asked for.
        if (version >= 8)
            w.writeInt32(std::numeric_limits<qint32>::min());
        w.writeEmptyTaggedFields();
        // The operations of the cluster are in versions 8 to 10 only, those of a topic from 8 on.
        // Mixing the two up would shift what follows.
        if (version >= 8 && version <= 10)
            w.writeInt32(0);
        w.writeEmptyTaggedFields();

        const ClusterMetadata md = ProtocolMessages::decodeMetadataResponse(qint16(version), w.data());
        QCOMPARE(md.brokers, (QList<Node> { { 1, QStringLiteral("h"), 9092, QStringLiteral("r1") } }));
        QCOMPARE(md.controllerId, 1);
        // Where a version lacks the field the result has to say so: no cluster id in version 1,
        // and leader epoch -1 below 7.
        QCOMPARE(md.clusterId, version >= 2 ? std::optional<QString>(QStringLiteral("cid")) : std::nullopt);
        QCOMPARE(md.topics.size(), 1);
        QCOMPARE(md.topics[0].name, QStringLiteral("t"));
        QVERIFY(md.topics[0].internal);
        QCOMPARE(md.topics[0].partitions[0].leader, 1);
        QCOMPARE(md.topics[0].partitions[0].leaderEpoch, version >= 7 ? 3 : -1);
    }

    void describeLogDirsResponse()
    {
        // v4: throttle, error, one dir with one topic, one partition, then total and usable bytes.
        const QByteArray body = hex("00000000 0000 02 0000 05 2f6c6f67 02 02 74 02 00000001 0000000000000400"
                                    " 0000000000000000 00 00 00 0000000000100000 0000000000080000 00 00");
        const auto response = ProtocolMessages::decodeDescribeLogDirsResponse(4, body);
        QCOMPARE(response.logDirs.size(), 1);
        const LogDirDescription& dir = response.logDirs[0];
        QCOMPARE(dir.path, QStringLiteral("/log"));
        QCOMPARE(dir.totalBytes, qint64(0x100000));
        QCOMPARE(dir.usableBytes, qint64(0x80000));
        // Size 0x400 is 1024 bytes, the offset lag is 0, and the last flag tells that this is not
        // a future replica.
        QCOMPARE(dir.replicas.value(TopicPartition { QStringLiteral("t"), 1 }), (ReplicaLogInfo { 1024, 0, false }));
    }

    void describeClusterResponse()
    {
        // v1: throttle, error, null message, endpoint type, cluster id, controller, one broker, operations.
        const QByteArray body
            = hex("00000000 0000 00 01 04 636964 00000001 02 00000001 02 68 00002384 00 00 00000180 00");
        const auto response = ProtocolMessages::decodeDescribeClusterResponse(1, body);
        QCOMPARE(response.clusterId, QStringLiteral("cid"));
        QCOMPARE(response.controllerId, 1);
        // 00002384 is port 9092. The rack is null on the wire and stays absent, not an empty
        // string.
        QCOMPARE(response.brokers, (QList<Node> { { 1, QStringLiteral("h"), 9092, std::nullopt } }));
        // The bit number is the code of the operation: 0x180 has bits 7 and 8 set, which are ALTER
        // and DESCRIBE.
        QCOMPARE(aclOperationsFromBits(response.authorizedOperations),
            (QSet<AclOperation> { AclOperation::ALTER, AclOperation::DESCRIBE }));
    }

    void authorizedOperationBits()
    {
        // Only bit 31 is set in this value. It marks operations that were not asked for and must
        // give an empty set, not UNKNOWN.
        QVERIFY(aclOperationsFromBits(std::numeric_limits<qint32>::min()).isEmpty());
        QCOMPARE(aclOperationsFromBits(1 << 2), QSet<AclOperation> { AclOperation::ALL });
        // A bit beyond the known operations reads as UNKNOWN.
        QCOMPARE(aclOperationsFromBits(1 << 20), QSet<AclOperation> { AclOperation::UNKNOWN });
        QCOMPARE(toString(AclOperation::DESCRIBE_CONFIGS), QStringLiteral("DESCRIBE_CONFIGS"));
    }

    void errorCodes()
    {
        QCOMPARE(KafkaErrorCode::name(3), QStringLiteral("UNKNOWN_TOPIC_OR_PARTITION"));
        QCOMPARE(KafkaErrorCode::name(-1), QStringLiteral("UNKNOWN_SERVER_ERROR"));
        // A code outside the table keeps its number in the name, so an error from a newer broker
        // can still be traced.
        QCOMPARE(KafkaErrorCode::name(9999), QStringLiteral("UNKNOWN_ERROR_CODE_9999"));
        QVERIFY(KafkaErrorCode::message(9999).contains(QStringLiteral("9999")));
        // A moved leader can be found again, so a retry makes sense; missing rights do not change
        // by asking twice.
        QVERIFY(KafkaErrorCode::isRetriable(KafkaErrorCode::NotLeaderOrFollower));
        QVERIFY(!KafkaErrorCode::isRetriable(KafkaErrorCode::ClusterAuthorizationFailed));
        const ProtocolException e = ProtocolException::fromErrorCode(31, QStringLiteral("broker 1"));
        QCOMPARE(e.kind(), ProtocolException::Kind::Kafka);
        QCOMPARE(e.errorCode(), qint16(31));
        QCOMPARE(e.errorName(), QStringLiteral("CLUSTER_AUTHORIZATION_FAILED"));
        // The message is put together from the name, the text for the code and the context in
        // brackets.
        QCOMPARE(e.message(), QStringLiteral("CLUSTER_AUTHORIZATION_FAILED: Cluster authorization failed. (broker 1)"));
    }
};

QTEST_GUILESS_MAIN(tst_ProtocolCodec)
#include "tst_ProtocolCodec.moc"
