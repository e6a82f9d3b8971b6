/*
 * Converts the compatibility level that the registry reports between JSON and a record, using the
 * property "compatibilityLevel", and supplies the record's hash and text form.
 */
#include "model/sr/CompatibilityConfig.h"

namespace orvanta::pt::sr::model {

std::int32_t CompatibilityConfig::hashCode() const
{
    return SrRecordText::combine(m_compatibilityLevel);
}

QString CompatibilityConfig::toString() const
{
    return SrRecordText("CompatibilityConfig").field("compatibilityLevel", m_compatibilityLevel).text();
}

CompatibilityConfig::Json CompatibilityConfig::toJson() const
{
    Json json = Json::object();
    json["compatibilityLevel"] = SrRecordText::toJson(m_compatibilityLevel);
    return json;
}

CompatibilityConfig CompatibilityConfig::fromJson(const Json& json)
{
    SrRecordText::requireObject(json, "CompatibilityConfig");
    CompatibilityConfig record;
    // The check keeps a missing level legal, since compatibilityFromValue throws for an absent
    // text; an unknown text still throws.
    if (const auto text = SrRecordText::readText(json, "compatibilityLevel"))
        record.m_compatibilityLevel = compatibilityFromValue(text);
    return record;
}

} // namespace orvanta::pt::sr::model
