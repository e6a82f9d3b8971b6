#pragma once

#include "model/sr/CompatibilityCheckResponse.h"
#include "model/sr/CompatibilityConfig.h"
#include "model/sr/CompatibilityLevelChange.h"
#include "model/sr/NewSubject.h"
#include "model/sr/SchemaSubject.h"
#include "model/sr/SubjectId.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <optional>

namespace orvanta::pt::sr::api {

// The REST interface of a Confluent-compatible Schema Registry, one client per
// cluster. Every call blocks until the registry answers or the client's time-outs
// and its single retry have run out; a built client is immutable and may be called
// from any number of threads at once.
//
// Failures: an answer with a non-success status throws HttpStatusException (status
// code and body kept); a connection failure or time-out throws RestIoException; an
// answer that does not decode throws std::invalid_argument. An absent optional
// query parameter is left out of the request. Path values are percent-encoded,
// "/" included. An answer without a body gives a record with every field absent
// (an empty list for the list results).
class KafkaSrClientApi
{
public:
    virtual ~KafkaSrClientApi() = default;

    // GET /config/
    virtual model::CompatibilityConfig getGlobalCompatibilityLevel() = 0;
    // PUT /config/
    virtual model::CompatibilityLevelChange updateGlobalCompatibilityLevel(const model::CompatibilityLevelChange& body)
        = 0;
    // GET /config/{subject}?defaultToGlobal={defaultToGlobal}
    virtual model::CompatibilityConfig getSubjectCompatibilityLevel(
        const QString& subject, std::optional<bool> defaultToGlobal)
        = 0;
    // PUT /config/{subject}
    virtual model::CompatibilityLevelChange updateSubjectCompatibilityLevel(
        const QString& subject, const model::CompatibilityLevelChange& body)
        = 0;
    // DELETE /config/{subject}
    virtual void deleteSubjectCompatibilityLevel(const QString& subject) = 0;
    // GET /subjects?subjectPrefix={subjectPrefix}&deleted={deleted}
    virtual QStringList getAllSubjectNames(const std::optional<QString>& subjectPrefix, std::optional<bool> deleted)
        = 0;
    // GET /subjects/{subject}/versions
    virtual QList<std::int32_t> getSubjectVersions(const QString& subject) = 0;
    // POST /subjects/{subject}/versions
    virtual model::SubjectId registerNewSchema(const QString& subject, const model::NewSubject& body) = 0;
    // GET /subjects/{subject}/versions/{version}?deleted={deleted}; version is a number or "latest"
    virtual model::SchemaSubject getSubjectVersion(
        const QString& subject, const QString& version, std::optional<bool> deleted)
        = 0;
    // DELETE /subjects/{subject}/versions/{version}?permanent={permanent}
    virtual void deleteSubjectVersion(const QString& subject, const QString& version, std::optional<bool> permanent)
        = 0;
    // DELETE /subjects/{subject}?permanent={permanent}
    virtual void deleteAllSubjectVersions(const QString& subject, std::optional<bool> permanent) = 0;
    // POST /compatibility/subjects/{subject}/versions/{version}?verbose={verbose}
    virtual model::CompatibilityCheckResponse checkSchemaCompatibility(
        const QString& subject, const QString& version, std::optional<bool> verbose, const model::NewSubject& body)
        = 0;

    // GET /schemas/ids/{id}: the schema with that registry id. The answer's
    // "schema", "schemaType" (absent for Avro) and "references" are filled in,
    // and the id is set to the one asked for; subject and version stay absent.
    virtual model::SchemaSubject getSchemaById(std::int32_t id) = 0;
};

} // namespace orvanta::pt::sr::api
