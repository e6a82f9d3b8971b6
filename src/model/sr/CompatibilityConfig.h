#pragma once

#include "model/sr/Compatibility.h"
#include "model/sr/SrRecordText.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <cstdint>
#include <optional>
#include <utility>

namespace orvanta::pt::sr::model {

// The answer of reading a global or subject compatibility level.
// Every field may be absent; JSON names and order follow the registry API.
class CompatibilityConfig
{
public:
    using Json = SrRecordText::Json;

    const std::optional<Compatibility>& getCompatibilityLevel() const { return m_compatibilityLevel; }
    void setCompatibilityLevel(std::optional<Compatibility> value) { m_compatibilityLevel = std::move(value); }
    CompatibilityConfig& compatibilityLevel(Compatibility value)
    {
        m_compatibilityLevel = value;
        return *this;
    }

    bool operator==(const CompatibilityConfig&) const = default;
    std::int32_t hashCode() const;
    QString toString() const;

    Json toJson() const;
    // Unknown properties are ignored; a value of the wrong kind or an unknown
    // enumeration text throws std::invalid_argument.
    static CompatibilityConfig fromJson(const Json& json);

private:
    std::optional<Compatibility> m_compatibilityLevel;
};

} // namespace orvanta::pt::sr::model
