/*
 * Builds a matching Avro schema and JSON value, encodes the value once through a registry serde
 * that sits on a fake registry, and times how fast a record decoder turns those bytes back into
 * text. The sample is built apart from the timing, so another benchmark can encode the same
 * record. Encoding and one trial decode happen before the clock starts, which leaves decoding
 * alone in the rate.
 */
#pragma once

// Records per second that the registry serde's record decoder turns from Avro
// (a record of 20 fields) into text, on one thread.

#include "pt/serdes/ConsumerRecordDeserializer.h"
#include "pt/serdes/builtin/StringSerde.h"
#include "pt/serdes/builtin/sr/SchemaRegistrySerde.h"
#include "unit/core/serdes/FakeSchemaRegistry.h"

#include <chrono>
#include <cstdio>

namespace orvanta::benchmark {

// A record of 20 fields (long, string, double, optional int in turn): its
// schema and a value as JSON text.
struct AvroSample
{
    QString schema;
    QString input;
};

inline AvroSample avroSample()
{
    QString fields;
    QString input;
    for (int i = 0; i < 20; ++i) {
        const char* type = i % 4 == 0 ? "\"long\""
            : i % 4 == 1              ? "\"string\""
            : i % 4 == 2              ? "\"double\""
                                      : "[\"null\",\"int\"]";
        // The index picks both the comma and the type, so i = 0 gives {"name":"f0","type":"long"}
        // and i = 5 gives ,{"name":"f5","type":"string"}.
        fields += QStringLiteral("%1{\"name\":\"f%2\",\"type\":%3}").arg(i ? "," : "").arg(i).arg(QLatin1String(type));
        // The order of cases must match the types chosen above, or the value would not fit the
        // schema. A union value names its branch in Avro's JSON form, hence {"int":42} and not a
        // bare 42.
        const QString value = i % 4 == 0 ? QStringLiteral("1234567")
            : i % 4 == 1                 ? QStringLiteral("\"some text\"")
            : i % 4 == 2                 ? QStringLiteral("3.25")
                                         : QStringLiteral("{\"int\":42}");
        input += QStringLiteral("%1\"f%2\":%3").arg(i ? "," : "").arg(i).arg(value);
    }
    return { QStringLiteral("{\"type\":\"record\",\"name\":\"R\",\"fields\":[%1]}").arg(fields),
        QStringLiteral("{%1}").arg(input) };
}

inline double avroRecordsPerSecond(int count)
{
    using namespace orvanta::pt;
    using namespace orvanta::pt::serdes;
    using Target = api::Serde::Target;
    auto registry = std::make_shared<FakeSchemaRegistry>();
    const AvroSample sample = avroSample();
    registry->add(QStringLiteral("bench-value"), 1, FakeSchemaRegistry::SchemaType::AVRO, sample.schema);
    const QString& input = sample.input;
    builtin::sr::SchemaRegistrySerde serde;
    // The value template turns topic "bench" into subject "bench-value", the name the schema was
    // added under above.
    serde.configure({ QStringLiteral("http://localhost") },
        std::make_shared<const builtin::sr::SchemaRegistryClient>(registry), QStringLiteral("%1-key"),
        QStringLiteral("%1-value"), false);
    builtin::StringSerde text;
    const auto textDecoder = text.deserializer(QStringLiteral("bench"), Target::VALUE);
    const ConsumerRecordDeserializer decoder(QStringLiteral("String (raw)"), textDecoder,
        QStringLiteral("Schema Registry"), serde.deserializer(QStringLiteral("bench"), Target::VALUE),
        QStringLiteral("Fallback"), textDecoder, textDecoder);
    ConsumedRecord record;
    record.topic = QStringLiteral("bench");
    record.timestampType = ConsumedRecord::TimestampType::CreateTime;
    record.timestamp = 1700000000000;
    record.key = QByteArray("key-1");
    record.value = serde.serializer(QStringLiteral("bench"), Target::VALUE)(input);
    record.serializedKeySize = 5;
    record.serializedValueSize = int(record.value->size());
    // The decoder has a fallback, so a failed Avro decode could still yield text. Checking the
    // serde's name keeps the fallback's speed from being reported as Avro's.
    if (*decoder.deserialize(record).getValueSerde() != QLatin1String("Schema Registry")) {
        std::printf("the registry serde failed on the Avro sample\n");
        return 0;
    }
    const auto start = std::chrono::steady_clock::now();
    // Summing the lengths uses each result; a sum of 0, as with a count of 0, returns 0 instead of
    // a rate.
    std::size_t total = 0;
    for (int i = 0; i < count; ++i)
        total += decoder.deserialize(record).getContent()->size();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return total > 0 ? count / seconds : 0;
}

} // namespace orvanta::benchmark
