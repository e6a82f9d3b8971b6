/*
 * Builds a valid response for each fuzzed API and version, damages it with random edits and feeds
 * it to the decoders through the shared fuzz target. The unmodified seeds are run as well, and a
 * last test sends purely random bytes. The generators have fixed seeds, so runs repeat. In the
 * tests that work per API, an exception that gets out of decodeResponse is a failure, reported
 * with the API name and version.
 */
#include "fuzz/ProtocolFuzzTarget.h"
#include "kafka/protocol/ProtocolWriter.h"

#include <QtCore/QRandomGenerator>
#include <QtTest/QTest>

using namespace orvanta::kafka::protocol;
using orvanta::tests::fuzz::decodeResponse;
using orvanta::tests::fuzz::fuzzedApis;

namespace {

// A well-formed response of the API in the version: the seed the mutations start from.
QByteArray seed(ApiKey key, qint16 v)
{
    // The flag switches the whole response between classic and compact lengths. tags() is called
    // below without a version check, so it is up to the writer to add nothing in versions that are
    // not flexible.
    ProtocolWriter w(ApiKeys::isFlexible(key, v));
    const auto str = [&w](const char* s) { w.writeString(QString::fromLatin1(s)); };
    const auto tags = [&w] { w.writeEmptyTaggedFields(); };
    // Fields are written in wire order, and each version check must match the schema the decoder
    // follows. There is no default case: an API added to fuzzedApis() also needs a case here, or
    // its seed is nothing but the closing tags.
    switch (key) {
    case ApiKey::ApiVersions:
        w.writeInt16(0);
        w.writeArrayLength(2);
        for (qint16 api : { 3, 18 }) {
            w.writeInt16(api);
            w.writeInt16(0);
            w.writeInt16(9);
            tags();
        }
        if (v >= 1)
            w.writeInt32(0);
        if (v >= 3) {
            // A tagged section written by hand: one field, tag 1, size 8, then the eight bytes of
            // the Int64. The size has to be kept in step with the value.
            w.writeUnsignedVarint(1);
            w.writeUnsignedVarint(1);
            w.writeUnsignedVarint(8);
            w.writeInt64(3);
        }
        break;
    case ApiKey::Metadata:
        if (v >= 3)
            w.writeInt32(0);
        w.writeArrayLength(1);
        w.writeInt32(1);
        str("host");
        w.writeInt32(9092);
        w.writeNullableString(std::nullopt);
        tags();
        if (v >= 2)
            str("cluster");
        w.writeInt32(1);
        w.writeArrayLength(1);
        w.writeInt16(0);
        str("topic");
        if (v >= 10)
            w.writeRaw(QByteArray(16, '\x07'));
        w.writeBool(false);
        w.writeArrayLength(2);
        // seedsDecode expects exactly these two partitions, so change both places together.
        for (int p = 0; p < 2; ++p) {
            w.writeInt16(0);
            w.writeInt32(p);
            w.writeInt32(1);
            if (v >= 7)
                w.writeInt32(0);
            w.writeInt32Array({ 1 });
            w.writeInt32Array({ 1 });
            if (v >= 5)
                w.writeInt32Array({});
            tags();
        }
        if (v >= 8)
            w.writeInt32(0);
        tags();
        // The cluster-wide operations field exists only in v8 to v10, whereas the one per topic
        // above stays from v8 on.
        if (v >= 8 && v <= 10)
            w.writeInt32(0);
        break;
    case ApiKey::DescribeCluster:
        w.writeInt32(0);
        w.writeInt16(0);
        w.writeNullableString(std::nullopt);
        if (v >= 1)
            w.writeInt8(1);
        str("cluster");
        w.writeInt32(1);
        w.writeArrayLength(1);
        w.writeInt32(1);
        str("host");
        w.writeInt32(9092);
        w.writeNullableString(QStringLiteral("rack"));
        tags();
        w.writeInt32(0x1f8);
        break;
    case ApiKey::DescribeLogDirs:
        w.writeInt32(0);
        if (v >= 3)
            w.writeInt16(0);
        w.writeArrayLength(1);
        w.writeInt16(0);
        str("/data");
        w.writeArrayLength(1);
        str("topic");
        w.writeArrayLength(1);
        w.writeInt32(0);
        w.writeInt64(1024);
        w.writeInt64(0);
        w.writeBool(false);
        // Closes the partition and then the topic. The two sizes from v4 on belong to the log
        // directory, so they come before the directory's own tags.
        tags();
        tags();
        if (v >= 4) {
            w.writeInt64(1 << 30);
            w.writeInt64(1 << 29);
        }
        tags();
        break;
    case ApiKey::IncrementalAlterConfigs:
        w.writeInt32(0);
        w.writeArrayLength(1);
        // A non-zero error with a message, so that this seed covers a rejected resource rather
        // than only successes.
        w.writeInt16(40);
        w.writeNullableString(QStringLiteral("bad value"));
        w.writeInt8(2);
        str("topic");
        tags();
        break;
    case ApiKey::DescribeConfigs:
        w.writeInt32(0);
        w.writeArrayLength(1);
        w.writeInt16(0);
        w.writeNullableString(std::nullopt);
        w.writeInt8(2);
        str("topic");
        w.writeArrayLength(1);
        str("retention.ms");
        w.writeNullableString(QStringLiteral("1000"));
        w.writeBool(false);
        w.writeInt8(1);
        w.writeBool(false);
        w.writeArrayLength(1);
        str("retention.ms");
        w.writeNullableString(QStringLiteral("1000"));
        w.writeInt8(1);
        tags();
        // Type and documentation were added in v3 and belong to the config entry. They follow the
        // synonym's tags and precede the tags of the entry and of the resource.
        if (v >= 3) {
            w.writeInt8(5);
            w.writeNullableString(QStringLiteral("How long"));
        }
        tags();
        tags();
        break;
    case ApiKey::AlterPartitionReassignments:
        w.writeInt32(0);
        w.writeInt16(0);
        w.writeNullableString(std::nullopt);
        w.writeArrayLength(1);
        str("topic");
        w.writeArrayLength(1);
        w.writeInt32(0);
        w.writeInt16(0);
        w.writeNullableString(std::nullopt);
        tags();
        tags();
        break;
    case ApiKey::ListPartitionReassignments:
        w.writeInt32(0);
        w.writeInt16(0);
        w.writeNullableString(std::nullopt);
        w.writeArrayLength(1);
        str("topic");
        w.writeArrayLength(1);
        w.writeInt32(0);
        // Replicas, then those being added, then those being removed: the partition is moving from
        // broker 1 to broker 2, so both are listed for now.
        w.writeInt32Array({ 1, 2 });
        w.writeInt32Array({ 2 });
        w.writeInt32Array({ 1 });
        tags();
        tags();
        break;
    case ApiKey::ListOffsets:
        if (v >= 2)
            w.writeInt32(0);
        w.writeArrayLength(1);
        str("topic");
        w.writeArrayLength(2);
        // One topic with two partitions gives the two entries that seedsDecode counts, since the
        // decoded result is one flat list.
        for (int p = 0; p < 2; ++p) {
            w.writeInt32(p);
            w.writeInt16(0);
            w.writeInt64(1000);
            w.writeInt64(42);
            if (v >= 4)
                w.writeInt32(0);
            tags();
        }
        tags();
        break;
    case ApiKey::SaslHandshake:
        w.writeInt16(0);
        w.writeArrayLength(2);
        str("PLAIN");
        str("SCRAM-SHA-256");
        break;
    case ApiKey::SaslAuthenticate:
        w.writeInt16(0);
        w.writeNullableString(std::nullopt);
        w.writeBytes("r=abc,s=c2FsdA==,i=4096");
        if (v >= 1)
            w.writeInt64(0);
        break;
    }
    tags();
    return w.data();
}

// Applies one to four random edits, each to the result of the one before. The data is taken by
// value, so the caller's seed stays intact for the next input. The size is read again every round,
// and edits that need existing bytes are skipped once the data has become too short; inserting
// still works on empty data.
QByteArray mutate(QByteArray data, QRandomGenerator& random)
{
    const int rounds = 1 + random.bounded(4);
    for (int i = 0; i < rounds; ++i) {
        const int size = static_cast<int>(data.size());
        switch (random.bounded(6)) {
        case 0: // flip a bit
            if (size > 0)
                data[random.bounded(size)] ^= static_cast<char>(1 << random.bounded(8));
            break;
        case 1: // an interesting byte
            if (size > 0) {
                // Edge values of a byte: zero, one, the largest and smallest signed values and all
                // bits set. The last two also have the high bit that tells a varint to continue.
                static const char interesting[] = { 0, 1, 0x7f, static_cast<char>(0x80), static_cast<char>(0xff) };
                data[random.bounded(size)] = interesting[random.bounded(5)];
            }
            break;
        case 2: // truncate
            // bounded excludes its upper limit, so size + 1 allows any length from 0, which
            // empties the data, to size, which leaves it unchanged.
            data.truncate(random.bounded(size + 1));
            break;
        case 3: // insert random bytes
        {
            QByteArray extra(1 + random.bounded(8), '\0');
            for (char& c : extra)
                c = static_cast<char>(random.bounded(256));
            data.insert(random.bounded(size + 1), extra);
            break;
        }
        case 4: // repeat a slice
            if (size > 1) {
                const int from = random.bounded(size);
                // The slice cannot run past the end. With size 10 and from 7, bounded(3) gives 0
                // to 2, so 1 to 3 bytes are copied.
                data.insert(random.bounded(size), data.mid(from, 1 + random.bounded(size - from)));
            }
            break;
        case 5: // drop a slice
            if (size > 1) {
                const int from = random.bounded(size);
                // The same arithmetic, but from 0 the slice may cover everything and leave the
                // data empty.
                data.remove(from, 1 + random.bounded(size - from));
            }
            break;
        }
    }
    return data;
}

} // namespace

