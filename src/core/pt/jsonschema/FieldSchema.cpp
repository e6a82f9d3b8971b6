/*
 * Builds the nodes of a JSON Schema tree and renders them as JSON. Each factory sets a kind and
 * just the members that kind uses, then hands the node out as a pointer to const. toJsonNode
 * switches on the kind and descends into the children, so the factories decide which members it
 * may read.
 */
#include "pt/jsonschema/FieldSchema.h"

namespace orvanta::pt::jsonschema {

using Json = nlohmann::ordered_json;

// A default-constructed node already has the kind Any. Being immutable, one instance serves all
// callers.
FieldSchema::Ptr FieldSchema::any()
{
    static const Ptr instance = std::make_shared<const FieldSchema>();
    return instance;
}

FieldSchema::Ptr FieldSchema::array(Ptr items)
{
    auto s = std::make_shared<FieldSchema>();
    s->m_kind = Kind::Array;
    s->m_child = std::move(items);
    return s;
}

FieldSchema::Ptr FieldSchema::map(Ptr valueSchema)
{
    auto s = std::make_shared<FieldSchema>();
    s->m_kind = Kind::Map;
    s->m_child = std::move(valueSchema);
    return s;
}

FieldSchema::Ptr FieldSchema::object(std::map<QString, Ptr> properties, QStringList required)
{
    auto s = std::make_shared<FieldSchema>();
    s->m_kind = Kind::Object;
    s->m_properties = std::move(properties);
    s->m_required = std::move(required);
    return s;
}

FieldSchema::Ptr FieldSchema::oneOf(std::vector<Ptr> schemas)
{
    auto s = std::make_shared<FieldSchema>();
    s->m_kind = Kind::OneOf;
    s->m_schemas = std::move(schemas);
    return s;
}

FieldSchema::Ptr FieldSchema::ref(QString ref)
{
    auto s = std::make_shared<FieldSchema>();
    s->m_kind = Kind::Ref;
    s->m_ref = std::move(ref);
    return s;
}

FieldSchema::Ptr FieldSchema::simple(JsonType type)
{
    auto s = std::make_shared<FieldSchema>();
    s->m_kind = Kind::Simple;
    s->m_jsonType = std::move(type);
    return s;
}

// Returned by reference to a static, which lives until the program ends. It also serves as a
// placeholder while a record is being converted.
const FieldSchema::Ptr& FieldSchema::emptyObject()
{
    static const Ptr instance = object({}, {});
    return instance;
}

Json FieldSchema::toJsonNode() const
{
    Json node = Json::object();
    switch (m_kind) {
    case Kind::Any:
        node["type"] = Json::array({ "number", "string", "object", "array", "boolean", "null" });
        break;
    case Kind::Array:
        node["type"] = "array";
        // Unlike a map, an array must have a child: it is used here without a null check.
        node["items"] = m_child->toJsonNode();
        break;
    case Kind::Map:
        node["type"] = "object";
        // A map without a value schema writes true, which in JSON Schema accepts any value.
        node["additionalProperties"] = m_child ? m_child->toJsonNode() : Json(true);
        break;
    case Kind::Object: {
        node["type"] = "object";
        Json properties = Json::object();
        for (const auto& [name, schema] : m_properties)
            properties[name.toStdString()] = schema->toJsonNode();
        node["properties"] = properties;
        // Left out when empty, since JSON Schema draft 4 wants at least one name in the list.
        if (!m_required.isEmpty()) {
            Json required = Json::array();
            for (const QString& name : m_required)
                required.push_back(name.toStdString());
            node["required"] = required;
        }
        break;
    }
    case Kind::OneOf: {
        Json alternatives = Json::array();
        for (const Ptr& schema : m_schemas)
            alternatives.push_back(schema->toJsonNode());
        node["oneOf"] = alternatives;
        break;
    }
    case Kind::Ref:
        // Written as text and not followed, which keeps the output finite for schemas that refer
        // to themselves.
        node["$ref"] = m_ref.toStdString();
        break;
    case Kind::Simple:
        // simple() sets this kind together with the type, so the optional holds a value here.
        node = m_jsonType->toJsonNode();
        break;
    }
    return node;
}

} // namespace orvanta::pt::jsonschema
