/*
 * Builds the text of one JSON Schema document from its parts and resolves relative schema
 * references. Keys go into an ordered object, so the output follows the order of the assignments,
 * with the type's keywords and sub-schemas coming from their own toJsonNode methods.
 */
#include "pt/jsonschema/JsonSchema.h"

#include <QtCore/QUrl>

namespace orvanta::pt::jsonschema {

using Json = nlohmann::ordered_json;

QString JsonSchema::toJson() const
{
    Json root = Json::object();
    root["$id"] = id.toStdString();
    root["$schema"] = metaSchema().toStdString();
    // Kept in a named variable because items() only refers to the node; a temporary would be
    // destroyed before the loop read it.
    const Json typeKeywords = type.toJsonNode();
    for (const auto& [key, value] : typeKeywords.items())
        root[key] = value;
    if (properties && !properties->empty()) {
        Json object = Json::object();
        for (const auto& [name, schema] : *properties)
            object[name.toStdString()] = schema->toJsonNode();
        root["properties"] = object;
        // Written only beside a non-empty "properties" object.
        if (required && !required->isEmpty()) {
            Json names = Json::array();
            for (const QString& name : *required)
                names.push_back(name.toStdString());
            root["required"] = names;
        }
    }
    if (definitions && !definitions->empty()) {
        Json object = Json::object();
        for (const auto& [name, schema] : *definitions)
            object[name.toStdString()] = schema->toJsonNode();
        root["definitions"] = object;
    }
    if (rootRef)
        root["$ref"] = rootRef->toStdString();
    return QString::fromStdString(root.dump(-1, ' ', false, Json::error_handler_t::replace));
}

QString resolveUri(const QString& base, const QString& reference)
{
    QUrl baseUrl(base);
    if (baseUrl.path().isEmpty() && !baseUrl.host().isEmpty())
        baseUrl.setPath(QStringLiteral("/"));
    // setPath takes the whole reference as a path, so a '?' or '#' in it starts no query or
    // fragment.
    QUrl relative;
    relative.setPath(reference);
    return baseUrl.resolved(relative).toString();
}

} // namespace orvanta::pt::jsonschema
