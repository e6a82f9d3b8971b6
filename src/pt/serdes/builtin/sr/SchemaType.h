#pragma once

#include <QtCore/QString>
#include <optional>
#include <stdexcept>

namespace orvanta::pt::serdes::builtin::sr {

// The registry's schema types on the serde side.
enum class SchemaType { AVRO, JSON, PROTOBUF };

inline QString schemaTypeName(SchemaType type)
{
    switch (type) {
    case SchemaType::AVRO:
        return QStringLiteral("AVRO");
    case SchemaType::JSON:
        return QStringLiteral("JSON");
    case SchemaType::PROTOBUF:
        return QStringLiteral("PROTOBUF");
    }
    return {};
}

// No text gives none; a constant's exact name gives it; anything else is refused.
inline std::optional<SchemaType> schemaTypeFromString(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    for (SchemaType type : { SchemaType::AVRO, SchemaType::JSON, SchemaType::PROTOBUF })
        if (schemaTypeName(type) == *text)
            return type;
    throw std::invalid_argument("No schema type named '" + text->toStdString() + "'");
}

} // namespace orvanta::pt::serdes::builtin::sr
