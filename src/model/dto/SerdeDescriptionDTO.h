/*
 * Describes a serde by its name, a preferred flag and an optional description, schema and property
 * map, in a class body made from the field list.
 */
#pragma once

#include "model/support/ModelShapes.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <optional>

namespace orvanta::pt::model {

// Name and preferred are plain types and can't be absent, unlike the others. The list stays
// defined for files that include this header, so its name must stay unique.
#define ORVANTA_SERDE_DESCRIPTION_DTO_FIELDS(F)                                                                        \
    F(name, Name, QString)                                                                                             \
    F(description, Description, std::optional<QString>)                                                                \
    F(preferred, Preferred, bool)                                                                                      \
    F(schema, Schema, std::optional<QString>)                                                                          \
    F(additionalProperties, AdditionalProperties, std::optional<QVariantMap>)

// One serializer or deserializer offered for a topic's key or value.
class SerdeDescriptionDTO
{
    ORVANTA_DTO(SerdeDescriptionDTO, ORVANTA_SERDE_DESCRIPTION_DTO_FIELDS)
};

} // namespace orvanta::pt::model
