#pragma once

#include "model/sr/SrRecordText.h"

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

    // The registry's reasons (verbose checks: its messages, or its one reason); absent when it gave none.
    const std::optional<QList<QString>>& getMessages() const { return m_messages; }
    void setMessages(std::optional<QList<QString>> value) { m_messages = std::move(value); }
    CompatibilityCheckResponse& messages(const QList<QString>& value)
    {
        m_messages = value;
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
    std::optional<QList<QString>> m_messages;
};

} // namespace orvanta::pt::sr::model
