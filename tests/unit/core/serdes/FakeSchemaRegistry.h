/*
 * Answers schema lookups from two hash maps in place of HTTP requests, so serdes can be tested
 * without a server. A test fills both maps through add, hands the object over as the client
 * interface, and then reads the call counters to see how often a lookup got through. Unknown
 * subjects and ids raise the same exception type as a failed request, with a registry-style JSON
 * body. The remaining interface operations throw a logic error. Nothing is locked, so calls should
 * come from one thread at a time.
 */
#pragma once

#include "pt/sr/api/HttpStatusException.h"
#include "pt/sr/api/KafkaSrClientApi.h"

#include <QtCore/QHash>
#include <stdexcept>

// An in-memory registry: subjects with their latest version, schemas by id.
class FakeSchemaRegistry : public orvanta::pt::sr::api::KafkaSrClientApi
{
public:
    using SchemaSubject = orvanta::pt::sr::model::SchemaSubject;
    using SchemaType = orvanta::pt::sr::model::SchemaType;

    // Counts failed lookups as well, so a test can tell a cached answer, or a cached failure, from
    // a repeated request.
    int schemaByIdCalls = 0;
    int subjectVersionCalls = 0;
    // Zero means off. Lookups by id ignore it, so one path can fail while the other works.
    int failStatus = 0; // answer every subject lookup with this status when set

    inline void add(const QString& subject, std::int32_t id, SchemaType type, const QString& schema,
        const QList<orvanta::pt::sr::model::SchemaReference>& references = {})
    {
        SchemaSubject s;
        s.subject(subject).version(QStringLiteral("1")).id(id).schema(schema);
        // Left unset for Avro, as a real registry omits the type there; readers have to treat a
        // missing type as Avro.
        if (type != SchemaType::AVRO)
            s.schemaType(type);
        if (!references.isEmpty())
            s.references(references);
        // Adding a subject again replaces its latest schema, but the earlier one stays reachable
        // under its old id, as long as the new id differs.
        m_subjects.insert(subject, s);
        m_ids.insert(id, s);
    }

    // The requested version and the flag are ignored; the last schema added for the subject is
    // returned.
    inline SchemaSubject getSubjectVersion(const QString& subject, const QString&, std::optional<bool>) override
    {
        ++subjectVersionCalls;
        // Tested before the map, so even a known subject fails while a status is set.
        if (failStatus)
            throw orvanta::pt::sr::api::HttpStatusException(failStatus, QStringLiteral("GET"), subject, "{}");
        if (!m_subjects.contains(subject))
            throw orvanta::pt::sr::api::HttpStatusException(
                404, QStringLiteral("GET"), subject, R"({"error_code":40401,"message":"Subject not found"})");
        return m_subjects.value(subject);
    }
    inline SchemaSubject getSchemaById(std::int32_t id) override
    {
        ++schemaByIdCalls;
        if (!m_ids.contains(id))
            throw orvanta::pt::sr::api::HttpStatusException(404, QStringLiteral("GET"), QString::number(id),
                R"({"error_code":40403,"message":"Schema not found"})");
        return m_ids.value(id);
    }

    // Being marked as never returning lets the overrides below omit a return value.
    [[noreturn]] static void unused() { throw std::logic_error("not used by the serdes"); }
    orvanta::pt::sr::model::CompatibilityConfig getGlobalCompatibilityLevel() override { unused(); }
    orvanta::pt::sr::model::CompatibilityLevelChange updateGlobalCompatibilityLevel(
        const orvanta::pt::sr::model::CompatibilityLevelChange&) override
    {
        unused();
    }
    orvanta::pt::sr::model::CompatibilityConfig getSubjectCompatibilityLevel(
        const QString&, std::optional<bool>) override
    {
        unused();
    }
    orvanta::pt::sr::model::CompatibilityLevelChange updateSubjectCompatibilityLevel(
        const QString&, const orvanta::pt::sr::model::CompatibilityLevelChange&) override
    {
        unused();
    }
    void deleteSubjectCompatibilityLevel(const QString&) override { unused(); }
    QStringList getAllSubjectNames(const std::optional<QString>&, std::optional<bool>) override { unused(); }
    QList<std::int32_t> getSubjectVersions(const QString&) override { unused(); }
    orvanta::pt::sr::model::SubjectId registerNewSchema(
        const QString&, const orvanta::pt::sr::model::NewSubject&) override
    {
        unused();
    }
    void deleteSubjectVersion(const QString&, const QString&, std::optional<bool>) override { unused(); }
    void deleteAllSubjectVersions(const QString&, std::optional<bool>) override { unused(); }
    orvanta::pt::sr::model::CompatibilityCheckResponse checkSchemaCompatibility(
        const QString&, const QString&, std::optional<bool>, const orvanta::pt::sr::model::NewSubject&) override
    {
        unused();
    }

private:
    QHash<QString, SchemaSubject> m_subjects;
    QHash<std::int32_t, SchemaSubject> m_ids;
};
