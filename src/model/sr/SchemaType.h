#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace orvanta::pt::sr::model {

// A schema type of the registry; each constant's JSON value equals its name.
enum class SchemaType {
    AVRO,
    JSON,
    PROTOBUF,
};

// The JSON value of a constant; also its text form.
QString getValue(SchemaType value);
QString toString(SchemaType value);

// The constant whose JSON value equals the text exactly; otherwise
// std::invalid_argument "Unexpected value '<text>'" ("null" for an absent text).
SchemaType schemaTypeFromValue(const std::optional<QString>& text);

// Every constant in declaration order.
QList<SchemaType> schemaTypeValues();

} // namespace orvanta::pt::sr::model
