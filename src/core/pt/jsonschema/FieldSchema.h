#pragma once

#include "pt/jsonschema/JsonType.h"

#include <map>
#include <memory>
#include <optional>

namespace orvanta::pt::jsonschema {

// One node of a JSON Schema document: a property, an array item, a map value,
// an alternative or a definition. Immutable; shared between documents.
class FieldSchema
{
public:
    enum class Kind { Any, Array, Map, Object, OneOf, Ref, Simple };
    using Ptr = std::shared_ptr<const FieldSchema>;

    static Ptr any();
    static Ptr array(Ptr items);
    static Ptr map(Ptr valueSchema); // null: any value
    static Ptr object(std::map<QString, Ptr> properties, QStringList required);
    static Ptr oneOf(std::vector<Ptr> schemas);
    static Ptr ref(QString ref);
    static Ptr simple(JsonType type);
    // The object schema without properties.
    static const Ptr& emptyObject();

    Kind kind() const { return m_kind; }
    const std::map<QString, Ptr>& properties() const { return m_properties; }
    const QStringList& required() const { return m_required; }
    const QString& refText() const { return m_ref; }
    const std::optional<JsonType>& jsonType() const { return m_jsonType; }

    nlohmann::ordered_json toJsonNode() const;

private:
    Kind m_kind = Kind::Any;
    Ptr m_child;
    std::vector<Ptr> m_schemas;
    std::map<QString, Ptr> m_properties;
    QStringList m_required;
    QString m_ref;
    std::optional<JsonType> m_jsonType;
};

} // namespace orvanta::pt::jsonschema
