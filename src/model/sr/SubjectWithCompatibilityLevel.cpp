/*
 * Gives a schema version with its level a hash and a one-line text.
 */
#include "model/sr/SubjectWithCompatibilityLevel.h"

#include "model/sr/SrRecordText.h"

namespace orvanta::pt::sr::model {

// The order of the fields counts in the hash; an absent level adds 0 after the multiplication by
// 31.
std::int32_t SubjectWithCompatibilityLevel::hashCode() const
{
    return SrRecordText::combine(schemaSubject, compatibilityLevel);
}

QString SubjectWithCompatibilityLevel::toString() const
{
    return QStringLiteral("SchemaRegistryService.SubjectWithCompatibilityLevel(schemaSubject=")
        + schemaSubject.toString() + QStringLiteral(", compatibilityLevel=") + SrRecordText::textOf(compatibilityLevel)
        + QLatin1Char(')');
}

} // namespace orvanta::pt::sr::model
