/*
 * Checks how records are turned into bytes and back with Avro, JSON Schema and Protobuf schemas
 * held by a fake registry. Many tests go through a fixture whose serde encodes JSON text into a
 * frame of magic byte, schema id and payload, then decodes it by the id in that frame. Others call
 * the Avro conversions directly and compare three routes to the same text: a JSON tree, a writer
 * over a decoded value, and a writer over the encoded bytes. The rest cover schema descriptions,
 * client settings, and limits on nesting, size and caching. Each test builds its own fixture or
 * registry, so the call counters start from zero.
 */
#include "FailureText.h"
#include "FakeSchemaRegistry.h"
#include "avro/AvroBinary.h"
#include "model/exception/JsonAvroConversionException.h"
#include "pt/jsonschema/AvroJsonSchemaConverter.h"
#include "pt/jsonschema/JsonAvroConversion.h"
#include "pt/serdes/RecordHeadersImpl.h"
#include "pt/serdes/builtin/sr/ProtobufSchemas.h"
#include "pt/serdes/builtin/sr/SchemaRegistrySerde.h"
#include "pt/util/JsonNode.h"

#include <QtTest/QTest>
#include <avro.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>

using namespace orvanta;
using namespace orvanta::pt::serdes;
using namespace orvanta::pt::serdes::builtin::sr;
using Target = api::Serde::Target;
using SrType = orvanta::pt::sr::model::SchemaType;

namespace {

// Kept as plain characters because Avro C parses the same text in one of the tests. The fields
// cover a nullable union, a timestamp, a decimal and a map beside the plain types, so one record
// passes through several conversions.
const char* kOrderSchema
    = "{\"type\":\"record\",\"name\":\"Order\",\"namespace\":\"shop\",\"fields\":[\n  "
      "{\"name\":\"id\",\"type\":\"int\"},\n  {\"name\":\"name\",\"type\":\"string\"},\n  "
      "{\"name\":\"note\",\"type\":[\"null\",\"string\"]},\n  "
      "{\"name\":\"at\",\"type\":{\"type\":\"long\",\"logicalType\":\"timestamp-millis\"}},\n  "
      "{\"name\":\"amount\",\"type\":{\"type\":\"bytes\",\"logicalType\":\"decimal\",\"precision\":10,\"scale\":2}},\n "
      " {\"name\":\"tags\",\"type\":{\"type\":\"map\",\"values\":\"long\"}}]}";

// order_id is declared before id but has the higher number, which lets a test see that the output
// follows field numbers. Other is the second top-level message and is reached by index 1, while
// Inner and Kind are nested in Order.
const char* kProto
    = "syntax = \"proto3\";\npackage p;\nmessage Order {\n  string order_id = 2;\n  int64 id = 1;\n  repeated int32 xs "
      "= 3;\n  map<string, int32> m = 4;\n  Kind kind = 5;\n  enum Kind { NONE = 0; BIG = 1; }\n  Inner inner = 6;\n  "
      "message Inner { uint64 big = 1; }\n}\nmessage Other { bool b = 1; }\n";

// A configured serde over four subjects: an Avro value and a JSON Schema key for "orders", a
// Protobuf value for "protos" and a top-level Avro bytes value for "raw". Their ids 1 to 4 appear
// as literals in the frames the tests build.
struct Fixture
{
    // Kept accessible beside the serde so that tests can add schemas later, make the registry fail
    // or count its calls.
    std::shared_ptr<FakeSchemaRegistry> registry = std::make_shared<FakeSchemaRegistry>();
    SchemaRegistrySerde serde;

    // The subjects must follow the templates given to configure, "%1-key" and "%1-value", or the
    // serializer would not find them. The registry URL has a path on purpose: it returns in the
    // $id of described schemas.
    Fixture()
    {
        registry->add(QStringLiteral("orders-value"), 1, SrType::AVRO, QString::fromLatin1(kOrderSchema));
        // Written with blanks, so a test can see that the described schema comes back in compact
        // form.
        registry->add(QStringLiteral("orders-key"), 2, SrType::JSON,
            QStringLiteral(
                "{\"type\": \"object\", \"properties\": {\"a\": {\"type\": \"integer\"}}, \"required\": [\"a\"]}"));
        registry->add(QStringLiteral("protos-value"), 3, SrType::PROTOBUF, QString::fromLatin1(kProto));
        registry->add(QStringLiteral("raw-value"), 4, SrType::AVRO, QStringLiteral("\"bytes\""));
        serde.configure({ QStringLiteral("http://registry:8081/registry/") },
            std::make_shared<const SchemaRegistryClient>(registry), QStringLiteral("%1-key"),
            QStringLiteral("%1-value"), false);
    }

    // The topic and target choose the subject, and the result starts with the five bytes of magic
    // and schema id.
    QByteArray encode(const QString& topic, Target target, const QString& json)
    {
        return serde.serializer(topic, target)(json);
    }
    // The schema is taken from the id in the bytes, not from the topic and target. A value frame
    // therefore also decodes when read as a key, as one test does.
    api::DeserializeResult decode(const QString& topic, Target target, const QByteArray& bytes)
    {
        const QList<api::RecordHeader> none;
        return serde.deserializer(topic, target)(RecordHeadersImpl(none), bytes);
    }
};

// Goes from JSON text to a value and back without the binary encoding. Checks made only when
// writing bytes, such as the one on a decimal's scale, do not apply on this path.
QString avroToJsonText(const char* schemaJson, const QString& input)
{
    const auto schema = orvanta::avro::ParsedAvroSchema::parse(schemaJson);
    const auto value = pt::jsonschema::JsonAvroConversion::convertJsonToAvro(input, *schema->root());
    return pt::jsonschema::JsonAvroConversion::convertAvroToJson(value, *schema->root()).toQString();
}

} // namespace

