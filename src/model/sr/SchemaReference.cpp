/*
 * Converts a schema's pointer to another subject version to and from JSON, and derives its hash
 * and text form from the same three fields. NewSubject and SchemaSubject hold lists of these
 * records.
 */
#include "model/sr/SchemaReference.h"

namespace orvanta::pt::sr::model {

std::int32_t SchemaReference::hashCode() const
{
    return SrRecordText::combine(m_name, m_subject, m_version);
}

QString SchemaReference::toString() const
{
    return SrRecordText("SchemaReference")
        .field("name", m_name)
        .field("subject", m_subject)
        .field("version", m_version)
        .text();
}

SchemaReference::Json SchemaReference::toJson() const
{
    Json json = Json::object();
    json["name"] = SrRecordText::toJson(m_name);
    json["subject"] = SrRecordText::toJson(m_subject);
    json["version"] = SrRecordText::toJson(m_version);
    return json;
}

SchemaReference SchemaReference::fromJson(const Json& json)
{
    SrRecordText::requireObject(json, "SchemaReference");
    SchemaReference record;
    record.m_name = SrRecordText::readText(json, "name");
    record.m_subject = SrRecordText::readText(json, "subject");
    // The version is an integer here, while SchemaSubject keeps its own version as text.
    record.m_version = SrRecordText::readInt(json, "version");
    return record;
}

} // namespace orvanta::pt::sr::model
