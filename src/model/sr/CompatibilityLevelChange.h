#pragma once

#include "model/sr/Compatibility.h"
#include "model/sr/SrRecordText.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <cstdint>
#include <optional>
#include <utility>

namespace orvanta::pt::sr::model {

// The request and answer of setting a global or subject compatibility level.
// Every field may be absent; JSON names and order follow the registry API.
class CompatibilityLevelChange
{
public:
    using Json = SrRecordText::Json;

    const std::optional<Compatibility>& getCompatibility() const { return m_compatibility; }
    void setCompatibility(std::optional<Compatibility> value) { m_compatibility = std::move(value); }
    CompatibilityLevelChange& compatibility(Compatibility value)
    {
        m_compatibility = value;
        return *this;
    }

    bool operator==(const CompatibilityLevelChange&) const = default;
    std::int32_t hashCode() const;
    QString toString() const;

    Json toJson() const;
    // Unknown properties are ignored; a value of the wrong kind or an unknown
    // enumeration text throws std::invalid_argument.
    static CompatibilityLevelChange fromJson(const Json& json);

private:
    std::optional<Compatibility> m_compatibility;
};

} // namespace orvanta::pt::sr::model
