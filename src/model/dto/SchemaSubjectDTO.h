/*
 * Carries a schema's text with its subject, version, id, compatibility level, type and references,
 * in a class body that a macro makes from the field list.
 */
#pragma once

#include "model/dto/SchemaReferenceDTO.h"
#include "model/dto/SchemaTypeDTO.h"
#include "model/support/ModelShapes.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <optional>

namespace orvanta::pt::model {

// One version of one Schema Registry subject, for display.
class SchemaSubjectDTO
{
// Every field is optional, so an absent list of references differs from an empty one. The version
// is text, while a SchemaReferenceDTO holds a number.
#define SCHEMASUBJECTDTO_FIELDS(F)                                                                                     \
    F(subject, Subject, std::optional<QString>)                                                                        \
    F(version, Version, std::optional<QString>)                                                                        \
    F(id, Id, std::optional<qint32>)                                                                                   \
    F(schema, Schema, std::optional<QString>)                                                                          \
    F(compatibilityLevel, CompatibilityLevel, std::optional<QString>)                                                  \
    F(schemaType, SchemaType, std::optional<SchemaTypeDTO>)                                                            \
    F(references, References, std::optional<QList<SchemaReferenceDTO>>)
    // Expands the list at this point, so the #undef has to stay below it.
    ORVANTA_DTO(SchemaSubjectDTO, SCHEMASUBJECTDTO_FIELDS)
#undef SCHEMASUBJECTDTO_FIELDS
};

} // namespace orvanta::pt::model
