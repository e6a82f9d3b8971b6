#pragma once

#include "avro/AvroValue.h"
#include "pt/util/JsonNode.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace orvanta::pt::jsonschema {

// The Avro logical types the conversions understand, in lookup order, with their
// JSON forms and their JSON Schema fragments.
class LogicalTypeConversion
{
public:
    enum class Type {
        UUID,
        DECIMAL,
        DATE,
        TIME_MILLIS,
        TIME_MICROS,
        TIMESTAMP_MILLIS,
        TIMESTAMP_MICROS,
        LOCAL_TIMESTAMP_MILLIS,
        LOCAL_TIMESTAMP_MICROS
    };

    static const QList<Type>& values();
    static QString logicalTypeName(Type type);
    // The first constant whose name equals the schema's logical type, ignoring case.
    static std::optional<Type> find(const orvanta::avro::AvroSchema& schema);

    static orvanta::avro::AvroValue jsonToAvro(
        Type type, const util::JsonNode& node, const orvanta::avro::AvroSchema& schema);
    static util::JsonNode avroToJson(Type type, const orvanta::avro::AvroValue& value);

    // The JSON Schema fragment of the type: its JSON type and its "format" (empty for decimal).
    static QString jsonSchemaType(Type type);
    static QString jsonSchemaFormat(Type type);

    // Canonical texts of the logical forms.
    static QString dateText(std::int64_t epochDay);
    static QString timeText(std::int64_t nanosOfDay);
    static QString instantText(std::int64_t epochSeconds, std::int32_t nanos);
    static QString localDateTimeText(std::int64_t epochSeconds, std::int32_t nanos);
};

} // namespace orvanta::pt::jsonschema
