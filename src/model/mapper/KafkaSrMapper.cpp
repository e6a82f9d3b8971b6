/*
 * Copies a registry subject version into its transfer object, adding the compatibility level as
 * text and a schema type that is always set. The main toDto relies on the helpers below it: one
 * converts the reference list, and the two type methods first apply the default and then translate
 * the enumeration.
 */
#include "model/mapper/KafkaSrMapper.h"

namespace orvanta::pt::mapper {

model::SchemaSubjectDTO KafkaSrMapper::toDto(
    const sr::model::SchemaSubject& subject, std::optional<sr::model::Compatibility> level)
{
    model::SchemaSubjectDTO dto;
    dto.setSubject(subject.getSubject());
    dto.setVersion(subject.getVersion());
    dto.setId(subject.getId());
    dto.setSchema(subject.getSchema());
    if (level)
        dto.setCompatibilityLevel(sr::model::getValue(*level));
    dto.setSchemaType(getSchemaTypeDTO(subject));
    // The list argument selects the overload for references, so this is not a recursive call.
    dto.setReferences(toDto(subject.getReferences().value_or(QList<sr::model::SchemaReference>())));
    return dto;
}

QList<model::SchemaReferenceDTO> KafkaSrMapper::toDto(const QList<sr::model::SchemaReference>& references)
{
    QList<model::SchemaReferenceDTO> result;
    result.reserve(references.size());
    for (const sr::model::SchemaReference& reference : references) {
        model::SchemaReferenceDTO dto;
        dto.setName(reference.getName());
        dto.setSubject(reference.getSubject());
        dto.setVersion(reference.getVersion());
        result.append(dto);
    }
    return result;
}

model::SchemaTypeDTO KafkaSrMapper::getSchemaTypeDTO(const sr::model::SchemaSubject& subject)
{
    // The two enumerations are joined by their text value, so a type added to one needs the same
    // text in the other.
    return model::schemaTypeDTOFromValue(sr::model::getValue(getSchemaType(subject)));
}

sr::model::SchemaType KafkaSrMapper::getSchemaType(const sr::model::SchemaSubject& subject)
{
    return subject.getSchemaType().value_or(sr::model::SchemaType::AVRO);
}

} // namespace orvanta::pt::mapper
