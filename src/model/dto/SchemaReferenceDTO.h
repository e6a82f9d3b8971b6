/*
 * Carries a schema reference as a name, a subject and a version, in a class body that a macro
 * makes from the field list.
 */
#pragma once

#include "model/support/ModelShapes.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <optional>

namespace orvanta::pt::model {

// One reference of a schema to another subject version.
class SchemaReferenceDTO
{
// The version is a number here but text in SchemaSubjectDTO, so comparing the two needs a
// conversion.
#define SCHEMAREFERENCEDTO_FIELDS(F)                                                                                   \
    F(name, Name, std::optional<QString>)                                                                              \
    F(subject, Subject, std::optional<QString>)                                                                        \
    F(version, Version, std::optional<qint32>)
    ORVANTA_DTO(SchemaReferenceDTO, SCHEMAREFERENCEDTO_FIELDS)
#undef SCHEMAREFERENCEDTO_FIELDS
};

} // namespace orvanta::pt::model
