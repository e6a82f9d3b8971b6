/*
 * Holds the schema, type and references sent to the registry, and converts them to and from JSON.
 * The hash, text form and JSON each cover the same three fields, so a new field has to be added to
 * all of them and to fromJson.
 */
#include "model/sr/NewSubject.h"

namespace orvanta::pt::sr::model {

NewSubject& NewSubject::addReferencesItem(const SchemaReference& reference)
{
    // The list starts out empty but can be made absent through setReferences, and appending to an
    // absent optional is undefined behaviour.
    if (!m_references)
        m_references = QList<SchemaReference> {};
    m_references->append(reference);
    return *this;
}

std::int32_t NewSubject::hashCode() const
{
    return SrRecordText::combine(m_schema, m_schemaType, m_references);
}

QString NewSubject::toString() const
{
    return SrRecordText("NewSubject")
        .field("schema", m_schema)
        .field("schemaType", m_schemaType)
        .field("references", m_references)
        .text();
}

NewSubject::Json NewSubject::toJson() const
{
    Json json = Json::object();
    json["schema"] = SrRecordText::toJson(m_schema);
    json["schemaType"] = SrRecordText::toJson(m_schemaType);
    json["references"] = SrRecordText::toJson(m_references);
    return json;
}

NewSubject NewSubject::fromJson(const Json& json)
{
    SrRecordText::requireObject(json, "NewSubject");
    NewSubject record;
    record.m_schema = SrRecordText::readText(json, "schema");
    // A missing type stays absent here; no default such as AVRO is filled in.
    if (const auto text = SrRecordText::readText(json, "schemaType"))
        record.m_schemaType = schemaTypeFromValue(text);
    SrRecordText::readList(json, "references", record.m_references);
    return record;
}

} // namespace orvanta::pt::sr::model
