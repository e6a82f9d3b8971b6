#pragma once

#include "model/sr/Compatibility.h"
#include "model/sr/CompatibilityCheckResponse.h"
#include "model/sr/CompatibilityLevelChange.h"
#include "model/sr/NewSubject.h"
#include "model/sr/SchemaSubject.h"
#include "model/sr/SubjectWithCompatibilityLevel.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

namespace orvanta::model::cluster {
class ClusterContext;
}

namespace orvanta::pt::service {

// Every Schema Registry operation of the program, on the REST client that the
// cluster's context carries. Blocking: each call runs its requests one after
// another on the calling thread, except the latest versions of many subjects,
// which are read a few subjects at once.
//
// Failures: a 404 to the version read of getSchemaSubject (and everything
// built on it) gives SchemaNotFoundException "Schema not found"; a 409 to a
// registration SchemaCompatibilityException; a 422 to a registration
// ValidationException "Invalid schema. Error from registry: <the registry's
// message, or the answer when it has none>"; a cluster without a registry
// client ValidationException; every other failure of the REST client passes
// unchanged.
class SchemaRegistryService
{
public:
    using SubjectWithCompatibilityLevel = sr::model::SubjectWithCompatibilityLevel;
    using ClusterContext = orvanta::model::cluster::ClusterContext;

    // How many subjects getAllLatestVersionSchemas reads at once.
    static constexpr int kSubjectReadsAtOnce = 6;
    // Told the answers read so far that follow the ones it was told before,
    // in the order of the input; called on the reading threads, one call at a time.
    using SubjectsRead = std::function<void(const QList<SubjectWithCompatibilityLevel>&)>;

    QStringList getAllSubjectNames(const ClusterContext& context) const;
    // In the order of the input. Up to subjectReadsAtOnce() subjects are read at
    // once; a failure stops taking further subjects, and the failure of the
    // earliest subject in the input is thrown, as a one-by-one read would.
    // With `read`, every answer is also handed to it as soon as all earlier
    // ones have been, before the whole list is returned.
    QList<SubjectWithCompatibilityLevel> getAllLatestVersionSchemas(
        const ClusterContext& context, const QStringList& subjects, const SubjectsRead& read = {}) const;
    int subjectReadsAtOnce() const { return m_subjectReadsAtOnce.load(); }
    // 1 reads one subject after another (benchmarks compare both).
    void setSubjectReadsAtOnce(int count) { m_subjectReadsAtOnce.store(count < 1 ? 1 : count); }
    QList<std::int32_t> getSubjectVersions(const ClusterContext& context, const QString& subject) const;
    QList<SubjectWithCompatibilityLevel> getAllVersionsBySubject(
        const ClusterContext& context, const QString& subject) const;
    SubjectWithCompatibilityLevel getSchemaSubjectByVersion(
        const ClusterContext& context, const QString& subject, std::int32_t version) const;
    // version: "latest" or a version number in decimal.
    SubjectWithCompatibilityLevel getSchemaSubject(
        const ClusterContext& context, const QString& subject, const QString& version) const;
    // The subject's level with defaultToGlobal; absent when the registry has
    // none for it (a 404 answer means the subject has no level of its own).
    std::optional<sr::model::Compatibility> getSchemaCompatibilityLevel(
        const ClusterContext& context, const QString& subject) const;
    std::optional<sr::model::Compatibility> getGlobalSchemaCompatibilityLevel(const ClusterContext& context) const;
    std::optional<sr::model::Compatibility> getSchemaCompatibilityInfoOrGlobal(
        const ClusterContext& context, const QString& subject) const;
    // Registers the schema, then reads the subject's latest version back.
    SubjectWithCompatibilityLevel registerNewSchema(
        const ClusterContext& context, const QString& subject, const sr::model::NewSubject& newSchema) const;
    // Always against the subject's latest version, verbose.
    sr::model::CompatibilityCheckResponse checksSchemaCompatibility(
        const ClusterContext& context, const QString& subject, const sr::model::NewSubject& newSchema) const;
    void deleteSchemaSubject(
        const ClusterContext& context, const QString& subject, const QString& version, bool permanent) const;
    void deleteSchemaSubjectEntirely(const ClusterContext& context, const QString& subject, bool permanent) const;
    sr::model::CompatibilityLevelChange updateGlobalSchemaCompatibility(
        const ClusterContext& context, sr::model::Compatibility level) const;
    sr::model::CompatibilityLevelChange updateSchemaCompatibility(
        const ClusterContext& context, const QString& subject, sr::model::Compatibility level) const;

private:
    std::atomic<int> m_subjectReadsAtOnce { kSubjectReadsAtOnce };
};

} // namespace orvanta::pt::service
