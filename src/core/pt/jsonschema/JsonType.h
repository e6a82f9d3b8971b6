#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace orvanta::pt::jsonschema {

// The keyword set of one JSON Schema node: "type" and its additional keywords.
class JsonType
{
public:
    enum class Type { NULL_TYPE, BOOLEAN, OBJECT, ARRAY, NUMBER, INTEGER, ENUM, STRING };

    using Keywords = std::vector<std::pair<std::string, nlohmann::ordered_json>>;

    // A simple type with extra keywords (such as "format", "minimum", "maximum"), in order.
    static JsonType simple(Type type, Keywords additional = {});
    // A string restricted to the given values.
    static JsonType enumeration(QStringList values);

    Type type() const { return m_type; }
    nlohmann::ordered_json toJsonNode() const;

    static QString jsonName(Type type);

private:
    Type m_type = Type::OBJECT;
    Keywords m_additional;
    QStringList m_enumValues;
};

} // namespace orvanta::pt::jsonschema
