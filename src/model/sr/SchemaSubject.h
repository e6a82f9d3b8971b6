/*
 * Declares the record for one subject version, built either by fromJson or by hand through its
 * setters. Each field has a getter that keeps absence visible, a set method that can also clear
 * it, and a chaining method that takes a plain value. Code that displays the record, such as
 * KafkaSrMapper, has to deal with absent fields itself.
 */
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

// One version of a subject as the registry returns it.
// Every field may be absent; JSON names and order follow the registry API.
class SchemaSubject
{
public:
    using Json = SrRecordText::Json;

    // The getters return references into the record, valid as long as it lives and reflecting
    // later changes.
    const std::optional<QString>& getSubject() const { return m_subject; }
    void setSubject(std::optional<QString> value) { m_subject = std::move(value); }
    // Returns this record, so calls can be chained, as in subject("orders").id(7). On a temporary,
    // copy the result instead of keeping the reference.
    SchemaSubject& subject(const QString& value)
    {
        m_subject = value;
        return *this;
    }

    // Text, unlike the integer version of a SchemaReference.
    const std::optional<QString>& getVersion() const { return m_version; }
    void setVersion(std::optional<QString> value) { m_version = std::move(value); }
    SchemaSubject& version(const QString& value)
    {
        m_version = value;
        return *this;
    }

    const std::optional<std::int32_t>& getId() const { return m_id; }
    void setId(std::optional<std::int32_t> value) { m_id = std::move(value); }
    SchemaSubject& id(std::int32_t value)
    {
        m_id = value;
        return *this;
    }

    const std::optional<QString>& getSchema() const { return m_schema; }
    void setSchema(std::optional<QString> value) { m_schema = std::move(value); }
    SchemaSubject& schema(const QString& value)
    {
        m_schema = value;
        return *this;
    }

    const std::optional<SchemaType>& getSchemaType() const { return m_schemaType; }
    // Passing std::nullopt clears the type; the chaining method below can only set one.
    void setSchemaType(std::optional<SchemaType> value) { m_schemaType = std::move(value); }
    SchemaSubject& schemaType(SchemaType value)
    {
        m_schemaType = value;
        return *this;
    }

    const std::optional<QList<SchemaReference>>& getReferences() const { return m_references; }
    void setReferences(std::optional<QList<SchemaReference>> value) { m_references = std::move(value); }
    SchemaSubject& references(const QList<SchemaReference>& value)
    {
        m_references = value;
        return *this;
    }
    // Creates the list when absent, appends the reference.
    SchemaSubject& addReferencesItem(const SchemaReference& reference);

    // Compares all six fields. An absent reference list differs from an empty one, so a default
    // record is not equal to one whose references were cleared with std::nullopt.
    bool operator==(const SchemaSubject&) const = default;
    std::int32_t hashCode() const;
    QString toString() const;

    Json toJson() const;
    // Unknown properties are ignored; a value of the wrong kind or an unknown
    // enumeration text throws std::invalid_argument.
    static SchemaSubject fromJson(const Json& json);

private:
    std::optional<QString> m_subject;
    std::optional<QString> m_version;
    std::optional<std::int32_t> m_id;
    std::optional<QString> m_schema;
    std::optional<SchemaType> m_schemaType;
    // The one field that starts present: a new record has an empty list, not an absent one.
    std::optional<QList<SchemaReference>> m_references = QList<SchemaReference> {};
};

} // namespace orvanta::pt::sr::model
