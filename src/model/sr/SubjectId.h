#pragma once

#include "model/sr/SrRecordText.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <cstdint>
#include <optional>
#include <utility>

namespace orvanta::pt::sr::model {

// The answer of registering a schema: the registry's identifier of it.
// Every field may be absent; JSON names and order follow the registry API.
class SubjectId
{
public:
    using Json = SrRecordText::Json;

    const std::optional<std::int32_t>& getId() const { return m_id; }
    void setId(std::optional<std::int32_t> value) { m_id = std::move(value); }
    SubjectId& id(std::int32_t value)
    {
        m_id = value;
        return *this;
    }

    bool operator==(const SubjectId&) const = default;
    std::int32_t hashCode() const;
    QString toString() const;

    Json toJson() const;
    // Unknown properties are ignored; a value of the wrong kind or an unknown
    // enumeration text throws std::invalid_argument.
    static SubjectId fromJson(const Json& json);

private:
    std::optional<std::int32_t> m_id;
};

} // namespace orvanta::pt::sr::model
