/*
 * Checks the path from record bytes to displayed text and back, starting with single serdes and
 * ending with the service that keeps a set of them per cluster. The built-in serdes are called
 * directly, then through SerdeInstance and ClusterSerdes, which add failure handling and selection
 * by topic, and finally through DeserializationService, whose decoders and record creators work on
 * whole records. Small helpers build bytes, records and cluster settings, and ScriptedSerde
 * supplies failures on demand. Table-driven slots take their rows from the slot of the same name
 * ending in _data, and an empty expected column often marks a row that has to fail. The tests
 * build their own objects; the event bus is reached through static calls, so a subscriber added by
 * a test has to be removed again.
 */
#include "common/event/VeEventBus.h"
#include "common/service/VeDialogServiceEvent.h"
#include "model/cluster/ClusterContext.h"
#include "model/exception/ValidationException.h"
#include "pt/serdes/ClusterSerdes.h"
#include "pt/serdes/ConsumerRecordDeserializer.h"
#include "pt/serdes/ProducerRecordCreator.h"
#include "pt/serdes/RecordHeadersImpl.h"
#include "pt/serdes/SerdesInitializer.h"
#include "pt/serdes/builtin/ConsumerOffsetsSerde.h"
#include "pt/serdes/builtin/Int32Serde.h"
#include "pt/serdes/builtin/Int64Serde.h"
#include "pt/serdes/builtin/StringSerde.h"
#include "pt/serdes/builtin/UInt32Serde.h"
#include "pt/serdes/builtin/UInt64Serde.h"
#include "pt/service/DeserializationService.h"
#include "unit/common/support/LogCapture.h"

#include <QtTest/QTest>
#include <new>

using namespace orvanta::pt;
using namespace orvanta::pt::serdes;
using Target = api::Serde::Target;

namespace {

// QByteArray::fromHex skips characters that are not hex digits, so a mistyped digit shortens the
// array instead of raising an error. Two digits make one byte: "000102" gives three bytes.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// A named list with static lifetime, so a RecordHeadersImpl made over it stays valid whether the
// view copies the list or merely refers to it.
const QList<api::RecordHeader> kNoHeaders;

// Maps the serde column of the integer tables to an object. A name that matches none of the four
// integer serdes yields a StringSerde, so a typo in a row shows up as a failed comparison and not
// as an unknown name.
std::shared_ptr<BuiltInSerde> serdeByName(const QString& name)
{
    if (name == builtin::Int32Serde::name())
        return std::make_shared<builtin::Int32Serde>();
    if (name == builtin::Int64Serde::name())
        return std::make_shared<builtin::Int64Serde>();
    if (name == builtin::UInt32Serde::name())
        return std::make_shared<builtin::UInt32Serde>();
    if (name == builtin::UInt64Serde::name())
        return std::make_shared<builtin::UInt64Serde>();
    return std::make_shared<builtin::StringSerde>();
}

// Decodes as a value of topic "t" without headers. The result text is dereferenced unchecked, so
// use this where the serde either yields text or throws; an exception from the decoder passes
// through to the caller, which the too-short tests depend on.
QString decode(api::Serde& serde, const QByteArray& data)
{
    return *serde.deserializer(QStringLiteral("t"), Target::VALUE)(RecordHeadersImpl(kNoHeaders), data).result();
}

// A serde whose answers and failures a test chooses.
class ScriptedSerde : public BuiltInSerde
{
public:
    // The answer canDeserialize() gives as long as failQuestions is off.
    bool deserializable = true;
    // Makes canDeserialize() and getDescription() throw. getSchema() ignores it and has a switch
    // of its own, so the two kinds of failure can be told apart in one test.
    bool failQuestions = false;
    // The exception thrown has an empty what(), the case in which the expected reports end in
    // "Error: null".
    bool failSchemaWithoutMessage = false;
    // close() still counts the call before it throws, so a failing serde shows up in closeCounter
    // too.
    bool failClose = false;
    // Not owned, and null means no counting. Several serdes may point at the same counter, which
    // then holds the sum of their close() calls; it has to outlive the last of them.
    int* closeCounter = nullptr;
    // When empty, deserializer() hands out a function that throws on use.
    std::function<api::DeserializeResult(const api::RecordHeaders&, const QByteArray&)> decoder;

    void close() override
    {
        // Counting comes before the throw; the other way round, a failing close would look as if
        // it had not been called.
        if (closeCounter)
            ++*closeCounter;
        if (failClose)
            throw std::runtime_error("close failed");
    }
    bool canDeserialize(const QString&, Target) override
    {
        // The failure switch wins over the deserializable answer.
        if (failQuestions)
            throw std::runtime_error("boom");
        return deserializable;
    }
    bool canSerialize(const QString&, Target) override { return false; }
    Deserializer deserializer(const QString&, Target) override
    {
        if (decoder)
            return decoder;
        // Obtaining the deserializer succeeds and the error comes when it is applied to bytes, so
        // a caller meets it while decoding a record and not while choosing a serde.
        return [](const api::RecordHeaders&, const QByteArray&) -> api::DeserializeResult {
            throw std::runtime_error("cannot decode");
        };
    }
    std::optional<QString> getDescription() override
    {
        if (failQuestions)
            throw std::runtime_error("boom");
        return QStringLiteral("scripted");
    }
    std::optional<api::SchemaDescription> getSchema(const QString&, Target) override
    {
        // An empty text instead of a missing exception: the code that reports this has to cope
        // with a what() that says nothing.
        if (failSchemaWithoutMessage)
            throw std::runtime_error("");
        return std::nullopt;
    }
    // Throws as soon as a serializer is requested, before there is any text to encode.
    // serdeInstanceContainsFailures uses this to see the error come through the wrapper.
    Serializer serializer(const QString&, Target) override { throw std::runtime_error("no"); }
};

// Builds a record with fixed coordinates that recordDecodingFields checks again: partition 3,
// offset 42, timestamp 0. A std::nullopt key or value stands for null and leaves its size
// untouched, while an empty array is a present value of size 0.
ConsumedRecord record(
    std::optional<QByteArray> key, std::optional<QByteArray> value, QList<api::RecordHeader> headers = {})
{
    ConsumedRecord r;
    r.topic = QStringLiteral("orders");
    r.partition = 3;
    r.offset = 42;
    r.timestamp = 0;
    r.timestampType = ConsumedRecord::TimestampType::CreateTime;
    // The sizes are read before the moves below, because a moved-from array can no longer be
    // relied on for its length.
    if (key)
        r.serializedKeySize = int(key->size());
    if (value)
        r.serializedValueSize = int(value->size());
    r.key = std::move(key);
    r.value = std::move(value);
    r.headers = std::move(headers);
    return r;
}

// Settings for a cluster called "local". Passing std::nullopt means that no default is named for
// that side, which differs from naming a serde that does not exist: the latter is refused by the
// initializer.
SerdeClusterSettings cluster(std::optional<QString> defaultKey, std::optional<QString> defaultValue)
{
    SerdeClusterSettings settings;
    settings.name = QStringLiteral("local");
    settings.defaultKeySerde = std::move(defaultKey);
    settings.defaultValueSerde = std::move(defaultValue);
    return settings;
}

// Keeps the order of the list, so comparing the names also checks how the serdes are ranked.
QStringList names(const QList<model::SerdeDescriptionDTO>& list)
{
    QStringList out;
    for (const auto& dto : list)
        out << dto.getName();
    return out;
}

} // namespace

