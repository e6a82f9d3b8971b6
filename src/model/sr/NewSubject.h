#pragma once

#include "model/sr/SchemaReference.h"
#include "model/sr/SchemaType.h"
#include "model/sr/SrRecordText.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <cstdint>
#include <optional>
#include <utility>

namespace orvanta::pt::sr::model {

// The request of registering a schema and of checking compatibility.
// Every field may be absent; JSON names and order follow the registry API.
class NewSubject
{
public:
    using Json = SrRecordText::Json;

    const std::optional<QString>& getSchema() const { return m_schema; }
    void setSchema(std::optional<QString> value) { m_schema = std::move(value); }
    NewSubject& schema(const QString& value)
    {
        m_schema = value;
        return *this;
    }

    const std::optional<SchemaType>& getSchemaType() const { return m_schemaType; }
    void setSchemaType(std::optional<SchemaType> value) { m_schemaType = std::move(value); }
    NewSubject& schemaType(SchemaType value)
    {
        m_schemaType = value;
        return *this;
    }

    const std::optional<QList<SchemaReference>>& getReferences() const { return m_references; }
    void setReferences(std::optional<QList<SchemaReference>> value) { m_references = std::move(value); }
    NewSubject& references(const QList<SchemaReference>& value)
    {
        m_references = value;
        return *this;
    }
    // Creates the list when absent, appends the reference.
    NewSubject& addReferencesItem(const SchemaReference& reference);

    bool operator==(const NewSubject&) const = default;
    std::int32_t hashCode() const;
    QString toString() const;

    Json toJson() const;
    // Unknown properties are ignored; a value of the wrong kind or an unknown
    // enumeration text throws std::invalid_argument.
    static NewSubject fromJson(const Json& json);

private:
    std::optional<QString> m_schema;
    std::optional<SchemaType> m_schemaType;
    std::optional<QList<SchemaReference>> m_references = QList<SchemaReference> {};
};

} // namespace orvanta::pt::sr::model
