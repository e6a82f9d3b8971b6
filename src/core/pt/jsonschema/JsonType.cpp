/*
 * Holds the type part of a schema node and turns it into JSON: the factories fill in a type plus
 * either extra keywords or a value list, and toJsonNode writes whichever of the two applies.
 */
#include "pt/jsonschema/JsonType.h"

namespace orvanta::pt::jsonschema {

JsonType JsonType::simple(Type type, Keywords additional)
{
    JsonType t;
    t.m_type = type;
    t.m_additional = std::move(additional);
    return t;
}

JsonType JsonType::enumeration(QStringList values)
{
    JsonType t;
    t.m_type = Type::ENUM;
    t.m_enumValues = std::move(values);
    return t;
}

QString JsonType::jsonName(Type type)
{
    switch (type) {
    case Type::NULL_TYPE:
        return QStringLiteral("null");
    case Type::BOOLEAN:
        return QStringLiteral("boolean");
    case Type::OBJECT:
        return QStringLiteral("object");
    case Type::ARRAY:
        return QStringLiteral("array");
    case Type::NUMBER:
        return QStringLiteral("number");
    case Type::INTEGER:
        return QStringLiteral("integer");
    case Type::ENUM:
        return QStringLiteral("enum");
    case Type::STRING:
        return QStringLiteral("string");
    }
    // Reached only for a value outside the enumeration; the result is a null string.
    return {};
}

nlohmann::ordered_json JsonType::toJsonNode() const
{
    nlohmann::ordered_json node = nlohmann::ordered_json::object();
    // An enumeration is written as type "string" with an "enum" array. It returns early, so
    // m_additional isn't written for it.
    if (m_type == Type::ENUM) {
        node["type"] = "string";
        nlohmann::ordered_json values = nlohmann::ordered_json::array();
        for (const QString& value : m_enumValues)
            values.push_back(value.toStdString());
        node["enum"] = values;
        return node;
    }
    node["type"] = jsonName(m_type).toStdString();
    // Added after "type" in list order; a repeated key replaces the earlier value but keeps its
    // place.
    for (const auto& [key, value] : m_additional)
        node[key] = value;
    return node;
}

} // namespace orvanta::pt::jsonschema
