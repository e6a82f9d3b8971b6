#pragma once

#include "pt/sr/model/SrRecordText.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <utility>

namespace orvanta::pt::sr::model {

// The answer of a compatibility check.
// Every field may be absent; JSON names and order follow the registry API.
class CompatibilityCheckResponse
{
public:
    using Json = SrRecordText::Json;

    const std::optional<bool>& getIsCompatible() const { return m_isCompatible; }
    void setIsCompatible(std::optional<bool> value) { m_isCompatible = std::move(value); }
    CompatibilityCheckResponse& isCompatible(bool value)
    {
        m_isCompatible = value;
        return *this;
    }

    bool operator==(const CompatibilityCheckResponse&) const = default;
    std::int32_t hashCode() const;
    QString toString() const;

    Json toJson() const;
    // Unknown properties are ignored; a value of the wrong kind or an unknown
    // enumeration text throws std::invalid_argument.
    static CompatibilityCheckResponse fromJson(const Json& json);

private:
    std::optional<bool> m_isCompatible;
};

} // namespace orvanta::pt::sr::model