// Qt Test calls the private slots one by one and runs a slot once per row when a matching _data
// slot exists. The class has no fields, so nothing carries over from one slot to the next through
// the object.
class tst_Serdes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Equality has to include the type: a and c hold the same text and differ in JSON against
    // STRING alone. Equal results must also hash alike, or they would be lost as keys in a QHash.
    void deserializeResultValue()
    {
        const api::DeserializeResult a(QStringLiteral("1"), api::DeserializeResult::Type::JSON);
        const api::DeserializeResult b(QStringLiteral("1"), api::DeserializeResult::Type::JSON);
        const api::DeserializeResult c(QStringLiteral("1"), api::DeserializeResult::Type::STRING);
        QVERIFY(a == b);
        QCOMPARE(qHash(a), qHash(b));
        QVERIFY(!(a == c));
        QCOMPARE(a.toString(), QStringLiteral("DeserializeResult{result='1', type=JSON, additionalProperties={}}"));
    }

    // The bytes are big-endian, so 00000100 is 256. The same FFFFFFFF is -1 for the signed serde
    // and 4294967295 for the unsigned one, which shows that the sign comes from the serde and not
    // from the data.
    void integerDecoding_data()
    {
        QTest::addColumn<QString>("serde");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("int32 256") << "Int (32)" << hex("00000100") << "256";
        QTest::newRow("int32 -1") << "Int (32)" << hex("FFFFFFFF") << "-1";
        // The first four bytes, 00000001, give 1; the remaining 02 and 03 are not looked at. Data
        // that is too long is thus accepted, while data that is too short throws.
        QTest::newRow("int32 extra bytes ignored") << "Int (32)" << hex("000000010203") << "1";
        QTest::newRow("int32 min") << "Int (32)" << hex("80000000") << "-2147483648";
        QTest::newRow("uint32 max") << "Unsigned Int (32)" << hex("FFFFFFFF") << "4294967295";
        QTest::newRow("int64 -1") << "Int (64)" << hex("FFFFFFFFFFFFFFFF") << "-1";
        QTest::newRow("int64 min") << "Int (64)" << hex("8000000000000000") << "-9223372036854775808";
        QTest::newRow("uint64 max") << "Unsigned Int (64)" << hex("FFFFFFFFFFFFFFFF") << "18446744073709551615";
    }
    void integerDecoding()
    {
        QFETCH(QString, serde);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        auto s = serdeByName(serde);
        const auto result = s->deserializer(QStringLiteral("t"), Target::KEY)(RecordHeadersImpl(kNoHeaders), bytes);
        QCOMPARE(*result.result(), expected);
        // Integers are reported as JSON and not as plain text, since a bare number is a valid JSON
        // value.
        QCOMPARE(result.type(), api::DeserializeResult::Type::JSON);
    }

    // Covers three bytes for a 4-byte integer and no bytes at all for an 8-byte one. Empty data is
    // therefore an error for integers, whereas the string serde turns it into an empty text.
    void integerDecodingTooShort()
    {
        builtin::Int32Serde int32;
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, decode(int32, hex("000102")));
        builtin::UInt64Serde uint64;
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, decode(uint64, QByteArray()));
        // The macro above checks the exception type but gives no access to the object, so the call
        // is repeated to read the message. It has to name both the length found, 3, and the length
        // needed, 4.
        try {
            decode(int32, hex("000102"));
        } catch (const std::invalid_argument& e) {
            const QString message = QString::fromUtf8(e.what());
            QVERIFY2(message.contains(QLatin1String("3")) && message.contains(QLatin1String("4")), e.what());
        }
    }

    // An encoded integer takes four or eight bytes, so an empty array cannot be mistaken for a
    // real result and is free to mean refusal.
    void integerEncoding_data()
    {
        QTest::addColumn<QString>("serde");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("expected"); // empty: the text is refused
        QTest::newRow("int32 +42") << "Int (32)"
                                   << "+42" << hex("0000002A");
        QTest::newRow("int32 -1") << "Int (32)"
                                  << "-1" << hex("FFFFFFFF");
        QTest::newRow("int32 min") << "Int (32)"
                                   << "-2147483648" << hex("80000000");
        // One above the largest signed 32-bit value, 2147483647. It has to be refused and not wrap
        // around to -2147483648.
        QTest::newRow("int32 too big") << "Int (32)"
                                       << "2147483648" << QByteArray();
        // Blanks on either side are refused, so a parser that trims its input, as QString::toInt
        // does, is not enough by itself.
        QTest::newRow("int32 leading blank") << "Int (32)"
                                             << " 1" << QByteArray();
        QTest::newRow("int32 trailing blank") << "Int (32)"
                                              << "1 " << QByteArray();
        QTest::newRow("int32 empty") << "Int (32)"
                                     << "" << QByteArray();
        QTest::newRow("int32 sign only") << "Int (32)"
                                         << "-" << QByteArray();
        QTest::newRow("int32 hex") << "Int (32)"
                                   << "0x10" << QByteArray();
        QTest::newRow("int32 fraction") << "Int (32)"
                                        << "1.0" << QByteArray();
        QTest::newRow("uint32 max") << "Unsigned Int (32)"
                                    << "4294967295" << hex("FFFFFFFF");
        // Thirteen digits, yet the value is 4294967295 and fits. The range check has to look at
        // the value and not at the number of digits.
        QTest::newRow("uint32 leading zeros") << "Unsigned Int (32)"
                                              << "0004294967295" << hex("FFFFFFFF");
        // This is 2 to the power of 32; cut down to 32 bits it would silently become 0.
        QTest::newRow("uint32 too big") << "Unsigned Int (32)"
                                        << "4294967296" << QByteArray();
        // The value would be zero and in range, but an unsigned serde refuses the minus sign
        // itself. A plus sign is accepted, as the "+7" row shows.
        QTest::newRow("uint32 minus zero") << "Unsigned Int (32)"
                                           << "-0" << QByteArray();
        QTest::newRow("uint32 plus") << "Unsigned Int (32)"
                                     << "+7" << hex("00000007");
        // Digits followed by a letter are refused as a whole; stopping at the "a" and encoding 12
        // would be wrong.
        QTest::newRow("int64 12a") << "Int (64)"
                                   << "12a" << QByteArray();
        QTest::newRow("int64 min") << "Int (64)"
                                   << "-9223372036854775808" << hex("8000000000000000");
        // One below the signed 64-bit minimum, so the overflow has to be noticed while parsing, as
        // there is no wider standard integer type to compare in.
        QTest::newRow("int64 too small") << "Int (64)"
                                         << "-9223372036854775809" << QByteArray();
        // Beyond the signed 64-bit range, so the unsigned serde cannot go through a qint64 on its
        // way.
        QTest::newRow("uint64 max") << "Unsigned Int (64)"
                                    << "18446744073709551615" << hex("FFFFFFFFFFFFFFFF");
        QTest::newRow("uint64 too big") << "Unsigned Int (64)"
                                        << "18446744073709551616" << QByteArray();
    }
    void integerEncoding()
    {
        QFETCH(QString, serde);
        QFETCH(QString, text);
        QFETCH(QByteArray, expected);
        // The shared pointer is a temporary and the serde is gone once this statement ends. The
        // serializer therefore has to carry whatever it needs and must not refer back to the
        // serde.
        auto serializer = serdeByName(serde)->serializer(QStringLiteral("t"), Target::VALUE);
        if (expected.isEmpty()) {
            try {
                serializer(text);
                QFAIL("accepted");
            } catch (const std::invalid_argument& e) {
                // The message must quote the refused text. For the row with empty text this holds
                // for any message, so there it is the exception type that counts.
                QVERIFY2(QString::fromUtf8(e.what()).contains(text), e.what());
            }
        } else {
            QCOMPARE(serializer(text), expected);
        }
    }

    // The schema texts are compared character by character, spaces included: the 32-bit unsigned
    // text has no blank before its closing brace, while the other two have one. Tidying the layout
    // in a serde breaks this test.
    void integerSchemas()
    {
        builtin::Int32Serde int32;
        QCOMPARE(int32.getSchema(QStringLiteral("a"), Target::KEY)->schema,
            QStringLiteral("{   \"type\" : \"integer\",   \"minimum\" : -2147483648,   \"maximum\" : 2147483647 }"));
        // The schema depends neither on the topic nor on whether it is asked for a key or a value.
        QCOMPARE(
            int32.getSchema(QStringLiteral("b"), Target::VALUE), int32.getSchema(QStringLiteral("a"), Target::KEY));
        builtin::UInt32Serde uint32;
        QCOMPARE(uint32.getSchema(QStringLiteral("a"), Target::KEY)->schema,
            QStringLiteral("{   \"type\" : \"integer\",   \"minimum\" : 0,   \"maximum\" : 4294967295}"));
        builtin::UInt64Serde uint64;
        QCOMPARE(uint64.getSchema(QStringLiteral("a"), Target::KEY)->schema,
            QStringLiteral("{   \"type\" : \"integer\",   \"minimum\" : 0,   \"maximum\" : 18446744073709551615 }"));
        builtin::StringSerde string;
        // No schema is reported as an absent value and not as an empty text.
        QVERIFY(!string.getSchema(QStringLiteral("a"), Target::KEY));
    }

    // The configured encoding has no effect: text is read and written as UTF-8. Under ISO-8859-1
    // the byte FF would be a letter and not U+FFFD, and U+00E9 would be written as the single byte
    // E9 instead of C3 A9.
    void stringSerde()
    {
        builtin::StringSerde serde;
        serde.configure({ { QStringLiteral("encoding"), QStringLiteral("ISO-8859-1") } });
        QCOMPARE(decode(serde, QByteArray()), QString());
        QCOMPARE(decode(serde, hex("41FF42")), QStringLiteral("A\uFFFDB"));
        QCOMPARE(serde.serializer(QStringLiteral("t"), Target::KEY)(QStringLiteral("\u00E9")), hex("C3A9"));
    }

    // Raw text is kept as UTF-8: valid bytes are the record's own (shared, not copied),
    // and the text made from them is what decoding the bytes as UTF-8 always gave.
    void stringSerdeText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // True where the result has to point at the very buffer the record holds, false where the
        // text differs from the bytes and needs a buffer of its own.
        QTest::addColumn<bool>("shared");
        QTest::newRow("ascii") << QByteArray("plain text") << true;
        QTest::newRow("empty") << QByteArray("") << true;
        // One character each of two, three and four bytes: C3A9, E4B896 and F09F9880. They are
        // valid, so no copy is made.
        QTest::newRow("two to four byte characters") << hex("C3A9E4B896F09F9880") << true;
        // The bytes are valid UTF-8, but QString::fromUtf8 drops a leading byte order mark and
        // leaves "hi". Sharing the record's bytes would keep the mark, so a valid input still
        // needs its own buffer here.
        QTest::newRow("byte order mark") << hex("EFBBBF6869") << false;
        // The zero byte is part of the text "a, NUL, b"; length comes from the array and not from
        // a terminator.
        QTest::newRow("NUL") << hex("610062") << true;
        QTest::newRow("lone continuation byte") << hex("4180") << false;
        // C0 80 spells NUL in two bytes where one would do, which UTF-8 forbids, so a check of
        // lead and continuation bytes alone does not suffice.
        QTest::newRow("overlong NUL") << hex("C080") << false;
        // ED A0 80 would be U+D800, half of a surrogate pair, which is not a character in UTF-8.
        QTest::newRow("encoded surrogate") << hex("EDA080") << false;
        // F4 90 80 80 would be U+110000, the first value past the end of Unicode.
        QTest::newRow("beyond U+10FFFF") << hex("F4908080") << false;
        // An "A" and then two bytes of a three-byte character. The check has to notice that the
        // data ends early and must not read on.
        QTest::newRow("cut at the end") << hex("41E4B8") << false;
    }
    void stringSerdeText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, shared);
        builtin::StringSerde serde;
        const api::DeserializeResult result
            = serde.deserializer(QStringLiteral("t"), Target::VALUE)(RecordHeadersImpl(kNoHeaders), bytes);
        // Whichever way the text is stored, result() must equal a plain UTF-8 decoding,
        // replacement characters included.
        QCOMPARE(result.result(), std::optional<QString>(QString::fromUtf8(bytes)));
        QVERIFY(result.utf8Result()->isValidUtf8());
        // Compares addresses and not contents: equal pointers prove that the implicitly shared
        // buffer was passed on without a copy. constData() is used because it does not detach.
        QCOMPARE(result.utf8Result()->constData() == bytes.constData(), shared);
    }

    // A key starts with a 2-byte version that decides what follows. Strings carry a 2-byte length,
    // so 0001 67 is "g", and 00000005 is the partition. Versions 0 and 1 give the same JSON, and
    // version 2 holds just a group. Bytes after the last field are ignored, unlike in values,
    // where they are an error.
    void consumerOffsetsKeys_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        // version, group "g", topic "t", partition 5
        QTest::newRow("v0") << hex("000000016700017400000005") << R"({"group":"g","topic":"t","partition":5})";
        QTest::newRow("v1") << hex("000100016700017400000005") << R"({"group":"g","topic":"t","partition":5})";
        QTest::newRow("v1 trailing bytes")
            << hex("000100016700017400000005FFFF") << R"({"group":"g","topic":"t","partition":5})";
        // The length 2 covers 67 and AA. AA is a continuation byte without a start, so it becomes
        // U+FFFD and the key is still decoded.
        QTest::newRow("v2 group") << hex("0002000267AA") << QString::fromUtf8(R"({"group":"g)") + QChar(0xFFFD) + "\"}";
        QTest::newRow("v2 group ascii") << hex("000200026768") << R"({"group":"gh"})";
    }
    void consumerOffsetsKeys()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QCOMPARE(builtin::ConsumerOffsetsSerde::decodeKey(bytes), expected);
    }

    // Offset commits and group metadata both begin with a bare 2-byte version, and version 3
    // occurs below for both, so the version alone cannot pick the layout. In version 4 lengths are
    // stored plus one: 02 6D is "m", 01 is empty and 00 is null. Thus 02 01 in the member row is
    // the single byte 01, shown in Base64 as "AQ==", and the 01 after it is the empty assignment.
    // In version 3 a null string has the length FFFF.
    void consumerOffsetsValues_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected"); // empty: fails with errorPart
        QTest::addColumn<QString>("errorPart");
        // offset commit v1: offset 7, metadata "", commit 1, expire 2
        QTest::newRow("commit v1") << hex("0001"
                                          "0000000000000007"
                                          "0000"
                                          "0000000000000001"
                                          "0000000000000002")
                                   << R"({"offset":7,"metadata":"","commit_timestamp":1,"expire_timestamp":2})"
                                   << "";
        // offset commit v3: offset 7, leader epoch 4, metadata "m", commit 9
        QTest::newRow("commit v3") << hex("0003"
                                          "0000000000000007"
                                          "00000004"
                                          "00016D"
                                          "0000000000000009")
                                   << R"({"offset":7,"leader_epoch":4,"metadata":"m","commit_timestamp":9})"
                                   << "";
        // offset commit v4 (flexible): compact metadata "m", no tagged fields
        QTest::newRow("commit v4") << hex("0004"
                                          "0000000000000007"
                                          "00000004"
                                          "026D"
                                          "0000000000000009"
                                          "00")
                                   << R"({"offset":7,"leader_epoch":4,"metadata":"m","commit_timestamp":9,)"
                                      R"("_tagged_fields":{}})"
                                   << "";
        // group metadata v3: "consumer", generation 1, protocol "range", leader null, ts 5, no members
        QTest::newRow("group v3 empty") << hex("0003"
                                               "0008636F6E73756D6572"
                                               "00000001"
                                               "000572616E6765"
                                               "FFFF"
                                               "0000000000000005"
                                               "00000000")
                                        << R"({"protocol_type":"consumer","generation":1,"protocol":"range",)"
                                           R"("leader":null,"current_state_timestamp":5,"members":[]})"
                                        << "";
        // group metadata v4 with one member: id "m", instance null, client "c", host "h", timeouts, bytes 01 / empty
        QTest::newRow("group v4 member")
            << hex("0004"
                   "02"
                   "63"
                   "00000002"
                   "00"
                   "00"
                   "0000000000000005"
                   "02"
                   "026D"
                   "00"
                   "0263"
                   "0268"
                   "00000064"
                   "000000C8"
                   "0201"
                   "01"
                   "00"
                   "00")
            << R"({"protocol_type":"c","generation":2,"protocol":null,"leader":null,"current_state_timestamp":5,)"
               R"("members":[{"member_id":"m","group_instance_id":null,"client_id":"c","client_host":"h",)"
               R"("rebalance_timeout":100,"session_timeout":200,"subscription":"AQ==","assignment":"",)"
               R"("_tagged_fields":{}}],"_tagged_fields":{}})"
            << "";
        // The complete version 1 commit from above with one byte more. A value counts as decoded
        // when its layout uses up the whole buffer, which is also what separates the two kinds of
        // value.
        QTest::newRow("leftover") << hex("0001"
                                         "0000000000000007"
                                         "0000"
                                         "0000000000000001"
                                         "0000000000000002"
                                         "00")
                                  << ""
                                  << "Message buffer is not read to the end";
        QTest::newRow("version 5") << hex("0005"
                                          "00000000")
                                   << ""
                                   << "Unrecognized version: 5";
        // The version is signed, so FFFF is reported as -1 and not as 65535.
        QTest::newRow("version -1") << hex("FFFF"
                                           "00000000")
                                    << ""
                                    << "Unrecognized version: -1";
        // Too short even for the 2-byte version, so the failure comes before any layout is tried.
        QTest::newRow("one byte") << hex("00") << ""
                                  << "underflow";
        // a member count far beyond the bytes: no group's metadata, and no
        // offset commit read to the end either
        QTest::newRow("huge array") << hex("0003"
                                           "0001"
                                           "63"
                                           "00000001"
                                           "FFFF"
                                           "FFFF"
                                           "0000000000000005"
                                           "7FFFFFFF")
                                    << ""
                                    << "Message buffer is not read to the end";
    }
    void consumerOffsetsValues()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QFETCH(QString, errorPart);
        // An empty expected text sends the row to the failure branch, where errorPart has to be
        // part of the message.
        if (!expected.isEmpty()) {
            QCOMPARE(builtin::ConsumerOffsetsSerde::decodeValue(bytes), expected);
            return;
        }
        try {
            // In the "huge array" row the member count 7FFFFFFF has no bytes behind it, so nothing
            // may be allocated on its word. Read as a version 3 commit, the 23 bytes after the
            // version split into 8 for the offset, 4 for the epoch, a zero length of 2 and 8 for
            // the timestamp. One byte is left, hence the expected message about the unread rest.
            builtin::ConsumerOffsetsSerde::decodeValue(bytes);
            QFAIL("decoded");
        } catch (const std::exception& e) {
            // Any standard exception will do; the message is what tells the failures apart.
            QVERIFY2(QString::fromUtf8(e.what()).contains(errorPart), e.what());
        }
    }

    // The topic name is matched with its case, and the serde works in the decoding direction
    // alone. Asking for a serializer throws at once and does not wait for text to encode.
    void consumerOffsetsSerdeContract()
    {
        builtin::ConsumerOffsetsSerde serde;
        QVERIFY(serde.canDeserialize(QStringLiteral("__consumer_offsets"), Target::KEY));
        QVERIFY(!serde.canDeserialize(QStringLiteral("__CONSUMER_OFFSETS"), Target::VALUE));
        QVERIFY(!serde.canSerialize(QStringLiteral("__consumer_offsets"), Target::VALUE));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, serde.serializer(QStringLiteral("__consumer_offsets"), Target::KEY));
        // Keys are known up to version 2 in the table above; version 3 throws here although values
        // do have a version 3.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, builtin::ConsumerOffsetsSerde::decodeKey(hex("0003")));
    }

    // SerdeInstance turns exceptions from the wrapped serde's questions into "no" or an absent
    // value, so one broken serde cannot stop the listing of the others. Requests for a serializer
    // are different: there the caller needs the error.
    void serdeInstanceContainsFailures()
    {
        auto scripted = std::make_shared<ScriptedSerde>();
        scripted->failQuestions = true;
        scripted->failSchemaWithoutMessage = true;
        QStringList reports;
        // The last argument receives failure reports in place of the default route over the event
        // bus. It captures reports by reference, which works because the list is declared first
        // and so outlives the instance.
        SerdeInstance instance(QStringLiteral("S"), scripted, QStringLiteral("ScriptedSerde"), std::nullopt,
            std::nullopt, [&](const QString& title, const QString& content, const std::exception_ptr&) {
                reports << title << content;
            });
        QVERIFY(!instance.canDeserialize(QStringLiteral("t"), Target::KEY));
        QVERIFY(!instance.description());
        QVERIFY(!instance.getSchema(QStringLiteral("t"), Target::VALUE));
        // One title and one text mean exactly one report. The failed canDeserialize() and
        // description() calls add nothing to it; the schema failure alone is passed on. The name
        // in the message is the third constructor argument.
        QCOMPARE(reports,
            QStringList({ QStringLiteral("Error getting schema"),
                QStringLiteral("Could not create a VALUE serializer/deserializer using type ScriptedSerde; "
                               "this may have also a performance impact. Error: null") }));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, instance.serializer(QStringLiteral("t"), Target::KEY));
    }

    // The same failure without a reporter argument: it then has to arrive as a
    // VeDialogServiceEvent on the event bus.
    void schemaFailureReachesTheEventBus()
    {
        QStringList titles;
        // Its address is what matters and not its value: it identifies the subscription when
        // subscribing and again when unregistering.
        const int subscriber = 0;
        orvanta::common::event::VeEventBus::subscribe<orvanta::common::service::VeDialogServiceEvent>(
            &subscriber, [&](const orvanta::common::service::VeDialogServiceEvent& event) {
                titles << event.title() + QLatin1Char('|') + event.message();
            });
        auto scripted = std::make_shared<ScriptedSerde>();
        scripted->failSchemaWithoutMessage = true;
        SerdeInstance instance(QStringLiteral("S"), scripted, QStringLiteral("SchemaRegistrySerde"));
        QVERIFY(!instance.getSchema(QStringLiteral("t"), Target::KEY));
        // The handler holds a reference to the local titles, so it must be gone from the bus
        // before this function returns. No event loop runs in between, so the event has to be
        // delivered during getSchema() itself.
        orvanta::common::event::VeEventBus::unregister(&subscriber);
        QCOMPARE(titles,
            QStringList({ QStringLiteral("Error getting schema|Could not create a KEY serializer/deserializer "
                                         "using type SchemaRegistrySerde; this may have also a performance "
                                         "impact. Error: null") }));
    }

    // Covers the order of choice: first a serde whose topic pattern matches, then the default for
    // that side if it accepts the topic, and last "String (raw)".
    void clusterSerdesSuggestionAndClose()
    {
        int closed = 0;
        auto failing = std::make_shared<ScriptedSerde>();
        failing->failClose = true;
        failing->closeCounter = &closed;
        auto second = std::make_shared<ScriptedSerde>();
        second->closeCounter = &closed;
        second->deserializable = false;
        // Written without anchors, although QRegularExpression finds a match anywhere in a text.
        // The set has to match the whole topic name, which the topics with an extra "x" in front
        // or behind check.
        const QRegularExpression pattern(QStringLiteral("__consumer_offsets"));
        auto raw = std::make_shared<SerdeInstance>(
            builtin::StringSerde::name(), std::make_shared<builtin::StringSerde>(), QStringLiteral("StringSerde"));
        auto offsets = std::make_shared<SerdeInstance>(
            QStringLiteral("__consumer_offsets"), failing, QStringLiteral("X"), pattern, pattern);
        auto refusing = std::make_shared<SerdeInstance>(QStringLiteral("Refusing"), second, QStringLiteral("X"));
        // The arguments after the list are the default for keys, the default for values and the
        // fallback. Here keys have no default, and values have one that refuses the topic.
        ClusterSerdes set({ raw, offsets, refusing }, nullptr, refusing, nullptr);
        QCOMPARE(set.suggestSerdeForDeserialize(QStringLiteral("__consumer_offsets"), Target::VALUE)->name(),
            QStringLiteral("__consumer_offsets"));
        QCOMPARE(set.suggestSerdeForDeserialize(QStringLiteral("x__consumer_offsets"), Target::KEY)->name(),
            QStringLiteral("String (raw)"));
        QCOMPARE(set.suggestSerdeForDeserialize(QStringLiteral("__consumer_offsetsx"), Target::VALUE)->name(),
            QStringLiteral("String (raw)")); // the default refuses
        // Names are looked up with their case, so "string (raw)" does not find "String (raw)".
        QVERIFY(!set.serdeForName(QStringLiteral("string (raw)")));
        QVERIFY(!set.serdeForName(QStringLiteral("Fallback")));
        set.close();
        // Both scripted serdes are closed although the first one throws. The second is in the list
        // and is also the value default, yet it is closed once; a second close would make the
        // count 3.
        QCOMPARE(closed, 2);
    }

    void initializerDefaults_data()
    {
        // QVariant is used because a null one can say "no default named", which an empty QString
        // would not express clearly. The opt lambda in the test turns it into std::nullopt.
        QTest::addColumn<QVariant>("defaultKey");
        QTest::addColumn<QVariant>("defaultValue");
        QTest::addColumn<QString>("expectedKey"); // empty: none
        QTest::addColumn<QString>("expectedValue");
        QTest::addColumn<QString>("error");
        QTest::newRow("new definition") << QVariant("String (raw)") << QVariant("String (raw)") << "String (raw)"
                                        << "String (raw)"
                                        << "";
        // Naming no default is valid and leaves the default empty; the initializer does not fill
        // in "String (raw)" by itself.
        QTest::newRow("none, registry off") << QVariant() << QVariant() << ""
                                            << ""
                                            << "";
        // With the registry off its serde is not registered, so naming it fails like any unknown
        // name.
        QTest::newRow("registry named but off, key") << QVariant("Schema Registry") << QVariant() << ""
                                                     << ""
                                                     << "Default key serde not found";
        // Both names are wrong and the key's error is the one expected, so the key default has to
        // be checked before the value default.
        QTest::newRow("both unknown") << QVariant("nope") << QVariant("nope") << ""
                                      << ""
                                      << "Default key serde not found";
        // Lookup respects case for defaults as well.
        QTest::newRow("value in other case") << QVariant() << QVariant("string (raw)") << ""
                                             << ""
                                             << "Default value serde not found";
        QTest::newRow("offsets named") << QVariant() << QVariant("__consumer_offsets") << ""
                                       << "__consumer_offsets"
                                       << "";
    }
    void initializerDefaults()
    {
        QFETCH(QVariant, defaultKey);
        QFETCH(QVariant, defaultValue);
        QFETCH(QString, expectedKey);
        QFETCH(QString, expectedValue);
        QFETCH(QString, error);
        const auto opt
            = [](const QVariant& v) { return v.isNull() ? std::nullopt : std::optional<QString>(v.toString()); };
        SerdesInitializer initializer;
        try {
            const ClusterSerdes set = initializer.init(cluster(opt(defaultKey), opt(defaultValue)), {}, {});
            // Rows that expect an error must not get this far. The reverse case, an unexpected
            // exception, is caught below, where its message is compared with an empty error.
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QCOMPARE(set.defaultKeySerde() ? set.defaultKeySerde()->name() : QString(), expectedKey);
            QCOMPARE(set.defaultValueSerde() ? set.defaultValueSerde()->name() : QString(), expectedValue);
            QStringList registered;
            for (const auto& instance : set.all())
                registered << instance->name();
            // The order of registration is part of the check, because it becomes the order in
            // which users see the serdes.
            QCOMPARE(registered,
                QStringList({ "String (raw)", "Int (32)", "Int (64)", "Unsigned Int (32)", "Unsigned Int (64)",
                    "__consumer_offsets" }));
            // The fallback is reachable through its own accessor and is missing from the list
            // above, so it cannot be chosen like the others.
            QCOMPARE(set.fallbackSerde()->name(), QStringLiteral("Fallback"));
        } catch (const exception::ValidationException& e) {
            QCOMPARE(e.message(), error);
        }
    }

    // The suggested serde comes first and is marked as preferred; the rest follow in order of
    // registration. A serde that cannot handle the topic is left out, as with the offsets serde
    // for "orders".
    void serviceLists()
    {
        service::DeserializationService service({}, {});
        const QString id = QStringLiteral("r1:local");
        service.add(id, cluster(QStringLiteral("String (raw)"), QStringLiteral("String (raw)")));
        const auto keys = service.getSerdesForDeserialize(id, QStringLiteral("orders"), Target::KEY);
        QCOMPARE(names(keys),
            QStringList({ "String (raw)", "Int (32)", "Int (64)", "Unsigned Int (32)", "Unsigned Int (64)" }));
        QVERIFY(keys.first().getPreferred());
        QVERIFY(!keys.at(1).getPreferred());
        QVERIFY(!keys.first().getSchema());
        QVERIFY(keys.at(1).getSchema()->contains(QLatin1String("2147483647")));
        // No properties means a map that is present and empty, not an absent one.
        QCOMPARE(*keys.at(1).getAdditionalProperties(), QVariantMap());

        // The value default is "String (raw)", yet the serde made for this topic comes first: the
        // match on the topic outranks the default.
        const auto offsets = service.getSerdesForDeserialize(id, QStringLiteral("__consumer_offsets"), Target::VALUE);
        QCOMPARE(names(offsets).first(), QStringLiteral("__consumer_offsets"));
        QCOMPARE(names(offsets).at(1), QStringLiteral("String (raw)"));
        // The produce list offers only serdes that can encode.
        const auto produce = service.getSerdesForSerialize(id, QStringLiteral("__consumer_offsets"), Target::VALUE);
        QCOMPARE(names(produce).first(), QStringLiteral("String (raw)"));
        QVERIFY(!names(produce).contains(QStringLiteral("__consumer_offsets")));
    }

    // Decoding and encoding word the same problem differently, with and without quotes around the
    // name, and the texts are compared in full. A missing name is an error when producing, while
    // decoding then picks a serde by itself.
    void serviceRefusals_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QVariant>("keySerde");
        QTest::addColumn<QVariant>("valueSerde");
        QTest::addColumn<bool>("produce");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown decode") << "orders" << QVariant("Schema Registry") << QVariant() << false
                                        << "Serde 'Schema Registry' not found";
        // The serde exists but does not accept this topic, so being registered is not enough to be
        // used.
        QTest::newRow("offsets for key") << "orders" << QVariant("__consumer_offsets") << QVariant() << false
                                         << "Serde '__consumer_offsets' can't be applied to 'orders' topic KEY";
        QTest::newRow("unknown encode") << "orders" << QVariant("Nope") << QVariant("String (raw)") << true
                                        << "Serde Nope not found";
        QTest::newRow("absent encode") << "orders" << QVariant() << QVariant("String (raw)") << true
                                       << "Serde null not found";
        // Here the topic does match; the refusal is due to the serde being unable to encode.
        QTest::newRow("offsets encode")
            << "__consumer_offsets" << QVariant("__consumer_offsets") << QVariant("String (raw)") << true
            << "Serde __consumer_offsets can't be applied for '__consumer_offsets' topic's KEY serialization";
    }
    void serviceRefusals()
    {
        QFETCH(QString, topic);
        QFETCH(QVariant, keySerde);
        QFETCH(QVariant, valueSerde);
        QFETCH(bool, produce);
        QFETCH(QString, error);
        const auto opt
            = [](const QVariant& v) { return v.isNull() ? std::nullopt : std::optional<QString>(v.toString()); };
        service::DeserializationService service({}, {});
        service.add(QStringLiteral("id"), cluster(std::nullopt, std::nullopt));
        try {
            if (produce)
                service.producerRecordCreator(QStringLiteral("id"), topic, opt(keySerde), opt(valueSerde));
            else
                service.deserializerFor(QStringLiteral("id"), topic, opt(keySerde), opt(valueSerde));
            QFAIL("accepted");
        } catch (const exception::ValidationException& e) {
            QCOMPARE(e.message(), error);
        }
    }

    // Follows one cluster from add to remove. Afterwards getSerdesFor() answers with nothing,
    // while a request for the serde list throws.
    void serviceLifecycle()
    {
        service::DeserializationService service({}, {});
        service.remove(QStringLiteral("none")); // nothing stored: ignored
        service.add(QStringLiteral("id"), cluster(std::nullopt, std::nullopt));
        QVERIFY(service.getSerdesFor(QStringLiteral("id")));
        // Neither serde is named here, so they are suggested for the topic. The decoder is kept
        // beyond the removal below, so it has to keep alive whatever it uses and cannot look it up
        // in the service again.
        const auto decoder
            = service.deserializerFor(QStringLiteral("id"), QStringLiteral("t"), std::nullopt, std::nullopt);
        service.remove(QStringLiteral("id"));
        QVERIFY(!service.getSerdesFor(QStringLiteral("id")));
        QVERIFY_THROWS_EXCEPTION(exception::ValidationException,
            service.getSerdesForDeserialize(QStringLiteral("id"), QStringLiteral("t"), Target::KEY));
        // A decoder made before the disconnect still works.
        QCOMPARE(*decoder.deserialize(record(QByteArray("k"), QByteArray("v"))).getContent(), QStringLiteral("v"));
    }

    void recordDecodingFields()
    {
        service::DeserializationService service({}, {});
        service.add(QStringLiteral("id"), cluster(std::nullopt, std::nullopt));
        // The key serde is set to a 4-byte integer on purpose so that it fails on the key "abc".
        const auto decoder = service.deserializerFor(
            QStringLiteral("id"), QStringLiteral("orders"), QStringLiteral("Int (32)"), std::nullopt);

        // A 3-byte key falls back to text; the value decodes normally.
        const auto m = decoder.deserialize(record(QByteArray("abc"), QByteArray(""),
            { { QStringLiteral("a"), std::nullopt }, { QStringLiteral("b"), hex("4142") } }));
        QCOMPARE(*m.getKey(), QStringLiteral("abc"));
        // The serde reported is the one that produced the text, not the one that was asked for.
        QCOMPARE(*m.getKeySerde(), QStringLiteral("Fallback"));
        QVERIFY(m.getKeyDeserializeProperties().isEmpty());
        // An empty value is present: it has a text, a serde and a size of 0. The tombstone further
        // down has none of these.
        QCOMPARE(*m.getContent(), QString());
        QCOMPARE(*m.getValueSerde(), QStringLiteral("String (raw)"));
        QCOMPARE(*m.getValueSize(), 0);
        QCOMPARE(*m.getKeySize(), 3);
        // A header without a value stays distinct from one with an empty value, and the values
        // remain raw bytes until text() decodes them.
        QCOMPARE(m.getHeaders(),
            (model::MessageHeaders { { QStringLiteral("a"), std::nullopt }, { QStringLiteral("b"), hex("4142") } }));
        QCOMPARE(m.getHeaders().at(1).text(), std::optional<QString>(QStringLiteral("AB")));
        QCOMPARE(m.getRawKey(), std::optional<QByteArray>("abc"));
        QCOMPARE(m.getRawValue(), std::optional<QByteArray>(""));
        // Names count as well as values: 1 + 0 for "a", which has no value, and 1 + 2 for "b" make
        // 4.
        QCOMPARE(*m.getHeadersSize(), 4);
        QCOMPARE(*m.getPartition(), 3);
        QCOMPARE(*m.getOffset(), 42);
        QCOMPARE(*m.getTimestampType(), model::TopicMessageDTO::TimestampTypeEnum::CREATE_TIME);
        // Timestamp 0 is a real time, the start of the epoch, and must not be taken for a missing
        // one. It is given in UTC, whatever zone the machine uses.
        QCOMPARE(m.getTimestamp()->toString(Qt::ISODateWithMs), QStringLiteral("1970-01-01T00:00:00.000+00:00"));
        QCOMPARE(m.getTimestamp()->offsetFromUtc(), 0);

        // Tombstone without key; a repeated header key keeps both headers in order.
        const auto t = decoder.deserialize(record(
            std::nullopt, std::nullopt, { { QStringLiteral("k"), hex("31") }, { QStringLiteral("k"), hex("32") } }));
        // For a null key or value no serde runs, so there is no serde name to report and no size
        // either.
        QVERIFY(!t.getKey() && !t.getKeySerde() && !t.getContent() && !t.getValueSerde() && !t.getKeySize()
            && !t.getValueSize());
        QCOMPARE(t.getHeaders(),
            (model::MessageHeaders { { QStringLiteral("k"), hex("31") }, { QStringLiteral("k"), hex("32") } }));
        QVERIFY(!t.getRawKey() && !t.getRawValue());
        QCOMPARE(*t.getHeadersSize(), 4);
    }

    void recordDecodingHeadersAndNoTimestamp()
    {
        // Shared ownership is needed because the lambda is copied into the decoder several times,
        // and its copies have to append to one and the same list.
        auto seen = std::make_shared<QList<int>>();
        const auto counting = [seen](const api::RecordHeaders& headers, const QByteArray& data) {
            seen->append(int(std::distance(headers.begin(), headers.end())));
            return api::DeserializeResult(
                QString::fromUtf8(data), api::DeserializeResult::Type::STRING, { { QStringLiteral("p"), 1 } });
        };
        // The arguments are name and function for the key, name and function for the value, then
        // the fallback name with its two functions.
        ConsumerRecordDeserializer decoder(QStringLiteral("K"), counting, QStringLiteral("V"), counting,
            QStringLiteral("Fallback"), counting, counting);
        ConsumedRecord r = record(QByteArray("k"), QByteArray("v"), { { QStringLiteral("h"), hex("00") } });
        // The timestamp is dropped and does not show as one millisecond before 1970.
        r.timestamp = -1;
        r.timestampType = ConsumedRecord::TimestampType::NoTimestampType;
        const auto m = decoder.deserialize(r);
        QCOMPARE(*seen, QList<int>({ 0, 1 })); // the key sees no headers, the value the record's
        QCOMPARE(m.getKeyDeserializeProperties(), QVariantMap({ { QStringLiteral("p"), 1 } }));
        QVERIFY(!m.getTimestamp());
        QCOMPARE(*m.getTimestampType(), model::TopicMessageDTO::TimestampTypeEnum::NO_TIMESTAMP_TYPE);
    }

    void fallbackToTextIsLoggedOncePerKindAtWarning()
    {
        const auto failing = [](const api::RecordHeaders&, const QByteArray&) -> api::DeserializeResult {
            throw std::runtime_error("not this format");
        };
        const auto text = [](const api::RecordHeaders&, const QByteArray& data) {
            return api::DeserializeResult(QString::fromUtf8(data), api::DeserializeResult::Type::STRING, {});
        };
        const ConsumerRecordDeserializer decoder(
            QStringLiteral("K"), failing, QStringLiteral("V"), failing, QStringLiteral("Fallback"), text, text);
        // Copies are made while one list of messages is being read, so a copy that started
        // counting afresh would log the same failure again.
        const ConsumerRecordDeserializer copy = decoder; // the page cursor's copy shares the notes
        orvanta::tests::LogCapture logs;
        for (int i = 0; i < 3; ++i) {
            // Rounds 0 and 1 use the original and round 2 the copy. Key and value fail in each of
            // them, six failures in total, and one warning per kind is expected.
            const auto m = (i == 2 ? copy : decoder).deserialize(record(QByteArray("k"), QByteArray("v"), {}));
            QCOMPARE(*m.getKey(), QStringLiteral("k"));
            QCOMPARE(*m.getKeySerde(), QStringLiteral("Fallback"));
            QCOMPARE(*m.getContent(), QStringLiteral("v"));
        }
        QCOMPARE(logs.count("warning Error deserializing key"), 1);
        QCOMPARE(logs.count("warning Error deserializing value"), 1);
    }

    // Running out of memory in a decoder is handled like other decoding failures, with the
    // fallback for this record, but it is logged in words of its own.
    void memoryRunningOutFailsThatRecordAlone()
    {
        // Throws for the content "huge" alone, so one decoder can show both the failure and the
        // recovery after it.
        const auto exhausting = [](const api::RecordHeaders&, const QByteArray& data) {
            if (data == "huge")
                throw std::bad_alloc();
            return api::DeserializeResult(QStringLiteral("decoded"), api::DeserializeResult::Type::STRING, {});
        };
        const auto text = [](const api::RecordHeaders&, const QByteArray& data) {
            return api::DeserializeResult(QString::fromUtf8(data), api::DeserializeResult::Type::STRING, {});
        };
        const ConsumerRecordDeserializer decoder(
            QStringLiteral("K"), exhausting, QStringLiteral("V"), exhausting, QStringLiteral("Fallback"), text, text);
        orvanta::tests::LogCapture logs;
        const auto failed = decoder.deserialize(record(QByteArray("huge"), QByteArray("huge"), {}));
        QCOMPARE(*failed.getKeySerde(), QStringLiteral("Fallback"));
        QCOMPARE(*failed.getValueSerde(), QStringLiteral("Fallback"));
        QCOMPARE(*failed.getContent(), QStringLiteral("huge"));
        // One entry for the key and one for the value.
        QCOMPARE(logs.count("too large to show"), 2);
        // The failure must leave no trace in the decoder: the next record is read by the chosen
        // serde again and not by the fallback.
        const auto next = decoder.deserialize(record(QByteArray("k"), QByteArray("v"), {}));
        QCOMPARE(*next.getContent(), QStringLiteral("decoded"));
        QCOMPARE(*next.getValueSerde(), QStringLiteral("V"));
    }

    // Null and empty have to stay different on the way out: an absent key or value is sent as
    // null, an empty text as zero bytes.
    void producerRecords()
    {
        service::DeserializationService service({}, {});
        service.add(QStringLiteral("id"), cluster(std::nullopt, std::nullopt));
        const auto raw = service.producerRecordCreator(
            QStringLiteral("id"), QStringLiteral("t"), QStringLiteral("String (raw)"), QStringLiteral("String (raw)"));
        // The arguments are topic, partition, key, value and headers. Absent ones stay unset in
        // the record.
        const ProducedRecord a
            = raw.create(QStringLiteral("t"), std::nullopt, std::nullopt, QStringLiteral("x"), std::nullopt);
        QVERIFY(!a.key && !a.headers && !a.partition);
        QCOMPARE(*a.value, QByteArray("x"));
        // The key is an empty text and the value is absent, the case that would turn into a
        // tombstone for an empty key.
        const ProducedRecord b = raw.create(QStringLiteral("t"), 2, QString(""), std::nullopt,
            ProducerRecordCreator::Headers { { QStringLiteral("h"), QStringLiteral("\u00E9") },
                { QStringLiteral(""), QStringLiteral("") }, { QStringLiteral("h"), QStringLiteral("2") } });
        QCOMPARE(*b.key, QByteArray());
        QVERIFY(!b.value);
        QCOMPARE(*b.partition, 2);
        // Repeated keys are all sent, in order.
        QCOMPARE(*b.headers,
            QList<api::RecordHeader>({ { QStringLiteral("h"), hex("C3A9") }, { QStringLiteral(""), QByteArray("") },
                { QStringLiteral("h"), QByteArray("2") } }));
        // A header needs a value: an empty one was accepted above, a missing one is refused.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
            raw.create(QStringLiteral("t"), std::nullopt, std::nullopt, QStringLiteral("x"),
                ProducerRecordCreator::Headers { { QStringLiteral("h"), std::nullopt } }));

        // The key is encoded first: its error is the one reported.
        const auto ints = service.producerRecordCreator(
            QStringLiteral("id"), QStringLiteral("t"), QStringLiteral("Int (64)"), QStringLiteral("Int (32)"));
        // Both texts are invalid, so the message shows which was encoded first: it has to quote
        // "12a" and not "zz".
        try {
            ints.create(QStringLiteral("t"), std::nullopt, QStringLiteral("12a"), QStringLiteral("zz"), std::nullopt);
            QFAIL("accepted");
        } catch (const std::invalid_argument& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(QLatin1String("12a")), e.what());
        }
    }

    // Uses the overloads that take a ClusterContext, which have to derive both the settings and
    // the storage key from it. Add, lookup and removal therefore need the same context.
    void clusterDefinitionsMapToSerdes()
    {
        orvanta::model::cluster::ClusterContext context;
        context.getClusterProperties().setName(QStringLiteral("c"));
        service::DeserializationService service(nullptr, nullptr);
        service.add(context);
        const auto set = service.getSerdesFor(context);
        QVERIFY(set);
        // A new definition names "String (raw)" for both defaults; the registry is off.
        QCOMPARE(set->defaultKeySerde()->name(), QStringLiteral("String (raw)"));
        QCOMPARE(set->defaultValueSerde()->name(), QStringLiteral("String (raw)"));
        QVERIFY(!set->serdeForName(QStringLiteral("Schema Registry")));
        // This is a copy, so switching the registry on takes effect once it is written back below.
        auto registry = context.getClusterProperties().getConfluentSchemaRegistrySecurity();
        registry.setUseSchemaRegistry(true);
        context.getClusterProperties().setConfluentSchemaRegistrySecurity(registry);
        // Registry on without a URL: the connect fails and nothing is stored.
        service.remove(context);
        // Since the old set was removed first, the empty lookup afterwards proves that the failed
        // add stored nothing.
        QVERIFY_THROWS_EXCEPTION(exception::ValidationException, service.add(context));
        QVERIFY(!service.getSerdesFor(context));
    }

    // The view has to walk the headers in record order and keep repeated keys; one that went
    // through a map would merge the two "a" entries.
    void headerView()
    {
        const QList<api::RecordHeader> list { { QStringLiteral("a"), hex("01") }, { QStringLiteral("b"), std::nullopt },
            { QStringLiteral("a"), hex("02") } };
        RecordHeadersImpl view(list);
        QStringList keys;
        for (const auto& header : view)
            keys << header.key;
        QCOMPARE(keys, QStringList({ "a", "b", "a" }));
        // An empty list must give equal begin and end, or a loop over a record without headers
        // would read past the end.
        const QList<api::RecordHeader> empty;
        RecordHeadersImpl none(empty);
        QVERIFY(none.begin() == none.end());
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc file is included below because a
// Q_OBJECT class defined in a source file needs its generated code in the same translation unit.
QTEST_GUILESS_MAIN(tst_Serdes)
#include "tst_Serdes.moc"
