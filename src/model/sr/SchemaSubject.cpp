/*
 * Converts one registered subject version to and from JSON and gives it a hash and a text form.
 * All of these cover the same six fields, so a new field must be added in each place. Reading
 * starts from a default record and fills it property by property, and a failure throws before any
 * record is returned.
 */
#include "model/sr/SchemaSubject.h"

namespace orvanta::pt::sr::model {

SchemaSubject& SchemaSubject::addReferencesItem(const SchemaReference& reference)
{
    // Needed after setReferences(std::nullopt), because an absent list cannot be appended to.
    if (!m_references)
        m_references = QList<SchemaReference> {};
    m_references->append(reference);
    return *this;
}

std::int32_t SchemaSubject::hashCode() const
{
    return SrRecordText::combine(m_subject, m_version, m_id, m_schema, m_schemaType, m_references);
}

QString SchemaSubject::toString() const
{
    return SrRecordText("SchemaSubject")
        .field("subject", m_subject)
        .field("version", m_version)
        .field("id", m_id)
        .field("schema", m_schema)
        .field("schemaType", m_schemaType)
        .field("references", m_references)
        .text();
}

SchemaSubject::Json SchemaSubject::toJson() const
{
    Json json = Json::object();
    // Each of the six keys is assigned whether or not its field has a value.
    json["subject"] = SrRecordText::toJson(m_subject);
    json["version"] = SrRecordText::toJson(m_version);
    json["id"] = SrRecordText::toJson(m_id);
    json["schema"] = SrRecordText::toJson(m_schema);
    json["schemaType"] = SrRecordText::toJson(m_schemaType);
    json["references"] = SrRecordText::toJson(m_references);
    return json;
}

SchemaSubject SchemaSubject::fromJson(const Json& json)
{
    SrRecordText::requireObject(json, "SchemaSubject");
    SchemaSubject record;
    record.m_subject = SrRecordText::readText(json, "subject");
    // The version is read more leniently than the id, which goes through readInt: a number is
    // accepted as well as a text, and the field holds text.
    record.m_version = SrRecordText::readTextOrNumber(json, "version");
    record.m_id = SrRecordText::readInt(json, "id");
    record.m_schema = SrRecordText::readText(json, "schema");
    // An absent type must not reach schemaTypeFromValue; it stays absent, and KafkaSrMapper later
    // shows it as AVRO.
    if (const auto text = SrRecordText::readText(json, "schemaType"))
        record.m_schemaType = schemaTypeFromValue(text);
    SrRecordText::readList(json, "references", record.m_references);
    return record;
}

} // namespace orvanta::pt::sr::model
