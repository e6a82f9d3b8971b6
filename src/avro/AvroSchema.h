#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta::avro {

enum class AvroType { Null, Boolean, Int, Long, Float, Double, Bytes, String, Record, Enum, Array, Map, Union, Fixed };

class AvroSchema;

struct AvroField
{
    QString name;
    std::string utf8Name;
    std::string jsonKey; // the name as a JSON string and ':', when parsed
    const AvroSchema* schema = nullptr;
};

// One node of a parsed Avro schema. Named types are shared by every use, so a
// recursive record refers to itself. Nodes live as long as their ParsedAvroSchema.
class AvroSchema
{
public:
    AvroType type = AvroType::Null;
    QString name; // simple name of a named type
    QString nameSpace; // empty when none
    // Set only for the nine logical types the schema model knows, used validly.
    std::optional<QString> logicalType;
    int precision = 0;
    int scale = 0;
    int fixedSize = 0;
    QStringList symbols;
    std::vector<AvroField> fields;
    const AvroSchema* items = nullptr; // array element
    const AvroSchema* values = nullptr; // map value
    std::vector<const AvroSchema*> branches;

    // The simple name of a named type, else the type name ("string", "array", ...).
    QString getName() const;
    // Namespace, "." and name for a named type; else the type name.
    QString getFullName() const;
    bool isNamed() const { return type == AvroType::Record || type == AvroType::Enum || type == AvroType::Fixed; }
    bool isNullable() const; // null, or a union with a null branch
    int fieldIndex(const QString& fieldName) const;

    // Compact schema JSON (named types defined at their first appearance).
    std::string toJson() const;

    static QString typeName(AvroType type);
    static std::string_view typeNameView(AvroType type);
};

// A parsed schema owning all its nodes.
class ParsedAvroSchema
{
public:
    // Parses Avro schema JSON; named types of the dependencies (parsed first, in
    // order) may be referred to. Throws std::invalid_argument.
    static std::shared_ptr<const ParsedAvroSchema> parse(
        const std::string& json, const std::vector<std::string>& dependencies = {});

    const AvroSchema* root() const { return m_root; }
    const std::string& canonicalText() const { return m_text; }

    ParsedAvroSchema() = default;
    ParsedAvroSchema(const ParsedAvroSchema&) = delete;
    ParsedAvroSchema& operator=(const ParsedAvroSchema&) = delete;

    // Makes a standalone schema node (used for derived schemas).
    AvroSchema* newNode();

private:
    friend class AvroSchemaParser;
    std::vector<std::unique_ptr<AvroSchema>> m_nodes;
    const AvroSchema* m_root = nullptr;
    std::string m_text;
};

} // namespace orvanta::avro
