#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace orvanta::pt::serdes::api {

// The schema that input for a topic's key or value must follow, as a JSON Schema document.
struct SchemaDescription
{
    QString schema;
    QVariantMap additionalProperties;

    bool operator==(const SchemaDescription&) const = default;
};

} // namespace orvanta::pt::serdes::api
