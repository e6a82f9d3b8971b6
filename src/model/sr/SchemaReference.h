#pragma once

#include "model/sr/SrRecordText.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <cstdint>
#include <optional>
#include <utility>

namespace orvanta::pt::sr::model {

// A reference from one schema to another registered subject version.
// Every field may be absent; JSON names and order follow the registry API.
class SchemaReference
{
public:
    using Json = SrRecordText::Json;

    const std::optional<QString>& getName() const { return m_name; }
    void setName(std::optional<QString> value) { m_name = std::move(value); }
    SchemaReference& name(const QString& value)
    {
        m_name = value;
        return *this;
    }

    const std::optional<QString>& getSubject() const { return m_subject; }
    void setSubject(std::optional<QString> value) { m_subject = std::move(value); }
    SchemaReference& subject(const QString& value)
    {
        m_subject = value;
        return *this;
    }

    const std::optional<std::int32_t>& getVersion() const { return m_version; }
    void setVersion(std::optional<std::int32_t> value) { m_version = std::move(value); }
    SchemaReference& version(std::int32_t value)
    {
        m_version = value;
        return *this;
    }

    bool operator==(const SchemaReference&) const = default;
    std::int32_t hashCode() const;
    QString toString() const;

    Json toJson() const;
    // Unknown properties are ignored; a value of the wrong kind or an unknown
    // enumeration text throws std::invalid_argument.
    static SchemaReference fromJson(const Json& json);

private:
    std::optional<QString> m_name;
    std::optional<QString> m_subject;
    std::optional<std::int32_t> m_version;
};

} // namespace orvanta::pt::sr::model
