#pragma once

#include "client/avro/AvroValue.h"
#include "pt/util/JsonNode.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace orvanta::pt::jsonschema {

// Converts JSON to Avro data and back under a given Avro schema. Records and maps
// are objects, a union value is an object with one member named after its branch,
// bytes and fixed are strings of byte-valued characters. Throws JsonAvroConversionException.
class JsonAvroConversion {
public:
    static client::avro::AvroValue convertJsonToAvro(const QString& json, const client::avro::AvroSchema& schema);
    static util::JsonNode convertAvroToJson(const client::avro::AvroValue& value, const client::avro::AvroSchema& schema);

    static client::avro::AvroValue convert(const util::JsonNode& node, const client::avro::AvroSchema& schema,
                                           int depth = 0);
    static QString selectUnionTypeFieldName(const client::avro::AvroSchema& unionSchema,
                                            const client::avro::AvroSchema& branch, int position);

    // Nesting deeper than this fails with a conversion error instead of exhausting the stack.
    static constexpr int kMaxDepth = 200;
};

} // namespace orvanta::pt::jsonschema