class tst_SchemaRegistrySerde : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void schemaIdFromFrame_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // -1 and -2 are ids a frame can hold, as ids are read as signed numbers, so the mark for a
        // refusal is a value no row uses as an id.
        QTest::addColumn<int>("id"); // -1000: refused
        // Five bytes are enough: the id can be read even though nothing follows it.
        QTest::newRow("7, empty payload") << QByteArray::fromHex("0000000007") << 7;
        // The four id bytes FFFFFFFE read as a signed big-endian number give -2.
        QTest::newRow("signed") << QByteArray::fromHex("00FFFFFFFE") << -2;
        // The magic byte is right, but only three bytes are left for an id that takes four.
        QTest::newRow("four bytes") << QByteArray::fromHex("00000007") << -1000;
        QTest::newRow("empty") << QByteArray() << -1000;
        // Long enough, but the first byte must be 0.
        QTest::newRow("magic 1") << QByteArray::fromHex("0100000007AA") << -1000;
    }
    void schemaIdFromFrame()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, id);
        if (id != -1000) {
            QCOMPARE(SchemaRegistrySerde::extractSchemaIdFromMsg(bytes), id);
            return;
        }
        // A frame that is too short and one with the wrong magic byte give the same message.
        QCOMPARE(failureOf([&] { SchemaRegistrySerde::extractSchemaIdFromMsg(bytes); }),
            QStringLiteral("Data doesn't contain magic byte and schema id prefix, so it can't be deserialized "
                           "with Schema Registry serde"));
    }

    // The input uses forms that differ from the output, so the round trip also shows how values
    // are normalised: an offset time becomes UTC and a decimal gets the scale of its schema.
    void avroRoundTrip()
    {
        Fixture f;
        const QString input = QStringLiteral("{\"id\":7,\"name\":\"x\",\"note\":{\"string\":\"n\"},\"at\":\"2024-01-"
                                             "31T10:15:30+02:00\",\"amount\":\"12.5\",\"tags\":{\"a\":1}}");
        const QByteArray bytes = f.encode(QStringLiteral("orders"), Target::VALUE, input);
        QCOMPARE(bytes.left(5), QByteArray::fromHex("0000000001"));
        const auto result = f.decode(QStringLiteral("orders"), Target::VALUE, bytes);
        // 10:15:30 at +02:00 is 08:15:30Z. The amount 12.5 is stored as 1250 at scale 2, so it
        // returns as the number 12.50, without the quotes of the input.
        QCOMPARE(*result.result(),
            QStringLiteral("{\"id\":7,\"name\":\"x\",\"note\":{\"string\":\"n\"},\"at\":\"2024-01-31T08:15:30Z\","
                           "\"amount\":12.50,\"tags\":{\"a\":1}}"));
        QCOMPARE(result.type(), api::DeserializeResult::Type::JSON);
        // The id and type come back with the text, telling which schema decoded the record.
        QCOMPARE(result.additionalProperties(),
            QVariantMap({ { QStringLiteral("schemaId"), 1 }, { QStringLiteral("type"), QStringLiteral("AVRO") } }));
        // Repeated ids come from the client's cache.
        f.decode(QStringLiteral("orders"), Target::KEY, bytes);
        // Two decodes, one lookup by id. The key target of the second makes no difference, because
        // the id in the bytes is the same.
        QCOMPARE(f.registry->schemaByIdCalls, 1);
    }

    // Avro C reads what we wrote.
    void avroReadByAvroC()
    {
        Fixture f;
        // The field "note" is left out and is written as the null branch of its union. The amount
        // is chosen negative to test the sign in its bytes.
        const QByteArray bytes = f.encode(QStringLiteral("orders"), Target::VALUE,
            QStringLiteral("{\"id\":-3,\"name\":\"caf\\u00e9\",\"at\":0,\"amount\":\"-1.00\",\"tags\":{}}"));
        avro_schema_t schema = nullptr;
        // Avro C reports success as 0, here and in the read below.
        QCOMPARE(avro_schema_from_json_length(kOrderSchema, strlen(kOrderSchema), &schema), 0);
        avro_value_iface_t* iface = avro_generic_class_from_schema(schema);
        avro_value_t value;
        avro_generic_value_new(iface, &value);
        // Skips the five-byte frame, which Avro C knows nothing of. The reader works on this
        // buffer without copying it, so payload has to live until the value has been read.
        const QByteArray payload = bytes.mid(5);
        avro_reader_t reader = avro_reader_memory(payload.constData(), payload.size());
        QCOMPARE(avro_value_read(reader, &value), 0);
        // Filled anew for each lookup. It refers into value instead of owning a copy, so it needs
        // no release of its own.
        avro_value_t field;
        int32_t id = 0;
        avro_value_get_by_name(&value, "id", &field, nullptr);
        avro_value_get_int(&field, &id);
        QCOMPARE(id, -3);
        const char* name = nullptr;
        size_t size = 0;
        avro_value_get_by_name(&value, "name", &field, nullptr);
        // The name points into memory of the value, so it must be used before the value is
        // released.
        avro_value_get_string(&field, &name, &size);
        QCOMPARE(QString::fromUtf8(name), QStringLiteral("caf\u00e9"));
        // Avro C hands the decimal over as its underlying bytes, which makes the stored form
        // visible.
        avro_value_t amount;
        avro_value_get_by_name(&value, "amount", &amount, nullptr);
        const void* raw = nullptr;
        avro_value_get_bytes(&amount, &raw, &size);
        // -1.00 at scale 2 is the unscaled -100, and 256 - 100 = 156 is 9C. One byte is enough, so
        // no sign padding is written.
        QCOMPARE(QByteArray(static_cast<const char*>(raw), qsizetype(size)), QByteArray::fromHex("9C")); // -100
        // Released from the outside in: the value was made from the interface, and the interface
        // from the schema.
        avro_reader_free(reader);
        avro_value_decref(&value);
        avro_value_iface_decref(iface);
        avro_schema_decref(schema);
    }

    // The expected messages are compared in full, because the user sees them as they stand. They
    // quote the node, then name the types allowed and the type found.
    void avroFailures_data()
    {
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("message");
        // One more than the largest int. The message names LONG, so the number was recognised and
        // not cut down to 32 bits.
        QTest::newRow("int too big")
            << "\"int\""
            << "2147483648"
            << "2147483648 node has unexpected numeric type, allowed types [INT], actual type LONG";
        // A whole value written with a fraction is still a DOUBLE and is not turned into an int.
        QTest::newRow("int from double")
            << "\"int\""
            << "1.0"
            << "1.0 node has unexpected numeric type, allowed types [INT], actual type DOUBLE";
        QTest::newRow("int from string")
            << "\"int\""
            << "\"5\""
            << "\"5\" node has unexpected type, allowed types [NUMBER], actual type STRING";
        // 2^63, one above the largest long, so the number is held as a BIG_INTEGER until it is
        // refused.
        QTest::newRow("long big") << "\"long\""
                                  << "9223372036854775808"
                                  << "9223372036854775808 node has unexpected numeric type, allowed types [LONG, INT], "
                                     "actual type BIG_INTEGER";
        // The strictness applies in the other direction too: a double has to be written as 5.0, a
        // form that another test accepts.
        QTest::newRow("double from 5")
            << "\"double\""
            << "5"
            << "5 node has unexpected numeric type, allowed types [DOUBLE, FLOAT], actual type INT";
        // Empty text parses to a missing node with no text of its own, which is why the message
        // begins with a blank.
        QTest::newRow("empty text") << "\"string\""
                                    << ""
                                    << " node has unexpected type, allowed types [STRING], actual type MISSING";
        QTest::newRow("not json") << "\"string\""
                                  << "{"
                                  << "String is not a valid json";
        // Symbols are compared with their case, so "a" does not match "A".
        QTest::newRow("enum") << "{\"type\":\"enum\",\"name\":\"E\",\"symbols\":[\"A\",\"B\"]}"
                              << "\"a\""
                              << "a is not a part of enum symbols [[A, B]]";
        // Each character stands for one byte, so three characters make three bytes, and nothing is
        // padded.
        QTest::newRow("fixed size") << "{\"type\":\"fixed\",\"name\":\"F\",\"size\":4}"
                                    << "\"abc\""
                                    << "Fixed field has unexpected size 3 (should be 4)";
        // A union value is an object whose one key names the branch. With two keys the choice
        // would be open, even if only one of them names a branch.
        QTest::newRow("union two fields") << "[\"null\",\"string\"]"
                                          << "{\"string\":\"x\",\"int\":1}"
                                          << "UNION field value should be an object with single field == type name";
        QTest::newRow("union no branch")
            << "[\"null\",\"string\"]"
            << "{\"boolean\":true}"
            << "json value '{\"boolean\":true}' is cannot be converted to any of union types [\"null\", \"string\"]";
        // A string is not matched to the string branch by its kind. It has to be wrapped as
        // {"string":"x"}.
        QTest::newRow("union bare string")
            << "[\"null\",\"string\"]"
            << "\"x\""
            << "\"x\" node has unexpected type, allowed types [OBJECT], actual type STRING";
        // A bare null is accepted only where the union has a null branch.
        QTest::newRow("union null without null")
            << "[\"int\",\"string\"]"
            << "null"
            << "null node has unexpected type, allowed types [OBJECT], actual type NULL";
        // Both records have the simple name Rec, so the key fits two branches. The row "full name
        // wins" of the next test shows the accepted form.
        QTest::newRow("ambiguous")
            << "[{\"type\":\"record\",\"name\":\"Rec\",\"namespace\":\"ns1\",\"fields\":[]},{\"type\":\"record\","
               "\"name\":\"Rec\",\"namespace\":\"ns2\",\"fields\":[]}]"
            << "{\"Rec\":{}}"
            << "Can't select type within union for value '{\"Rec\":{}}'. Provide full type name.";
        // 2^31 does not fit the int that stores a date, so it is refused instead of wrapping to a
        // negative day.
        QTest::newRow("date too wide") << "{\"type\":\"int\",\"logicalType\":\"date\"}"
                                       << "2147483648"
                                       << "node '2147483648' can't be converted to date logical type";
        QTest::newRow("decimal from bool")
            << "{\"type\":\"bytes\",\"logicalType\":\"decimal\",\"precision\":4,\"scale\":2}"
            << "true"
            << "node 'true' can't be converted to decimal logical type";
        // This message gives the general kind, NUMBER. The exact kinds, such as INT and LONG,
        // appear in messages about the numeric type.
        QTest::newRow("uuid from number") << "{\"type\":\"string\",\"logicalType\":\"uuid\"}"
                                          << "5"
                                          << "5 node has unexpected type, allowed types [STRING], actual type NUMBER";
        QTest::newRow("local ts from bool") << "{\"type\":\"long\",\"logicalType\":\"local-timestamp-millis\"}"
                                            << "true"
                                            << "node 'true' can't be converted to timestamp-millis logical type";
    }
    void avroFailures()
    {
        QFETCH(QString, schema);
        QFETCH(QString, input);
        QFETCH(QString, message);
        const auto parsed = orvanta::avro::ParsedAvroSchema::parse(schema.toStdString());
        // Only the conversion's own exception is accepted. A return without a throw reaches QFAIL,
        // and an exception of another kind leaves the test as an unexpected one.
        try {
            pt::jsonschema::JsonAvroConversion::convertJsonToAvro(input, *parsed->root());
            QFAIL("converted");
        } catch (const pt::exception::JsonAvroConversionException& e) {
            QCOMPARE(e.message(), message);
        }
    }

    // Each row gives a JSON form a producer may write and the one form in which it is shown again.
    // The two are often different, and the test passes them through the binary encoding.
    void avroJsonForms_data()
    {
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // The field b is nullable, which makes it the one a record may leave out.
        const QString rec = "{\"type\":\"record\",\"name\":\"R\",\"fields\":[{\"name\":\"a\",\"type\":\"int\"},{"
                            "\"name\":\"b\",\"type\":[\"null\",\"string\"]}]}";
        // Without b the union takes null, and a null field is left out of the output. The key x,
        // unknown to the schema, is dropped without an error.
        QTest::newRow("record absent union") << rec << "{\"a\":1,\"x\":true}"
                                             << "{\"a\":1}";
        // An explicit null and a missing field give the same text, so the two cannot be told apart
        // afterwards.
        QTest::newRow("record null union") << rec << "{\"a\":1,\"b\":null}"
                                           << "{\"a\":1}";
        QTest::newRow("record union") << rec << "{\"a\":2,\"b\":{\"string\":\"s\"}}"
                                      << "{\"a\":2,\"b\":{\"string\":\"s\"}}";
        // Null may also be named as a branch, but it is shown as a bare null.
        QTest::newRow("null branch by name") << "[\"null\",\"string\"]"
                                             << "{\"null\":null}"
                                             << "null";
        // The two branches share the simple name Rec, so the full name is needed on input and is
        // used on output too.
        QTest::newRow("full name wins")
            << "[{\"type\":\"record\",\"name\":\"Rec\",\"namespace\":\"ns1\",\"fields\":[]},{\"type\":\"record\","
               "\"name\":\"Rec\",\"namespace\":\"ns2\",\"fields\":[]}]"
            << "{\"ns2.Rec\":{}}"
            << "{\"ns2.Rec\":{}}";
        // The full name is accepted, yet the output has the short one, because Rec alone names one
        // branch here.
        QTest::newRow("simple name")
            << "[\"null\",{\"type\":\"record\",\"name\":\"Rec\",\"namespace\":\"ns\",\"fields\":[]}]"
            << "{\"ns.Rec\":{}}"
            << "{\"Rec\":{}}";
        // Bytes are shown with one character per byte, so 00ff in the text is the single byte FF.
        QTest::newRow("bytes latin1") << "\"bytes\""
                                      << "\"AB\\u00ff\""
                                      << "\"AB\u00ff\"";
        // U+20AC has no place in one byte and becomes "?", so this form of input does not come
        // back as it was written.
        QTest::newRow("bytes above latin1") << "\"bytes\""
                                            << "\"\\u20ac\""
                                            << "\"?\"";
        QTest::newRow("long from int") << "\"long\""
                                       << "5"
                                       << "5";
        QTest::newRow("double") << "\"double\""
                                << "5.0"
                                << "5.0";
        QTest::newRow("date 0") << "{\"type\":\"int\",\"logicalType\":\"date\"}"
                                << "0"
                                << "\"1970-01-01\"";
        QTest::newRow("date -1") << "{\"type\":\"int\",\"logicalType\":\"date\"}"
                                 << "-1"
                                 << "\"1969-12-31\"";
        // Seconds are left out when they and the fraction are zero.
        QTest::newRow("time midnight") << "{\"type\":\"int\",\"logicalType\":\"time-millis\"}"
                                       << "0"
                                       << "\"00:00\"";
        // 3,723,004 ms is 1 h (3,600,000) + 2 min (120,000) + 3 s (3,000) + 4 ms.
        QTest::newRow("time millis") << "{\"type\":\"int\",\"logicalType\":\"time-millis\"}"
                                     << "3723004"
                                     << "\"01:02:03.004\"";
        // Nine digits of fraction are more than microseconds hold, so the last three are cut off
        // and not rounded.
        QTest::newRow("time text") << "{\"type\":\"long\",\"logicalType\":\"time-micros\"}"
                                   << "\"10:15:30.123456789\""
                                   << "\"10:15:30.123456\"";
        // 1500 microseconds are 1.5 ms. The fraction has six digits here and three in the row for
        // milliseconds, so it is written in groups of three.
        QTest::newRow("time micros") << "{\"type\":\"long\",\"logicalType\":\"time-micros\"}"
                                     << "1500"
                                     << "\"00:00:00.001500\"";
        // One unit before 1970 must fall in the previous second with a fraction of .999. Dividing
        // towards zero would give a wrong second.
        QTest::newRow("ts millis -1") << "{\"type\":\"long\",\"logicalType\":\"timestamp-millis\"}"
                                      << "-1"
                                      << "\"1969-12-31T23:59:59.999Z\"";
        QTest::newRow("ts micros -1") << "{\"type\":\"long\",\"logicalType\":\"timestamp-micros\"}"
                                      << "-1"
                                      << "\"1969-12-31T23:59:59.999999Z\"";
        QTest::newRow("ts micros 1") << "{\"type\":\"long\",\"logicalType\":\"timestamp-micros\"}"
                                     << "1"
                                     << "\"1970-01-01T00:00:00.000001Z\"";
        // A lower-case t is accepted as the separator. A local time has no zone, so none is shown.
        QTest::newRow("local ts text") << "{\"type\":\"long\",\"logicalType\":\"local-timestamp-millis\"}"
                                       << "\"2024-01-31t10:15\""
                                       << "\"2024-01-31T10:15\"";
        QTest::newRow("local ts 0") << "{\"type\":\"long\",\"logicalType\":\"local-timestamp-millis\"}"
                                    << "0"
                                    << "\"1970-01-01T00:00\"";
        QTest::newRow("decimal keeps scale")
            << "{\"type\":\"bytes\",\"logicalType\":\"decimal\",\"precision\":9,\"scale\":2}"
            << "\"12.50\""
            << "12.50";
        // Going from scale 0 to scale 2 loses nothing, so 7 is written as 700 and shown as 7.00.
        QTest::newRow("decimal rescaled exactly")
            << "{\"type\":\"bytes\",\"logicalType\":\"decimal\",\"precision\":9,\"scale\":2}"
            << "7"
            << "7.00";
        // Upper-case digits are accepted and shown in lower case.
        QTest::newRow("uuid upper") << "{\"type\":\"string\",\"logicalType\":\"uuid\"}"
                                    << "\"123E4567-E89B-12D3-A456-426614174000\""
                                    << "\"123e4567-e89b-12d3-a456-426614174000\"";
        // A logical type the reader does not know is ignored, and the value is handled as the
        // plain fixed it is based on.
        QTest::newRow("unknown logical type")
            << "{\"type\":\"fixed\",\"name\":\"D\",\"size\":2,\"logicalType\":\"duration\"}"
            << "\"ab\""
            << "\"ab\"";
    }
    // Encodes the input once, then renders it by three routes, all of which must give the expected
    // text: the tree, the writer over the decoded value and the writer over the bytes.
    void avroJsonForms()
    {
        QFETCH(QString, schema);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        // Through the binary encoding, as a produced and consumed record would go.
        const auto parsed = orvanta::avro::ParsedAvroSchema::parse(schema.toStdString());
        QByteArray bytes;
        // Conversion and writing run together, because a form may be accepted by the first and
        // refused by the second, as happens with a decimal of too many digits.
        const QString failure = failureOf([&] {
            const auto value = pt::jsonschema::JsonAvroConversion::convertJsonToAvro(input, *parsed->root());
            orvanta::avro::AvroBinary::write(*parsed->root(), value, bytes);
        });
        QVERIFY2(failure == QLatin1String("<no failure>"), qPrintable(failure));
        qsizetype position = 0;
        const auto decoded
            = orvanta::avro::AvroBinary::read(*parsed->root(), bytes.constData(), bytes.size(), &position, true);
        // The reader must stop exactly at the end. A difference would mean that reader and writer
        // disagree about the layout, even if the text came out right.
        QCOMPARE(position, bytes.size());
        QCOMPARE(pt::jsonschema::JsonAvroConversion::convertAvroToJson(decoded, *parsed->root()).toQString(), expected);
        QCOMPARE(QString::fromStdString(pt::jsonschema::JsonAvroConversion::writeAvroJson(decoded, *parsed->root())),
            expected);
        std::string fromBinary;
        // This overload returns false when it declines the data, and its output then does not
        // count. For the ordinary rows here it has to succeed.
        QVERIFY(pt::jsonschema::JsonAvroConversion::writeAvroJson(
            *parsed->root(), bytes.constData(), bytes.size(), 0, fromBinary));
        QCOMPARE(QString::fromStdString(fromBinary), expected);
    }

    // The text writer gives the tree's text byte for byte, over every type.
    void avroJsonWriterMatchesTree_data()
    {
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QString>("input");
        // Builds a schema with a logical type over a base type. Precision and scale are not
        // covered, so decimals are written out separately below.
        const auto logical = [](const char* base, const char* type) {
            return QStringLiteral("{\"type\":\"%1\",\"logicalType\":\"%2\"}")
                .arg(QLatin1String(base), QLatin1String(type));
        };
        QTest::newRow("null") << "\"null\""
                              << "null";
        QTest::newRow("true") << "\"boolean\""
                              << "true";
        QTest::newRow("false") << "\"boolean\""
                               << "false";
        // The extreme longs and ints check that digits are produced without negating the value,
        // which has no positive counterpart at the minimum.
        QTest::newRow("int min") << "\"int\""
                                 << "-2147483648";
        QTest::newRow("long max") << "\"long\""
                                  << "9223372036854775807";
        QTest::newRow("long min") << "\"long\""
                                  << "-9223372036854775808";
        // The same numbers run as float and as double, since the shortest text that identifies a
        // value differs between them. The values JSON cannot write as numbers are given as
        // strings.
        for (const char* type : { "float", "double" }) {
            for (const char* number : { "0.0", "-0.0", "1.5", "0.1", "1.0E10", "1.0E-5", "123456.789", "3.4028235E38",
                     "\"NaN\"", "\"Infinity\"", "\"-Infinity\"" })
                QTest::addRow("%s %s", type, number)
                    << QStringLiteral("\"%1\"").arg(QLatin1String(type)) << QString::fromLatin1(number);
        }
        // The smallest positive double. It stays out of the list above because a float would turn
        // it into zero.
        QTest::newRow("double tiny") << "\"double\""
                                     << "4.9E-324";
        QTest::newRow("string plain") << "\"string\""
                                      << "\"some text\"";
        QTest::newRow("string empty") << "\"string\""
                                      << "\"\"";
        // Covers the short escapes, a slash, two control characters without a short form and
        // U+007F, where the two writers could differ in what they escape.
        QTest::newRow("string escapes") << "\"string\""
                                        << "\"q\\\"b\\\\s/\\b\\f\\n\\r\\t\\u0001\\u001f\\u007f\"";
        // These characters take two, three and four bytes in UTF-8. The last is a surrogate pair
        // in a QString, so an encoder working on single units would damage it.
        QTest::newRow("string unicode") << "\"string\"" << QStringLiteral("\"h\u00e9llo \u4e16\u754c \U0001F600\"");
        // A NUL inside the text ends it early wherever a length is lost on the way.
        QTest::newRow("string NUL") << "\"string\""
                                    << "\"a\\u0000b\"";
        // Qt drops a byte order mark at the start of text it decodes from UTF-8. The writer that
        // works on raw bytes must do the same, for map keys as well.
        QTest::newRow("string byte order mark") << "\"string\"" << QStringLiteral("\"\ufeffabc\"");
        QTest::newRow("map key byte order mark")
            << "{\"type\":\"map\",\"values\":\"int\"}" << QStringLiteral("{\"\ufeffk\":1}");
        // Includes 00 and bytes above 7F, which are single bytes in the data but need an escape or
        // two bytes of UTF-8 in the text.
        QTest::newRow("bytes") << "\"bytes\"" << QStringLiteral("\"ab\\u0000\u00ff\u00e9\\n\"");
        QTest::newRow("fixed") << "{\"type\":\"fixed\",\"name\":\"F\",\"size\":3}" << QStringLiteral("\"\u00fe\\\"x\"");
        QTest::newRow("enum") << "{\"type\":\"enum\",\"name\":\"E\",\"symbols\":[\"A\",\"B_2\"]}"
                              << "\"B_2\"";
        QTest::newRow("array empty") << "{\"type\":\"array\",\"items\":\"int\"}"
                                     << "[]";
        QTest::newRow("array of unions") << "{\"type\":\"array\",\"items\":[\"null\",\"long\",\"string\"]}"
                                         << "[null,{\"long\":1},{\"string\":\"x\"}]";
        // The keys are not in alphabetical order and one needs an escape, so both the order and
        // the quoting of keys are compared.
        QTest::newRow("map") << "{\"type\":\"map\",\"values\":\"double\"}"
                             << "{\"b\":1.5,\"a\":\"NaN\",\"\\n\":0.0}";
        QTest::newRow("map empty") << "{\"type\":\"map\",\"values\":\"string\"}"
                                   << "{}";
        QTest::newRow("map of maps") << "{\"type\":\"map\",\"values\":{\"type\":\"map\",\"values\":\"int\"}}"
                                     << "{\"x\":{\"y\":1},\"z\":{}}";
        QTest::newRow("nullable union") << "[\"null\",\"int\"]"
                                        << "{\"int\":42}";
        QTest::newRow("nullable union null") << "[\"null\",\"int\"]"
                                             << "null";
        QTest::newRow("union of three") << "[\"null\",\"int\",\"string\"]"
                                        << "{\"string\":\"s\"}";
        // Both branches have the same simple name, so the writer has to choose the full name just
        // as the tree does.
        QTest::newRow("union same names")
            << "[{\"type\":\"record\",\"name\":\"Rec\",\"namespace\":\"ns1\",\"fields\":[]},"
               "{\"type\":\"record\",\"name\":\"Rec\",\"namespace\":\"ns2\",\"fields\":[]}]"
            << "{\"ns2.Rec\":{}}";
        QTest::newRow("union named")
            << "[\"null\",{\"type\":\"enum\",\"name\":\"E\",\"namespace\":\"n\",\"symbols\":[\"A\"]},\"bytes\"]"
            << "{\"E\":\"A\"}";
        // The branch is named after the base type long, not after its logical type, while the
        // value inside takes the form of the timestamp.
        QTest::newRow("union of logical") << QStringLiteral("[\"null\",%1]").arg(logical("long", "timestamp-millis"))
                                          << "{\"long\":\"2024-01-31T08:15:30.5Z\"}";
        QTest::newRow("union of array and map")
            << "[{\"type\":\"array\",\"items\":\"int\"},{\"type\":\"map\",\"values\":\"int\"}]"
            << "{\"map\":{\"k\":1}}";
        QTest::newRow("uuid") << logical("string", "uuid") << "\"123e4567-e89b-12d3-a456-426614174000\"";
        QTest::newRow("date") << logical("int", "date") << "\"2024-02-29\"";
        // A million days is about 2738 years, so this date lies before year 0 and tests how such
        // years are written.
        QTest::newRow("date far") << logical("int", "date") << "-1000000";
        QTest::newRow("time millis") << logical("int", "time-millis") << "\"23:59:59.999\"";
        QTest::newRow("time micros") << logical("long", "time-micros") << "\"00:00:00.000001\"";
        QTest::newRow("timestamp millis") << logical("long", "timestamp-millis") << "\"1969-12-31T23:59:59.999Z\"";
        QTest::newRow("timestamp micros") << logical("long", "timestamp-micros") << "\"2024-01-31T08:15:30.123456Z\"";
        QTest::newRow("local timestamp millis") << logical("long", "local-timestamp-millis") << "\"2024-01-31T10:15\"";
        QTest::newRow("local timestamp micros")
            << logical("long", "local-timestamp-micros") << "\"2024-01-31T10:15:00.000001\"";
        // Scale 4 leaves 26 digits before the point at a precision of 30.
        const QString decimal
            = QStringLiteral("{\"type\":\"bytes\",\"logicalType\":\"decimal\",\"precision\":30,\"scale\":4}");
        // The long number has 28 digits, more than a 64-bit integer holds. The others cover a zero
        // with a scale, a negative fraction and a scale that has to be filled up.
        for (const char* number : { "0", "-0.0001", "12.5", "-123456789012345678901234.5678", "0.0000" })
            QTest::addRow("decimal %s", number) << decimal << QString::fromLatin1(number);
        // -42 needs one byte, so the other seven of the fixed are sign padding that must not reach
        // the text.
        QTest::newRow("decimal fixed")
            << "{\"type\":\"fixed\",\"name\":\"D\",\"size\":8,\"logicalType\":\"decimal\",\"precision\":18,\"scale\":0}"
            << "-42";
        // With no scale in the schema the decimal is a whole number, here with as many digits as
        // the precision allows.
        QTest::newRow("decimal scale 0 large") << "{\"type\":\"bytes\",\"logicalType\":\"decimal\",\"precision\":40}"
                                               << "1234567890123456789012345678901234567890";
        QTest::newRow("unknown logical type")
            << "{\"type\":\"fixed\",\"name\":\"Du\",\"size\":2,\"logicalType\":\"duration\"}"
            << "\"ab\"";
        // One schema that combines the parts tested above. A field name holds quotes and a
        // non-ASCII letter, so record keys need escaping too, and Inner is defined once and then
        // named in an array, a union and a map.
        const QString nested
            = QStringLiteral("{\"type\":\"record\",\"name\":\"Outer\",\"namespace\":\"o\",\"fields\":["
                             "{\"name\":\"id\",\"type\":\"long\"},"
                             "{\"name\":\"na\\u00efve \\\"name\\\"\",\"type\":\"string\"},"
                             "{\"name\":\"inner\",\"type\":{\"type\":\"record\",\"name\":\"Inner\",\"fields\":["
                             "{\"name\":\"x\",\"type\":[\"null\",\"double\"]},{\"name\":\"tags\",\"type\":{\"type\":"
                             "\"array\",\"items\":\"string\"}}]}},"
                             "{\"name\":\"more\",\"type\":{\"type\":\"array\",\"items\":\"Inner\"}},"
                             "{\"name\":\"opt\",\"type\":[\"null\",\"Inner\"]},"
                             "{\"name\":\"amount\",\"type\":%1},"
                             "{\"name\":\"m\",\"type\":{\"type\":\"map\",\"values\":[\"null\",\"Inner\"]}}]}")
                  .arg(decimal);
        // Includes a null union inside an array item, which tests whether the commas stay right
        // when a field is left out.
        QTest::newRow("nested records")
            << nested
            << "{\"id\":7,\"na\u00efve "
               "\\\"name\\\"\":\"v\",\"inner\":{\"x\":{\"double\":\"-Infinity\"},\"tags\":[\"a\",\"\"]},"
               "\"more\":[{\"x\":null,\"tags\":[]}],\"opt\":{\"Inner\":{\"tags\":[\"t\"]}},"
               "\"amount\":\"3.1400\",\"m\":{\"k\":{\"Inner\":{\"x\":{\"double\":2.5},\"tags\":[]}},\"n\":null}}";
        // Here x, opt and the items are absent or empty, so the first field of an inner record is
        // the one left out.
        QTest::newRow("nested record nulls")
            << nested
            << "{\"id\":1,\"na\u00efve "
               "\\\"name\\\"\":\"\",\"inner\":{\"tags\":[]},\"more\":[],\"amount\":\"0\",\"m\":{}}";
        // Node names itself in its last field, so a writer that prepares anything per schema must
        // not follow the schema without end.
        const QString recursive
            = QStringLiteral("{\"type\":\"record\",\"name\":\"Node\",\"fields\":[{\"name\":\"v\",\"type\":\"int\"},"
                             "{\"name\":\"next\",\"type\":[\"null\",\"Node\"]}]}");
        QTest::newRow("recursive") << recursive
                                   << "{\"v\":1,\"next\":{\"Node\":{\"v\":2,\"next\":{\"Node\":{\"v\":3}}}}}";
    }
    // The tree serves as the reference, and no expected text is written out. Both writers are
    // compared with its dump as std::string, so a difference in bytes is not hidden by a
    // conversion to QString.
    void avroJsonWriterMatchesTree()
    {
        QFETCH(QString, schema);
        QFETCH(QString, input);
        const auto parsed = orvanta::avro::ParsedAvroSchema::parse(schema.toStdString());
        QByteArray bytes;
        const QString failure = failureOf([&] {
            const auto value = pt::jsonschema::JsonAvroConversion::convertJsonToAvro(input, *parsed->root());
            orvanta::avro::AvroBinary::write(*parsed->root(), value, bytes);
        });
        // An input that cannot be encoded would leave nothing to compare, so that is ruled out
        // first.
        QVERIFY2(failure == QLatin1String("<no failure>"), qPrintable(failure));
        qsizetype position = 0;
        const auto decoded
            = orvanta::avro::AvroBinary::read(*parsed->root(), bytes.constData(), bytes.size(), &position, true);
        const std::string tree = pt::jsonschema::JsonAvroConversion::convertAvroToJson(decoded, *parsed->root()).dump();
        QCOMPARE(pt::jsonschema::JsonAvroConversion::writeAvroJson(decoded, *parsed->root()), tree);
        // Straight from the encoding, with no value built.
        std::string fromBinary;
        QVERIFY(pt::jsonschema::JsonAvroConversion::writeAvroJson(
            *parsed->root(), bytes.constData(), bytes.size(), 0, fromBinary));
        QCOMPARE(fromBinary, tree);
        // Two empty texts would be equal as well, so equality alone would not prove that anything
        // was written.
        QVERIFY(!tree.empty());
    }

    // Values the reader does not make: a map that repeats a key, a value of the wrong kind, too deep a value.
    void avroJsonWriterOddValues()
    {
        using orvanta::avro::AvroValue;
        const auto map = orvanta::avro::ParsedAvroSchema::parse("{\"type\":\"map\",\"values\":\"int\"}");
        // AvroBinary::write is not involved: the value is built by hand, with "a" given twice
        // around "b".
        const AvroValue repeated = AvroValue::ofMap({ { QStringLiteral("a"), AvroValue::ofInt(1) },
            { QStringLiteral("b"), AvroValue::ofInt(2) }, { QStringLiteral("a"), AvroValue::ofInt(3) } });
        QCOMPARE(pt::jsonschema::JsonAvroConversion::writeAvroJson(repeated, *map->root()),
            pt::jsonschema::JsonAvroConversion::convertAvroToJson(repeated, *map->root()).dump());
        // The last value wins but keeps the place of the first, so "a" is 3 and still stands
        // before "b".
        QCOMPARE(pt::jsonschema::JsonAvroConversion::writeAvroJson(repeated, *map->root()),
            std::string("{\"a\":3,\"b\":2}"));
        const auto record = orvanta::avro::ParsedAvroSchema::parse(
            "{\"type\":\"record\",\"name\":\"R\",\"fields\":[{\"name\":\"a\",\"type\":\"int\"}]}");
        const auto union_ = orvanta::avro::ParsedAvroSchema::parse("[\"int\",\"string\"]");
        // Pairs each schema with a value that does not fit it. Tree and writer must refuse it with
        // the same message, so it makes no difference to a caller which of them ran.
        for (const auto& [schema, value] : { std::pair { record, AvroValue::ofInt(1) },
                 std::pair { map, AvroValue::ofInt(1) }, std::pair { union_, AvroValue::ofBoolean(true) } }) {
            QCOMPARE(failureOf([&] { pt::jsonschema::JsonAvroConversion::writeAvroJson(value, *schema->root()); }),
                failureOf([&] { pt::jsonschema::JsonAvroConversion::convertAvroToJson(value, *schema->root()); }));
        }
        // A union value whose branch is not known is placed by its kind.
        QCOMPARE(pt::jsonschema::JsonAvroConversion::writeAvroJson(
                     AvroValue::ofString(QStringLiteral("s")), *union_->root()),
            std::string("{\"string\":\"s\"}"));
        // Bytes no JSON text gives: invalid UTF-8 in a string, a map that repeats a key,
        // data that runs out. The encoding path gives the value path's text or declines.
        const auto strings = orvanta::avro::ParsedAvroSchema::parse("{\"type\":\"array\",\"items\":\"string\"}");
        // Runs the same bytes through both paths and returns their texts as a pair. "<declined>"
        // means that the writer over bytes returned false, and "<fails>" that reading or writing a
        // value threw. The two marks differ, so a case where both give up is checked mark by mark.
        const auto fromBoth = [](const orvanta::avro::AvroSchema& schema, const QByteArray& bytes) {
            std::string fromBinary;
            const bool written = pt::jsonschema::JsonAvroConversion::writeAvroJson(
                schema, bytes.constData(), bytes.size(), 0, fromBinary);
            qsizetype position = 0;
            QString expected;
            try {
                const auto value
                    = orvanta::avro::AvroBinary::read(schema, bytes.constData(), bytes.size(), &position, true);
                expected = QString::fromStdString(pt::jsonschema::JsonAvroConversion::writeAvroJson(value, schema));
            } catch (const std::exception&) {
                expected = QStringLiteral("<fails>");
            }
            return std::pair(written ? QString::fromStdString(fromBinary) : QStringLiteral("<declined>"), expected);
        };
        // 04 announces two items. 06 is a length of 3 for 41 80 42, where 80 cannot stand alone in
        // UTF-8, and 08 is a length of 4 for a byte order mark and "x". The final 00 ends the
        // array.
        const auto [invalid, invalidExpected] = fromBoth(*strings->root(),
            QByteArray::fromHex("0406418042"
                                "08efbbbf78"
                                "00"));
        QCOMPARE(invalid, invalidExpected);
        // The stray byte becomes one replacement character, and the byte order mark at the start
        // of the second string is gone.
        QCOMPARE(invalid, QStringLiteral("[\"A\ufffdB\",\"x\"]"));
        // 06 announces three entries: "a" with 1, "b" with 2 and "a" again with 3. A count of
        // three is what the data says, although the shown map has two keys.
        const auto [repeatedKeys, repeatedExpected] = fromBoth(*map->root(),
            QByteArray::fromHex("06"
                                "026102"
                                "026204"
                                "026106"
                                "00"));
        // The writer over bytes gives no text for a repeated key. The value path has the merged
        // form, so a caller that gets false must turn to that path.
        QCOMPARE(repeatedKeys, QStringLiteral("<declined>"));
        QCOMPARE(repeatedExpected, QStringLiteral("{\"a\":3,\"b\":2}"));
        // 02 announces one item and 0a a string of 5 bytes, but only two follow. Neither path may
        // read past them.
        const auto [truncated, truncatedExpected] = fromBoth(*strings->root(), QByteArray::fromHex("020a4142"));
        QCOMPARE(truncated, QStringLiteral("<declined>"));
        QCOMPARE(truncatedExpected, QStringLiteral("<fails>"));

        // A record whose one field is either null or the record itself, which can be nested to any
        // depth.
        const auto node = orvanta::avro::ParsedAvroSchema::parse(
            "{\"type\":\"record\",\"name\":\"N\",\"fields\":[{\"name\":\"next\",\"type\":[\"null\",\"N\"]}]}");
        AvroValue deep = AvroValue::ofRecord(node->root());
        for (int i = 0; i < 150; ++i) {
            // A new record is made in each round and takes the previous one as its field. The
            // branch is set after the assignment, which would otherwise overwrite it, and 1
            // selects N in the union.
            AvroValue outer = AvroValue::ofRecord(node->root());
            (*outer.items)[0] = deep;
            (*outer.items)[0].branch = 1;
            deep = outer;
        }
        // 151 records exceed the limit of 200 only because the union between two records counts as
        // a level too.
        const QString tooDeep
            = failureOf([&] { pt::jsonschema::JsonAvroConversion::writeAvroJson(deep, *node->root()); });
        QCOMPARE(tooDeep, QStringLiteral("Value is nested deeper than 200 levels"));
        QCOMPARE(
            tooDeep, failureOf([&] { pt::jsonschema::JsonAvroConversion::convertAvroToJson(deep, *node->root()); }));
    }

    void decimalNeverSilentlyRescaled()
    {
        const auto parsed = orvanta::avro::ParsedAvroSchema::parse(
            "{\"type\":\"bytes\",\"logicalType\":\"decimal\",\"precision\":9,\"scale\":2}");
        // The conversion accepts three decimals although the schema has two. The value keeps its
        // own scale, and the check comes when bytes are written.
        const auto value
            = pt::jsonschema::JsonAvroConversion::convertJsonToAvro(QStringLiteral("\"1.234\""), *parsed->root());
        QByteArray bytes;
        // Writing 1.234 at scale 2 would lose the 4, so it is refused with a message about
        // rounding and not shortened.
        QVERIFY(failureOf([&] {
            orvanta::avro::AvroBinary::write(*parsed->root(), value, bytes);
        }).contains(QLatin1String("rounding")));
        QCOMPARE(avroToJsonText("{\"type\":\"bytes\",\"logicalType\":\"decimal\",\"precision\":9,\"scale\":2}",
                     QStringLiteral("\"1.230\"")),
            QStringLiteral("1.230")); // the value itself keeps its scale
    }

    void avroDecodingFailuresFallBack()
    {
        Fixture f;
        // 2A is 42, an id the fixture has not registered. The message ends in a blank, which is
        // part of the expected text.
        QCOMPARE(
            failureOf([&] { f.decode(QStringLiteral("orders"), Target::VALUE, QByteArray::fromHex("000000002A00")); }),
            QStringLiteral("Schema for id '42' not found "));
        // The payload 02 supplies the field id as 1, and then the data ends before the name. The
        // error names the schema id, so the record can be traced to its schema.
        const QString truncated = failureOf(
            [&] { f.decode(QStringLiteral("orders"), Target::VALUE, QByteArray::fromHex("000000000102")); });
        QVERIFY2(
            truncated.startsWith(QLatin1String("Error deserializing Avro message for id 1")), qPrintable(truncated));
        // A top-level bytes value is shown as its characters.
        const QByteArray raw = f.encode(QStringLiteral("raw"), Target::VALUE, QStringLiteral("\"hi\""));
        // For a schema that is bytes at the top level, the payload is the raw bytes with no Avro
        // length before them. Within a record the length is written as usual.
        QCOMPARE(raw, QByteArray::fromHex("0000000004") + "hi");
        QCOMPARE(*f.decode(QStringLiteral("raw"), Target::VALUE, raw).result(), QStringLiteral("\"hi\""));
    }

    void jsonSchemaRecords()
    {
        Fixture f;
        // The blanks go, but 2.50 keeps its last zero, so numbers are not passed through a double.
        // The key z is not in the schema, which does not forbid further keys.
        const QByteArray bytes
            = f.encode(QStringLiteral("orders"), Target::KEY, QStringLiteral("{ \"a\" : 1,\n \"z\": 2.50 }"));
        QCOMPARE(bytes, QByteArray::fromHex("0000000002") + "{\"a\":1,\"z\":2.50}");
        // Decoding does not check against the schema: a holds an array where an integer is asked
        // for, and it is shown all the same. Only the form of the exponent changes, from 1e3 to
        // 1E+3.
        const auto decoded = f.decode(
            QStringLiteral("orders"), Target::KEY, QByteArray::fromHex("0000000002") + "{\"a\":[1,2],\"b\":1e3}");
        QCOMPARE(*decoded.result(), QStringLiteral("{\"a\":[1,2],\"b\":1E+3}"));
        QCOMPARE(failureOf([&] { f.encode(QStringLiteral("orders"), Target::KEY, QStringLiteral("{")); }),
            QStringLiteral("'{' is not valid json"));
        // Encoding does check. The message starts with the text in quotes and goes on with a list
        // of findings, whose wording is left open here.
        const QString misfit
            = failureOf([&] { f.encode(QStringLiteral("orders"), Target::KEY, QStringLiteral("{\"a\":\"x\"}")); });
        QVERIFY2(misfit.startsWith(QLatin1String("'{\"a\":\"x\"}' does not fit schema: [")), qPrintable(misfit));
    }

    void protobufRecords()
    {
        Fixture f;
        const QByteArray bytes = f.encode(
            QStringLiteral("protos"), Target::VALUE, QStringLiteral("{\"order_id\":\"x\",\"id\":\"5\",\"inner\":{}}"));
        // After the id comes the position of the message type in its file. The single byte 00 is
        // the short form for the first message.
        QCOMPARE(bytes.left(6), QByteArray::fromHex("000000000300"));
        const auto decoded = f.decode(QStringLiteral("protos"), Target::VALUE, bytes);
        // Fields follow their numbers, not their declaration, so id comes before order_id. Unset
        // fields appear with their defaults, and 64-bit integers are written as strings.
        QCOMPARE(*decoded.result(),
            QStringLiteral(
                "{\"id\":\"5\",\"order_id\":\"x\",\"xs\":[],\"m\":{},\"kind\":\"NONE\",\"inner\":{\"big\":\"0\"}}"));
        QCOMPARE(decoded.additionalProperties().value(QStringLiteral("type")).toString(), QStringLiteral("PROTOBUF"));
        // A field the message does not have is an error and is not ignored. The text of the error
        // is not fixed here.
        QVERIFY(!failureOf([&] {
            f.encode(QStringLiteral("protos"), Target::VALUE, QStringLiteral("{\"nope\":1}"));
        }).isEmpty());
        // Message indexes [1] select the second message type.
        const QByteArray other = QByteArray::fromHex("00000000030202") + QByteArray::fromHex("0801");
        QCOMPARE(*f.decode(QStringLiteral("protos"), Target::VALUE, other).result(), QStringLiteral("{\"b\":true}"));
    }

    // Checks the schema shown for editing a record: how each registry type is described as JSON
    // Schema, and what happens for a subject that is missing or a registry that fails.
    void describedSchemas()
    {
        Fixture f;
        const auto avro = f.serde.getSchema(QStringLiteral("orders"), Target::VALUE);
        QVERIFY(avro);
        QCOMPARE(avro->additionalProperties,
            QVariantMap(
                { { QStringLiteral("subject"), QStringLiteral("orders-value") }, { QStringLiteral("schemaId"), 1 },
                    { QStringLiteral("latestVersion"), 1 }, { QStringLiteral("type"), QStringLiteral("AVRO") } }));
        const auto doc = pt::util::JsonNode::parse(avro->schema.toStdString());
        // The record name is put after the configured address, whose path has to survive.
        QCOMPARE(
            QString::fromStdString(doc.member("$id")->text()), QStringLiteral("http://registry:8081/registry/Order"));
        // As a field, a timestamp is described by the text form it is entered in.
        QCOMPARE(QString::fromStdString(doc.member("properties")->member("at")->dump()),
            QStringLiteral("{\"type\":\"string\",\"format\":\"date-time\"}"));
        // The non-null branch is described as an object with the branch name as key, the same
        // wrapping that encoding asks for.
        QCOMPARE(QString::fromStdString(doc.member("properties")->member("note")->dump()),
            QStringLiteral("{\"oneOf\":[{\"type\":\"null\"},{\"type\":\"object\",\"properties\":{\"string\":{\"type\":"
                           "\"string\"}}}]}"));
        // The field note is not listed, because a nullable union may be left out.
        QCOMPARE(QString::fromStdString(doc.member("required")->dump()),
            QStringLiteral("[\"id\",\"name\",\"at\",\"amount\",\"tags\"]"));

        const auto proto = f.serde.getSchema(QStringLiteral("protos"), Target::VALUE);
        const auto pdoc = pt::util::JsonNode::parse(proto->schema.toStdString());
        QCOMPARE(QString::fromStdString(pdoc.member("$ref")->text()), QStringLiteral("#/definitions/p.Order"));
        const auto* order = pdoc.member("definitions")->member("p.Order");
        // The map is described as an open object, with no statement about its value type.
        QCOMPARE(QString::fromStdString(order->member("properties")->member("m")->dump()),
            QStringLiteral("{\"type\":\"object\",\"additionalProperties\":true}"));
        // The maximum is 2^64 - 1, which a double cannot hold exactly, so the digits are compared
        // as text.
        QCOMPARE(QString::fromStdString(
                     pdoc.member("definitions")->member("p.Order.Inner")->member("properties")->member("big")->dump()),
            QStringLiteral("{\"type\":\"integer\",\"minimum\":0,\"maximum\":18446744073709551615}"));

        const auto json = f.serde.getSchema(QStringLiteral("orders"), Target::KEY);
        QCOMPARE(json->schema,
            QStringLiteral("{\"type\":\"object\",\"properties\":{\"a\":{\"type\":\"integer\"}},\"required\":[\"a\"]}"));
        // A missing subject is an ordinary answer for getSchema and canSerialize. Asking for a
        // serializer, which cannot work without a schema, throws.
        QVERIFY(!f.serde.getSchema(QStringLiteral("missing"), Target::VALUE));
        QVERIFY(!f.serde.canSerialize(QStringLiteral("missing"), Target::VALUE));
        QCOMPARE(failureOf([&] { f.serde.serializer(QStringLiteral("missing"), Target::VALUE); }),
            QStringLiteral("No schema for subject 'missing-value' found"));
        // Set last, because the lookups above need a working registry. A server error must not
        // look like a missing subject, so canSerialize throws here and does not return false.
        f.registry->failStatus = 500;
        QCOMPARE(failureOf([&] { f.serde.canSerialize(QStringLiteral("orders"), Target::VALUE); }),
            QStringLiteral("Error calling SchemaRegistryClient"));
    }

    void subjectsKeepTopicText()
    {
        Fixture f;
        // The topic contains the template's own placeholder. It must come out unchanged, so the
        // topic may not be searched for %1 after it has been inserted.
        QCOMPARE(f.serde.schemaSubject(QStringLiteral("a%1b"), Target::KEY), QStringLiteral("a%1b-key"));
        QCOMPARE(f.serde.schemaSubject(QStringLiteral("orders"), Target::VALUE), QStringLiteral("orders-value"));
        // The id is resolved against the address as a relative link: after a trailing slash it is
        // added, and without one it replaces the last part of the path.
        QCOMPARE(SchemaRegistrySerde::schemaBase(QStringLiteral("http://h:1/registry/"), 12),
            QStringLiteral("http://h:1/registry/12"));
        QCOMPARE(SchemaRegistrySerde::schemaBase(QStringLiteral("http://h:1/registry"), 12),
            QStringLiteral("http://h:1/12"));
        // An address without a path gets the slash that separates the host from the id.
        QCOMPARE(SchemaRegistrySerde::schemaBase(QStringLiteral("http://h:1"), 12), QStringLiteral("http://h:1/12"));
    }

    void clientConfiguration()
    {
        SerdeClusterSettings cluster;
        cluster.schemaRegistry.useSchemaRegistry = true;
        // A list with a blank after the comma and nothing after the last one. Both are tolerated,
        // and no empty address may result.
        cluster.schemaRegistry.schemaRegistryUrl = QStringLiteral("http://a:1, http://b:2,");
        // The password contains a colon, so the text may be split at the first colon only: user
        // "u", password "p:q".
        cluster.schemaRegistry.basicAuthUserPass = QStringLiteral("u:p:q");
        cluster.schemaRegistry.keystoreLocation = QStringLiteral("/k.p12");
        cluster.schemaRegistry.truststoreLocation = QStringLiteral("/t.jks");
        SerdeKafkaSettings kafka { 1000, 2000 };
        // A host without a port. This counts as no proxy, as opposed to a port that is given and
        // wrong.
        SerdeProxySettings proxy { QStringLiteral("proxy"), QString() };
        cluster.schemaRegistry.useProxyIfConfigured = true;
        const auto config = SchemaRegistrySerde::clientConfig(cluster, kafka, proxy);
        QCOMPARE(config.urls, QStringList({ "http://a:1", "http://b:2" }));
        QCOMPARE(*config.username, QStringLiteral("u"));
        QCOMPARE(*config.password, QStringLiteral("p:q"));
        // The setting receives the text as entered, beside the two separate parts.
        QCOMPARE(config.configs.value(QStringLiteral("basic.auth.user.info")), QStringLiteral("u:p:q"));
        QVERIFY(!config.configs.contains(QStringLiteral("schema.registry.proxy.host"))); // port empty
        // A port that is no port is refused rather than read as 0.
        for (const char* port : { "eighty", "0", "65536", "-1", "80x" }) {
            // The values cover text, both neighbours of the valid range, a negative number and
            // digits followed by a letter, which a lenient conversion might read as 80.
            SerdeProxySettings bad { QStringLiteral("proxy"), QString::fromLatin1(port) };
            QCOMPARE(failureOf([&] { SchemaRegistrySerde::clientConfig(cluster, kafka, bad); }),
                QStringLiteral("The proxy port must be a number from 1 to 65535, not \"%1\"").arg(QLatin1String(port)));
        }
        // The same cluster settings with a valid port, so the missing proxy entry above is due to
        // the empty port and nothing else.
        const auto proxied = SchemaRegistrySerde::clientConfig(
            cluster, kafka, SerdeProxySettings { QStringLiteral("proxy"), QStringLiteral("3128") });
        QCOMPARE(proxied.configs.value(QStringLiteral("schema.registry.proxy.port")), QStringLiteral("3128"));
        // The second of the two numbers in the Kafka settings is the one that becomes the read
        // timeout.
        QCOMPARE(config.readTimeoutMs, 2000);
        QVERIFY(!config.keystoreLocation); // two-way TLS off
        QCOMPARE(config.configs.value(QStringLiteral("schema.registry.ssl.truststore.type")), QStringLiteral("JKS"));
        // A password that was not given leaves its key out, instead of adding it with an empty
        // value.
        QVERIFY(!config.configs.contains(QStringLiteral("schema.registry.ssl.truststore.password")));

        // A user with a colon and no password after it is refused.
        cluster.schemaRegistry.basicAuthUserPass = QStringLiteral("u:");
        QVERIFY(!failureOf([&] { SchemaRegistrySerde::clientConfig(cluster, kafka, proxy); }).isEmpty());
        cluster.schemaRegistry.useSchemaRegistry = false;
        QCOMPARE(failureOf([&] { SchemaRegistrySerde::clientConfig(cluster, kafka, proxy); }),
            QStringLiteral("Schema registry is not configured"));
        SchemaRegistrySerde serde;
        // With the registry switched off, automatic setup is declined quietly, while asking for
        // the client settings above is an error.
        QVERIFY(!serde.canBeAutoConfigured(cluster, kafka));
    }

    void avroSchemaDocuments()
    {
        // The last part of the base address, 5, stands where the serde puts the schema id. In the
        // expected $id it is replaced by the name of the type.
        const auto convert = [](const char* schema) {
            const auto parsed = orvanta::avro::ParsedAvroSchema::parse(schema);
            return pt::jsonschema::AvroJsonSchemaConverter()
                .convert(QStringLiteral("http://h/5"), *parsed->root())
                .toJson();
        };
        // A record that refers to itself is the root of the document, so its definition is only a
        // link to "#". Writing it out again would never end.
        QCOMPARE(convert("{\"type\":\"record\",\"name\":\"Order\",\"fields\":[{\"name\":\"next\",\"type\":[\"null\","
                         "\"Order\"]}]}"),
            QStringLiteral("{\"$id\":\"http://h/Order\",\"$schema\":\"https://json-schema.org/draft/2020-12/"
                           "schema\",\"type\":\"object\",\"properties\":{\"next\":{\"oneOf\":[{\"type\":\"null\"},{"
                           "\"type\":\"object\",\"properties\":{\"Order\":{\"$ref\":\"#/definitions/"
                           "Order\"}}}]}},\"definitions\":{\"Order\":{\"$ref\":\"#\"}}}"));
        QCOMPARE(convert("{\"type\":\"enum\",\"name\":\"E\",\"symbols\":[\"A\"]}"),
            QStringLiteral("{\"$id\":\"http://h/E\",\"$schema\":\"https://json-schema.org/draft/2020-12/"
                           "schema\",\"type\":\"string\",\"enum\":[\"A\"]}"));
        // At the top level the same logical type is described as a plain integer, unlike the
        // date-time text it gets as a field of a record. The $id uses the type name, as a long has
        // no name of its own.
        QCOMPARE(convert("{\"type\":\"long\",\"logicalType\":\"timestamp-millis\"}"),
            QStringLiteral("{\"$id\":\"http://h/long\",\"$schema\":\"https://json-schema.org/draft/2020-12/"
                           "schema\",\"type\":\"integer\"}"));
        // Only the fact of a failure is checked for this union with two enums, not its text.
        QVERIFY(!failureOf([&] {
            convert("[\"null\",{\"type\":\"enum\",\"name\":\"A\",\"symbols\":[\"x\"]},{\"type\":\"enum\",\"name\":"
                    "\"B\",\"symbols\":[\"y\"]}]");
        }).isEmpty());
    }

    void zeroSizeItemsCannotMakeASmallDatumHuge()
    {
        // 250 arrays of 1000 nulls each in about 750 bytes: each block alone
        // looks small, together they make 250,000 values.
        const auto zigzag = [](std::int64_t n) {
            std::uint64_t v = (std::uint64_t(n) << 1) ^ std::uint64_t(n >> 63);
            QByteArray out;
            // The body runs at least once, so 0 gives one byte and not an empty array. The test
            // needs this, since 0 is the mark that ends a block list.
            do {
                const char byte = char(v & 0x7F);
                v >>= 7;
                // The top bit is set as long as more bits follow. v has already been shifted at
                // this point, so it tells whether another byte is coming.
                out += v ? char(byte | 0x80) : byte;
            } while (v);
            return out;
        };
        // The count of the outer block. Each of the 250 inner arrays adds two bytes for 1000 and
        // one for its end, which makes 753 bytes with the outer end.
        QByteArray nested = zigzag(250);
        for (int i = 0; i < 250; ++i)
            nested += zigzag(1000) + zigzag(0);
        nested += zigzag(0);
        const auto schema = orvanta::avro::ParsedAvroSchema::parse(
            "{\"type\":\"array\",\"items\":{\"type\":\"array\",\"items\":\"null\"}}");
        qsizetype position = 0;
        // A null takes no bytes, so a count cannot be checked against the bytes that are left. The
        // limit therefore has to add up items over the whole datum.
        QVERIFY(failureOf([&] {
            orvanta::avro::AvroBinary::read(*schema->root(), nested.constData(), nested.size(), &position, false);
        }).contains(QLatin1String("beyond the data")));

        // A plain array of a few thousand nulls is still read.
        const QByteArray plain = zigzag(5000) + zigzag(0);
        const auto nulls = orvanta::avro::ParsedAvroSchema::parse("{\"type\":\"array\",\"items\":\"null\"}");
        position = 0;
        const auto value
            = orvanta::avro::AvroBinary::read(*nulls->root(), plain.constData(), plain.size(), &position, false);
        QCOMPARE(value.items->size(), size_t(5000));
    }

    void timeMicrosAtTheLimits()
    {
        // The largest longs as time-micros: no overflow, a clear error or a value.
        const auto schema
            = orvanta::avro::ParsedAvroSchema::parse("{\"type\":\"long\",\"logicalType\":\"time-micros\"}");
        // In zigzag form the first is 2^63 - 1 and the second -2^63. Both take the full ten bytes
        // of a 64-bit varint.
        for (const QByteArray& bytes :
            { QByteArray::fromHex("feffffffffffffffff01"), QByteArray::fromHex("ffffffffffffffffff01") }) {
            qsizetype position = 0;
            const auto value
                = orvanta::avro::AvroBinary::read(*schema->root(), bytes.constData(), bytes.size(), &position, true);
            // Reading must succeed whatever the size of the number, as the range of a time of day
            // is a matter for the conversion to text. Whether that gives a text or an error is
            // left open, so its result is discarded.
            QCOMPARE(position, bytes.size());
            (void)failureOf([&] { pt::jsonschema::JsonAvroConversion::convertAvroToJson(value, *schema->root()); });
        }
    }

    // -0.0 is included beside the non-finite values because its sign is lost as easily.
    void nonFiniteNumbersRoundTrip_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("json");
        for (const char* type : { "float", "double" }) {
            for (const char* text : { "\"NaN\"", "\"Infinity\"", "\"-Infinity\"", "1.5", "-0.0" })
                QTest::addRow("%s %s", type, text) << QString::fromLatin1(type) << QString::fromLatin1(text);
        }
    }

    void nonFiniteNumbersRoundTrip()
    {
        QFETCH(QString, type);
        QFETCH(QString, json);
        // The text shown is valid JSON and the producer takes it back.
        const QString schema = QStringLiteral("\"%1\"").arg(type);
        const QString shown = avroToJsonText(schema.toLatin1().constData(), json);
        // JSON has no number for NaN or infinity, so these appear as strings, and the same strings
        // are accepted as input for a float or double.
        QCOMPARE(shown, json);
        QVERIFY(!pt::util::JsonNode::parse(shown.toStdString()).isNull());
    }

    void decimalNumbersKeepTheirDigits_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // 18 digits are more than a double keeps, so a number read through one would come back
        // changed in its last places.
        QTest::newRow("beyond a double") << "12345678901234.5678"
                                         << "12345678901234.5678";
        QTest::newRow("short") << "0.1"
                               << "0.1";
        // The exponent is resolved into plain digits. 1500 has no decimals although the schema has
        // scale 4, because the value is not encoded on this path.
        QTest::newRow("exponent") << "1.5E3"
                                  << "1500";
        // The same digits as a string must give the same result as the bare number in the first
        // row.
        QTest::newRow("text") << "\"12345678901234.5678\""
                              << "12345678901234.5678";
    }

    void decimalNumbersKeepTheirDigits()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(avroToJsonText("{\"type\":\"bytes\",\"logicalType\":\"decimal\",\"precision\":30,\"scale\":4}", input),
            expected);
    }

    // The payload is JSON text, which is normalised and not copied. The rows show what may change
    // (blanks, the form of an exponent) and what may not (digits, signs, range).
    void jsonSchemaPayloadsAreShownExactly_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("shown");
        QTest::newRow("negative zero") << QByteArray("{\"a\":-0.0}") << "{\"a\":-0.0}";
        // Both numbers are outside the range of a double, which would turn them into infinity and
        // zero. Only the exponent gets a capital E and a sign.
        QTest::newRow("beyond a double") << QByteArray("[1E400,-2.5e-400]") << "[1E+400,-2.5E-400]";
        // Blanks and line ends after the value are allowed, while other text after it makes the
        // payload fail.
        QTest::newRow("blanks after") << QByteArray("{\"a\":1} \n") << "{\"a\":1}";
        QTest::newRow("text after") << QByteArray("{\"a\":1} trailing") << "<failure>";
        // The first value is complete, but showing it alone would hide the second, so the whole
        // record fails.
        QTest::newRow("second value") << QByteArray("{\"a\":1}{\"b\":2}") << "<failure>";
    }

    void jsonSchemaPayloadsAreShownExactly()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QString, shown);
        Fixture f;
        QString result;
        const QString failure = failureOf([&] {
            result = *f.decode(QStringLiteral("orders"), Target::KEY, QByteArray::fromHex("0000000002") + payload)
                          .result();
        });
        // Failing rows are recognised by the message with the id. For the others, a failure would
        // leave the result empty and so show up in the comparison.
        if (shown == QLatin1String("<failure>"))
            QVERIFY2(
                failure.startsWith(QLatin1String("Error deserializing JSON message for id 2")), qPrintable(failure));
        else
            QCOMPARE(result, shown);
    }

    void protobufNestingIsBoundedBeforeParsing_data()
    {
        QTest::addColumn<QByteArray>("schema");
        // The messages are opened one inside the other and closed together at the end, so the text
        // is well formed apart from its depth.
        QByteArray messages = "syntax = \"proto3\";\n";
        for (int i = 0; i < 16000; ++i)
            messages += "message M" + QByteArray::number(i) + " { ";
        messages += QByteArray(16000, '}');
        QTest::newRow("16000 nested messages") << messages;
        // Braces may also nest in the value of an option, where no message is being declared.
        // Counting only messages would miss them.
        QTest::newRow("deep option value") << "syntax = \"proto3\";\noption (x) = " + QByteArray(20000, '{')
                + QByteArray(20000, '}') + ";\nmessage M {}\n";
    }

    void protobufNestingIsBoundedBeforeParsing()
    {
        QFETCH(QByteArray, schema);
        const QString failure = failureOf([&] { ProtobufSchema::parse(schema.toStdString(), {}); });
        // The wording identifies the check on depth, so an ordinary syntax error from the parser
        // would not pass.
        QVERIFY2(failure.contains(QLatin1String("nested deeper than")), qPrintable(failure));
    }

    void protobufSchemasAsBase64Descriptors()
    {
        // Other registry clients register the serialized file descriptor in base64.
        const auto fromText = ProtobufSchema::parse(kProto, {});
        google::protobuf::FileDescriptorProto descriptor;
        // The descriptor of the parsed text is serialized and encoded, so both forms describe the
        // same file and can be compared.
        fromText->file()->CopyTo(&descriptor);
        const QByteArray base64 = QByteArray::fromStdString(descriptor.SerializeAsString()).toBase64();
        const auto fromDescriptor = ProtobufSchema::parse(base64.toStdString(), {});
        QCOMPARE(QString::fromStdString(fromDescriptor->firstMessage()->full_name()), QStringLiteral("p.Order"));
        // Order and Other. Inner is nested in Order and does not count at the top level.
        QCOMPARE(fromDescriptor->file()->message_type_count(), 2);

        Fixture f;
        // Added after the serde was configured, which works because the schema is looked up when
        // it is first needed.
        f.registry->add(QStringLiteral("b64-value"), 5, SrType::PROTOBUF, QString::fromLatin1(base64));
        const QByteArray bytes = f.encode(QStringLiteral("b64"), Target::VALUE, QStringLiteral("{\"id\":\"7\"}"));
        // 05 is the new id, and the last 00 selects the first message, as for a schema in text
        // form.
        QCOMPARE(bytes.left(6), QByteArray::fromHex("000000000500"));
        QVERIFY(
            f.decode(QStringLiteral("b64"), Target::VALUE, bytes).result()->startsWith(QLatin1String("{\"id\":\"7\"")));
        // Text that only looks like base64 is still read as .proto text, with its errors.
        QVERIFY(
            failureOf([] { ProtobufSchema::parse("abcd", {}); }).startsWith(QLatin1String("Invalid Protobuf schema")));
    }

    // Two limits are tested on one client: the size of a single schema and the total size of the
    // cache. The fake's call counter shows what was cached.
    void schemaSizeIsBoundedAndTheCacheByBytes()
    {
        // The doc makes a schema as large as wanted without changing its type.
        const auto recordWithDoc = [](const char* name, qsizetype docLength) {
            return QStringLiteral("{\"type\":\"record\",\"name\":\"%1\",\"doc\":\"%2\",\"fields\":[]}")
                .arg(QLatin1String(name), QString(docLength, QLatin1Char('d')));
        };
        auto registry = std::make_shared<FakeSchemaRegistry>();
        registry->add(QStringLiteral("huge"), 10, SrType::AVRO, recordWithDoc("Huge", 5 * 1024 * 1024));
        registry->add(QStringLiteral("a"), 1, SrType::AVRO, recordWithDoc("A", 300 * 1024));
        registry->add(QStringLiteral("b"), 2, SrType::AVRO, recordWithDoc("B", 300 * 1024));
        // The entry limit of 1000 is far from being reached with these schemas, so what leaves the
        // cache leaves it because of the 1 MB.
        const SchemaRegistryClient client(registry, 1000, 1024 * 1024);
        QVERIFY(failureOf([&] { client.getSchemaById(10); }).contains(QLatin1String("is larger than")));

        // Each schema counts about 600 KB: the cache of 1 MB holds one.
        const auto first = client.getSchemaById(1);
        // Compares the shared objects themselves, so the second call returned the cached schema
        // and not an equal new one.
        QCOMPARE(client.getSchemaById(1), first);
        const int calls = registry->schemaByIdCalls;
        client.getSchemaById(2);
        client.getSchemaById(1);
        // Schema 2 is fetched and pushes out schema 1, which must then be fetched again. That
        // makes two calls, where a cache holding both would need only one.
        QCOMPARE(registry->schemaByIdCalls, calls + 2);
    }

    // 5000 open brackets must end in the ordinary message for bad JSON, so a user sees no
    // difference from any other mistake in the text.
    void deepNestingIsRefused()
    {
        QString input;
        for (int i = 0; i < 5000; ++i)
            input += QLatin1Char('[');
        const auto parsed = orvanta::avro::ParsedAvroSchema::parse("{\"type\":\"array\",\"items\":\"int\"}");
        QCOMPARE(failureOf([&] { pt::jsonschema::JsonAvroConversion::convertJsonToAvro(input, *parsed->root()); }),
            QStringLiteral("String is not a valid json"));
    }
};

// Provides a main without a GUI application. The moc code included after it is needed because the
// Q_OBJECT class lives in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_SchemaRegistrySerde)
#include "tst_SchemaRegistrySerde.moc"
