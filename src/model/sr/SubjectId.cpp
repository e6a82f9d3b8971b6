/*
 * Gives the registration answer its JSON, text and hash through SrRecordText.
 */
#include "model/sr/SubjectId.h"

namespace orvanta::pt::sr::model {

// An absent id gives 31, the same as id 0; id 5 gives 31 * 1 + 5 = 36.
std::int32_t SubjectId::hashCode() const
{
    return SrRecordText::combine(m_id);
}

QString SubjectId::toString() const
{
    return SrRecordText("SubjectId").field("id", m_id).text();
}

SubjectId::Json SubjectId::toJson() const
{
    Json json = Json::object();
    json["id"] = SrRecordText::toJson(m_id);
    return json;
}

SubjectId SubjectId::fromJson(const Json& json)
{
    SrRecordText::requireObject(json, "SubjectId");
    SubjectId record;
    record.m_id = SrRecordText::readInt(json, "id");
    return record;
}

} // namespace orvanta::pt::sr::model
