// libFuzzer entry for the Schema Registry wire format: magic byte, schema id,
// Protobuf message indexes and the payload, decoded by the formatters against
// a registry that knows one Avro, one JSON Schema and one Protobuf schema
// (ids 1, 2 and 3).
#include "../unit/core/serdes/FakeSchemaRegistry.h"
#include "fuzz/FuzzInput.h"
#include "pt/serdes/builtin/sr/MessageFormatter.h"
#include "pt/serdes/builtin/sr/ProtobufSchemas.h"
#include "pt/serdes/builtin/sr/SchemaRegistryClient.h"

#include <exception>

using namespace orvanta::pt::serdes::builtin::sr;

namespace {

// Formats each input as a message value with every formatter in a shared map, then hands the bytes
// after the five-byte header straight to the Protobuf index reader. The map is built over a
// registry holding three schemas, so an input gets past the schema lookup when its id is one of
// theirs. Each attempt catches its own exceptions, and one formatter's refusal does not stop the
// next.
const QMap<SchemaType, std::shared_ptr<const MessageFormatter>>& formatters()
{
    // The lambda runs once, on the first call. Later inputs reuse the same registry and
    // formatters, which keeps schema parsing out of the repeated work.
    static const auto map = [] {
        auto registry = std::make_shared<FakeSchemaRegistry>();
        registry->add(QStringLiteral("a-value"), 1, FakeSchemaRegistry::SchemaType::AVRO,
            QStringLiteral(
                R"({"type":"record","name":"A","fields":[{"name":"id","type":"long"},)"
                R"({"name":"tags","type":{"type":"array","items":"string"}},)"
                R"({"name":"amount","type":{"type":"bytes","logicalType":"decimal","precision":12,"scale":2}},)"
                R"({"name":"x","type":["null","double"]}]})"));
        registry->add(QStringLiteral("j-value"), 2, FakeSchemaRegistry::SchemaType::JSON,
            QStringLiteral(R"({"type":"object","properties":{"id":{"type":"integer"}}})"));
        // P contains itself, a map and a oneof, and Q gives the file a second top-level message,
        // so an index other than the first can also be valid.
        registry->add(QStringLiteral("p-value"), 3, FakeSchemaRegistry::SchemaType::PROTOBUF,
            QStringLiteral("syntax = \"proto3\";\nmessage P { int64 id = 1; string name = 2; repeated P children = 3;\n"
                           "  map<string, int32> counts = 4; oneof o { bytes raw = 5; double d = 6; } }\n"
                           "message Q { P p = 1; enum E { A = 0; B = 1; } E e = 2; }\n"));
        return MessageFormatter::createMap(std::make_shared<const SchemaRegistryClient>(registry));
    }();
    return map;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = orvanta::tests::fuzz::bytesOf(data, size);
    for (auto it = formatters().cbegin(); it != formatters().cend(); ++it) {
        try {
            (void)it.value()->format(QStringLiteral("t"), false, input);
        } catch (const std::exception&) { }
    }
    try {
        // One magic byte and a four-byte id come first, so the indexes start at offset 5. An input
        // of 5 bytes has nothing left to read and is skipped; one of 6 bytes leaves a single byte.
        qsizetype position = 5;
        if (input.size() > 5)
            (void)ProtobufSchemas::readMessageIndexes(input, &position);
    } catch (const std::exception&) { }
    return 0;
}
