// Decoding throughput of the record decoder: records per second for raw text,
// an Avro record of 20 fields and a Protobuf message, on one thread; and the
// record viewer's JSON layout beside nlohmann's parse and dump of the same texts.
#include "AvroDecoding.h"
#include "common/json/VeKnownTypeFormatUtils.h"
#include "model/sr/SchemaSubject.h"
#include "pt/serdes/ConsumerRecordDeserializer.h"
#include "pt/serdes/RecordHeadersImpl.h"
#include "pt/serdes/builtin/StringSerde.h"
#include "pt/serdes/builtin/sr/MessageFormatter.h"
#include "pt/serdes/builtin/sr/SchemaRegistrySerde.h"
#include "pt/sr/api/KafkaSrClientApi.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <tuple>

using namespace orvanta::pt;
using namespace orvanta::pt::serdes;
using Target = api::Serde::Target;

namespace {

// Decodes the same record over and over. The summed length uses each result and shows whether any
// text came out; an empty sum prints a warning, but the rate is still returned.
double recordsPerSecond(const ConsumerRecordDeserializer& decoder, const ConsumedRecord& record, int count)
{
    const auto start = std::chrono::steady_clock::now();
    std::size_t total = 0;
    for (int i = 0; i < count; ++i)
        total += decoder.deserialize(record).getContent()->size();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (total == 0)
        std::printf("nothing decoded\n");
    return count / seconds;
}

// Distinct JSON documents (the layout caches by text) of about `size` bytes each.
QStringList jsonDocuments(int count, int size)
{
    QStringList documents;
    for (int n = 0; n < count; ++n) {
        // The number n at the head makes each text differ from the others, so a layout cached for
        // one document cannot answer for the next.
        QString text = QStringLiteral("{\"n\":%1,\"items\":[").arg(n);
        // The length is tested before an item is added, so a document passes the size by at most
        // one item and the closing brackets. Item 2 has id 2, a name with escaped quotes around
        // the 2, and price 14.25.
        for (int i = 0; text.size() < size; ++i)
            text += QStringLiteral("%1{\"id\":%2,\"name\":\"item \\\"%2\\\"\",\"price\":%3.25,\"tags\":[\"a\",\"b\"],"
                                   "\"ok\":true,\"none\":null}")
                        .arg(i ? "," : "")
                        .arg(i)
                        .arg(i * 7);
        documents << text + QStringLiteral("]}");
    }
    return documents;
}

// Megabytes of JSON text per second laid out by `layout`.
double layoutMbPerSecond(const QStringList& documents, const std::function<qsizetype(const QString&)>& layout)
{
    // Each document is laid out once per call. The input is counted in QString characters, which
    // equals bytes here because the generated documents are plain ASCII; a megabyte is 1e6 of
    // them.
    const auto start = std::chrono::steady_clock::now();
    qsizetype input = 0;
    qsizetype output = 0;
    for (const QString& document : documents) {
        input += document.size();
        output += layout(document);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (output == 0)
        std::printf("nothing laid out\n");
    return double(input) / 1e6 / seconds;
}

// Wraps encoded bytes in a record with a fixed key and topic. The Protobuf sample also goes out
// under topic "bench", which works because the registry decoder finds the schema by the id in the
// bytes, not by the topic.
ConsumedRecord recordOf(const QByteArray& value)
{
    ConsumedRecord record;
    record.topic = QStringLiteral("bench");
    record.timestampType = ConsumedRecord::TimestampType::CreateTime;
    record.timestamp = 1700000000000;
    record.key = QByteArray("key-1");
    record.value = value;
    // The length of "key-1".
    record.serializedKeySize = 5;
    record.serializedValueSize = int(value.size());
    return record;
}

} // namespace

int main(int argc, char** argv)
{
    // An argument that is not a number counts as 0, and the runs then report that nothing was
    // decoded.
    const int count = argc > 1 ? std::atoi(argv[1]) : 200000;
    auto registry = std::make_shared<FakeSchemaRegistry>();
    const orvanta::benchmark::AvroSample sample = orvanta::benchmark::avroSample();
    // The subjects are the topics "bench" and "proto" put through the "%1-value" template below.
    // The serializers for those two topics depend on these names.
    registry->add(QStringLiteral("bench-value"), 1, FakeSchemaRegistry::SchemaType::AVRO, sample.schema);
    registry->add(QStringLiteral("proto-value"), 2, FakeSchemaRegistry::SchemaType::PROTOBUF,
        QStringLiteral(
            "syntax = \"proto3\"; message M { int64 id = 1; string name = 2; repeated int32 xs = 3; double d = 4; }"));
    builtin::sr::SchemaRegistrySerde serde;
    serde.configure({ QStringLiteral("http://localhost") },
        std::make_shared<const builtin::sr::SchemaRegistryClient>(registry), QStringLiteral("%1-key"),
        QStringLiteral("%1-value"), false);
    builtin::StringSerde text;

    const auto textDecoder = text.deserializer(QStringLiteral("bench"), Target::VALUE);
    const auto srDecoder = serde.deserializer(QStringLiteral("bench"), Target::VALUE);
    // Both decoders read the key as raw text and differ in the value's serde, so the gap between
    // their rates comes from the value.
    ConsumerRecordDeserializer stringRecords(QStringLiteral("String (raw)"), textDecoder,
        QStringLiteral("String (raw)"), textDecoder, QStringLiteral("Fallback"), textDecoder, textDecoder);
    ConsumerRecordDeserializer srRecords(QStringLiteral("String (raw)"), textDecoder, QStringLiteral("Schema Registry"),
        srDecoder, QStringLiteral("Fallback"), textDecoder, textDecoder);

    const QByteArray avro = serde.serializer(QStringLiteral("bench"), Target::VALUE)(sample.input);
    // The int64 field is written as a string, as Protobuf's JSON mapping does for 64-bit numbers.
    const QByteArray proto = serde.serializer(QStringLiteral("proto"), Target::VALUE)(
        QStringLiteral("{\"id\":\"77\",\"name\":\"abc\",\"xs\":[1,2,3],\"d\":1.5}"));

    // Both samples must really pass through the registry serde before anything is timed. If the
    // fallback had decoded one, its name would stand here, and the program stops with exit code 1.
    for (const QByteArray& sample : { avro, proto }) {
        const auto message = srRecords.deserialize(recordOf(sample));
        if (*message.getValueSerde() != QLatin1String("Schema Registry")) {
            std::printf("the registry serde failed on a sample: %s\n", qPrintable(*message.getContent()));
            return 1;
        }
    }
    std::printf("string:   %10.0f records/s\n", recordsPerSecond(stringRecords, recordOf(QByteArray(120, 'x')), count));
    std::printf("avro(20): %10.0f records/s\n", recordsPerSecond(srRecords, recordOf(avro), count));
    // Protobuf runs a quarter of the records, 50000 for the default 200000. The rate divides by
    // the number really run, so the lines stay comparable.
    std::printf("protobuf: %10.0f records/s\n", recordsPerSecond(srRecords, recordOf(proto), count / 4));

    // The registry decoder finds the writer schema by the record's id; the
    // formatter takes it from there (new) or looks it up a second time (old).
    // Alternating rounds, records per second, best of each.
    {
        const auto client = std::make_shared<const builtin::sr::SchemaRegistryClient>(registry);
        const auto formatters = builtin::sr::MessageFormatter::createMap(client);
        for (const auto& [name, data, type] : { std::tuple { "avro(20)", avro, builtin::sr::SchemaType::AVRO },
                 std::tuple { "protobuf", proto, builtin::sr::SchemaType::PROTOBUF } }) {
            const auto& formatter = *formatters.value(type);
            // The schema id is four bytes, highest first, after one leading byte: bytes 0, 0, 1, 2
            // at positions 1 to 4 give 1 * 256 + 2 = 258. The cast to an unsigned byte matters,
            // because a negative char would set all the higher bits of the id.
            std::int32_t id = 0;
            for (int i = 1; i < 5; ++i)
                id = (id << 8) | std::uint8_t(data[i]);
            const int records = type == builtin::sr::SchemaType::AVRO ? count : count / 4;
            // Slot 0 holds the rate with the schema given, slot 1 the rate with the second
            // look-up; the bool "again" serves as the index.
            double best[2] = { 0, 0 };
            // Even rounds pass the schema and odd ones look it up again, five of each, so a slow
            // spell of the machine does not fall on one variant alone. Taking the best round drops
            // such spells from the figure.
            for (int round = 0; round < 10; ++round) {
                const bool again = round % 2 == 1;
                const auto start = std::chrono::steady_clock::now();
                std::size_t total = 0;
                for (int i = 0; i < records; ++i) {
                    // Both variants pay for this look-up, as the decoder does, so the difference
                    // between them is the one the formatter makes itself.
                    const auto schema = client->getSchemaById(id);
                    total += again ? formatter.format(QStringLiteral("bench"), false, data).size()
                                   : formatter.format(*schema, QStringLiteral("bench"), false, data).size();
                }
                const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                best[again] = std::max(best[again], total ? records / seconds : 0.0);
            }
            // A ratio above 1 means that handing over the schema is faster.
            std::printf("%s formatting: schema given %10.0f records/s, looked up again %10.0f records/s (%.2fx)\n",
                name, best[0], best[1], best[0] / best[1]);
        }
    }

    // The viewer's layout takes and gives text; nlohmann's parse and dump(2) get
    // and give UTF-8 from the same text, converted in the loop.
    for (const int size : { 1000, 1000000 }) {
        // Small documents need a larger number to fill a measurable time: 5000 of about 1 KB make
        // 5 MB, and 20 of about 1 MB make 20 MB.
        const QStringList documents = jsonDocuments(size > 1000 ? 20 : 5000, size);
        const double ours = layoutMbPerSecond(documents, [](const QString& text) {
            return orvanta::common::json::VeKnownTypeFormatUtils::prettyPrintJson(text).size();
        });
        // The conversions to and from UTF-8 are part of this figure, since both sides must start
        // and end with a QString. The ordered type keeps the keys in the order of the text, where
        // nlohmann's default type would sort them.
        const double peer = layoutMbPerSecond(documents, [](const QString& text) {
            const QByteArray utf8 = text.toUtf8();
            const std::string out = nlohmann::ordered_json::parse(utf8.constBegin(), utf8.constEnd()).dump(2);
            return QString::fromUtf8(out.data(), qsizetype(out.size())).size();
        });
        std::printf("json layout, %7d B: ours %7.1f MB/s, nlohmann parse + dump %7.1f MB/s (%.2fx)\n", size, ours, peer,
            ours / peer);
    }
    return 0;
}
