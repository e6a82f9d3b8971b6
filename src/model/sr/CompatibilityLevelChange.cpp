/*
 * Converts a compatibility level being set between JSON and a record. Its property is
 * "compatibility", not the "compatibilityLevel" of CompatibilityConfig, so the two JSON forms are
 * not interchangeable.
 */
#include "model/sr/CompatibilityLevelChange.h"

namespace orvanta::pt::sr::model {

std::int32_t CompatibilityLevelChange::hashCode() const
{
    return SrRecordText::combine(m_compatibility);
}

QString CompatibilityLevelChange::toString() const
{
    return SrRecordText("CompatibilityLevelChange").field("compatibility", m_compatibility).text();
}

CompatibilityLevelChange::Json CompatibilityLevelChange::toJson() const
{
    Json json = Json::object();
    json["compatibility"] = SrRecordText::toJson(m_compatibility);
    return json;
}

CompatibilityLevelChange CompatibilityLevelChange::fromJson(const Json& json)
{
    SrRecordText::requireObject(json, "CompatibilityLevelChange");
    CompatibilityLevelChange record;
    // Without a text the level stays absent; calling compatibilityFromValue anyway would throw.
    if (const auto text = SrRecordText::readText(json, "compatibility"))
        record.m_compatibility = compatibilityFromValue(text);
    return record;
}

} // namespace orvanta::pt::sr::model
