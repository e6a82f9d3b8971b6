#pragma once

#include "avro/AvroValue.h"
#include "pt/util/JsonNode.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <string>

namespace orvanta::pt::jsonschema {

// Converts JSON to Avro data and back under a given Avro schema. Records and maps
// are objects, a union value is an object with one member named after its branch,
// bytes and fixed are strings of byte-valued characters. Throws JsonAvroConversionException.
class JsonAvroConversion
{
public:
    static orvanta::avro::AvroValue convertJsonToAvro(const QString& json, const orvanta::avro::AvroSchema& schema);
    static util::JsonNode convertAvroToJson(
        const orvanta::avro::AvroValue& value, const orvanta::avro::AvroSchema& schema);
    // The compact text of convertAvroToJson's result, written straight from the value.
    static std::string writeAvroJson(const orvanta::avro::AvroValue& value, const orvanta::avro::AvroSchema& schema);
    // Fails with std::length_error once `out` grows beyond maxBytes.
    static void writeAvroJson(const orvanta::avro::AvroValue& value, const orvanta::avro::AvroSchema& schema,
        std::string& out, std::size_t maxBytes = std::string::npos);
    // The same text read straight from the datum's binary encoding at `position`, with
    // no value built; false (and `out` unspecified) when the datum is malformed or needs
    // the value (a map that repeats a key): read it with AvroBinary then. A datum beyond
    // AvroBinary's value budget or beyond textBudget fails with std::length_error.
    static bool writeAvroJson(const orvanta::avro::AvroSchema& schema, const char* data, qsizetype size,
        qsizetype position, std::string& out);

    // The text a datum of that many bytes may make when it is shown: a share
    // per byte and an allowance for the schema's names that grows with the
    // bytes, within the page's DecodedTextBudget when one is in force.
    static std::size_t textBudget(qsizetype datumBytes);

    static orvanta::avro::AvroValue convert(
        const util::JsonNode& node, const orvanta::avro::AvroSchema& schema, int depth = 0);
    static QString selectUnionTypeFieldName(
        const orvanta::avro::AvroSchema& unionSchema, const orvanta::avro::AvroSchema& branch, int position);

    // Nesting deeper than this fails with a conversion error instead of exhausting the stack.
    static constexpr int kMaxDepth = 200;
};

} // namespace orvanta::pt::jsonschema
