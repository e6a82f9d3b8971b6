/*
 * Converts schema types to and from their JSON text. Lookups and the list of constants all go
 * through the one table below, so a new constant needs a row there as well as in the enum.
 */
#include "model/sr/SchemaType.h"

#include "model/sr/EnumNames.h"

#include <utility>

namespace orvanta::pt::sr::model {

namespace {

constexpr std::pair<SchemaType, const char*> kSchemaTypeNames[] = {
    { SchemaType::AVRO, "AVRO" },
    { SchemaType::JSON, "JSON" },
    { SchemaType::PROTOBUF, "PROTOBUF" },
};

} // namespace

QString getValue(SchemaType value)
{
    return enum_names::nameOf(kSchemaTypeNames, value);
}

QString toString(SchemaType value)
{
    return getValue(value);
}

SchemaType schemaTypeFromValue(const std::optional<QString>& text)
{
    return enum_names::fromName(kSchemaTypeNames, text);
}

QList<SchemaType> schemaTypeValues()
{
    return enum_names::constants(kSchemaTypeNames);
}

} // namespace orvanta::pt::sr::model