class tst_ProtocolFuzz : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void seedsDecode()
    {
        // The seeds are valid, so mutations start from inputs that reach deep.
        for (ApiKey key : fuzzedApis()) {
            const ApiVersionRange range = ApiKeys::supported(key);
            for (qint16 v = range.minVersion; v <= range.maxVersion; ++v) {
                try {
                    decodeResponse(key, v, seed(key, v));
                    using M = ProtocolMessages;
                    // Decodes two responses directly to count what came out. value(0) gives a
                    // default topic when the list is empty, so a lost topic shows up as 0
                    // partitions instead of an invalid access.
                    if (key == ApiKey::Metadata)
                        QCOMPARE(M::decodeMetadataResponse(v, seed(key, v)).topics.value(0).partitions.size(), 2);
                    if (key == ApiKey::ListOffsets)
                        QCOMPARE(M::decodeListOffsetsResponse(v, seed(key, v)).size(), 2);
                } catch (const std::exception& e) {
                    QFAIL(
                        qPrintable(ApiKeys::name(key) + QStringLiteral(" v%1: ").arg(v) + QString::fromUtf8(e.what())));
                }
            }
        }
    }

    void mutatedResponsesNeverCrash()
    {
        // Fixed seed: a failure is reproducible. Only ProtocolException may
        // escape the decoders; the sanitizers catch bad memory use.
        QRandomGenerator random(0x6b61666b);
        // One generator serves all APIs and versions, so each input depends on every draw before
        // it. Adding an API, a version or an edit changes the inputs of everything that follows.
        for (ApiKey key : fuzzedApis()) {
            const ApiVersionRange range = ApiKeys::supported(key);
            for (qint16 v = range.minVersion; v <= range.maxVersion; ++v) {
                const QByteArray original = seed(key, v);
                for (int i = 0; i < 3000; ++i) {
                    const QByteArray input = mutate(original, random);
                    try {
                        // Most damaged inputs are invalid, so a decoder's normal rejection has to
                        // be absorbed inside decodeResponse: whatever std::exception arrives here
                        // fails the test.
                        decodeResponse(key, v, input);
                    } catch (const std::exception& e) {
                        // The input is printed as hex, so a failing case can be replayed alone
                        // without running the generator up to that point.
                        QFAIL(qPrintable(ApiKeys::name(key)
                            + QStringLiteral(" v%1 on %2: ").arg(v).arg(QString::fromLatin1(input.toHex()))
                            + QString::fromUtf8(e.what())));
                    }
                }
            }
        }
    }

    void randomBytesNeverCrash()
    {
        QRandomGenerator random(42);
        for (int i = 0; i < 20000; ++i) {
            // Lengths run from 0 to 63, so empty input is covered too.
            QByteArray input(random.bounded(64), '\0');
            for (char& c : input)
                c = static_cast<char>(random.bounded(256));
            // Unlike decodeResponse, this takes no API key or version; the bytes are all it has to
            // go by. There is no handler here, so an escaping exception leaves the test function.
            orvanta::tests::fuzz::decodeFuzzInput(input);
        }
    }
};

QTEST_GUILESS_MAIN(tst_ProtocolFuzz)
#include "tst_ProtocolFuzz.moc"
