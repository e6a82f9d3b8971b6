/*
 * Carries the optional verdict of a compatibility check between JSON and C++, leaving the kind
 * checks and text layout to SrRecordText.
 */
#include "pt/sr/model/CompatibilityCheckResponse.h"

namespace orvanta::pt::sr::model {

std::int32_t CompatibilityCheckResponse::hashCode() const
{
    return SrRecordText::combine(m_isCompatible);
}

QString CompatibilityCheckResponse::toString() const
{
    return SrRecordText("CompatibilityCheckResponse")
        .field("isCompatible", m_isCompatible)
        .text();
}

CompatibilityCheckResponse::Json CompatibilityCheckResponse::toJson() const
{
    Json json = Json::object();
    // The JSON name has an underscore, unlike the name toString prints; fromJson must read the
    // same one.
    json["is_compatible"] = SrRecordText::toJson(m_isCompatible);
    return json;
}

CompatibilityCheckResponse CompatibilityCheckResponse::fromJson(const Json& json)
{
    SrRecordText::requireObject(json, "CompatibilityCheckResponse");
    CompatibilityCheckResponse record;
    // A missing or null property leaves the field unset, which differs from false.
    record.m_isCompatible = SrRecordText::readBool(json, "is_compatible");
    return record;
}

} // namespace orvanta::pt::sr::model
