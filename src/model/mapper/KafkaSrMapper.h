#pragma once

#include "model/dto/SchemaReferenceDTO.h"
#include "model/dto/SchemaSubjectDTO.h"
#include "model/dto/SchemaTypeDTO.h"
#include "model/sr/Compatibility.h"
#include "model/sr/SchemaReference.h"
#include "model/sr/SchemaSubject.h"
#include "model/sr/SchemaType.h"

#include <QtCore/QList>
#include <optional>

namespace orvanta::pt::mapper {

// Turns Schema Registry subject versions into transfer objects for display.
class KafkaSrMapper
{
public:
    // One subject version with its compatibility level (the subject's own, else
    // the registry's global level; absent leaves the text absent). An absent
    // reference list gives an empty one.
    static model::SchemaSubjectDTO toDto(
        const sr::model::SchemaSubject& subject, std::optional<sr::model::Compatibility> level);
    // The schema service's pair (fields schemaSubject and compatibilityLevel).
    template <typename SubjectWithCompatibilityLevel>
    requires requires(const SubjectWithCompatibilityLevel& pair)
    {
        pair.schemaSubject;
        pair.compatibilityLevel;
    }
    static model::SchemaSubjectDTO toDto(const SubjectWithCompatibilityLevel& pair)
    {
        return toDto(pair.schemaSubject, pair.compatibilityLevel);
    }
    static QList<model::SchemaReferenceDTO> toDto(const QList<sr::model::SchemaReference>& references);
    // The schema type; AVRO when the version carries none.
    static model::SchemaTypeDTO getSchemaTypeDTO(const sr::model::SchemaSubject& subject);
    static sr::model::SchemaType getSchemaType(const sr::model::SchemaSubject& subject);
};

} // namespace orvanta::pt::mapper
