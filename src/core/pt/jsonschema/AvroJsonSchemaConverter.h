#pragma once

#include "avro/AvroSchema.h"
#include "pt/jsonschema/JsonSchema.h"

namespace orvanta::pt::jsonschema {

// Describes the JSON form of Avro data as a JSON Schema document.
class AvroJsonSchemaConverter
{
public:
    JsonSchema convert(const QString& base, const orvanta::avro::AvroSchema& schema) const;
};

} // namespace orvanta::pt::jsonschema
