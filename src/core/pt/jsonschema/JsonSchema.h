#pragma once

#include "pt/jsonschema/FieldSchema.h"

#include <map>
#include <optional>

namespace orvanta::pt::jsonschema {

// A JSON Schema document (draft 2020-12 identifier, named sub-schemas under "definitions").
class JsonSchema
{
public:
    static QString metaSchema() { return QStringLiteral("https://json-schema.org/draft/2020-12/schema"); }

    QString id;
    JsonType type = JsonType::simple(JsonType::Type::OBJECT);
    std::optional<std::map<QString, FieldSchema::Ptr>> properties;
    std::optional<std::map<QString, FieldSchema::Ptr>> definitions;
    std::optional<QStringList> required;
    std::optional<QString> rootRef;

    // Compact text: "$id", "$schema", the type keywords, "properties", "required", "definitions", "$ref".
    QString toJson() const;
};

// Resolves a relative reference against a base URI (RFC 3986); an empty base path counts as "/".
QString resolveUri(const QString& base, const QString& reference);

} // namespace orvanta::pt::jsonschema
