#pragma once

#include "logic/kafka/FacadeTypes.h"

#include <functional>

namespace orvanta::logic::kafka {

// The subjects, versions and compatibility levels of a cluster's Schema
// Registry. Every call blocks; call it from a worker.
class RegistryFacade
{
public:
    using ClusterContext = ::orvanta::model::cluster::ClusterContext;
    using Schema = pt::sr::model::SubjectWithCompatibilityLevel;
    using Compatibility = pt::sr::model::Compatibility;

    virtual ~RegistryFacade() = default;

    // Told the latest versions read so far, in the list's order, each run
    // following the last; called on the reading threads.
    using SchemasRead = std::function<void(const QList<Schema>&)>;

    // With `read`, the answers reach it as they come, before the whole list is returned.
    virtual KafkaResult<QList<Schema>> getLatestSchemas(
        const ClusterContext& cluster, bool updateState, const SchemasRead& read = {})
        = 0;
    virtual KafkaResult<QList<Schema>> getAllSchemaVersionsBySubject(
        const ClusterContext& cluster, const QString& subject, bool updateState)
        = 0;
    // Every version of the subject; none when the registry no longer has it.
    virtual KafkaResult<std::optional<QList<Schema>>> readSubject(const ClusterContext& cluster, const QString& subject)
        = 0;
    virtual KafkaResult<Schema> createUpdateSchema(const ClusterContext& cluster, const QString& subject,
        const pt::sr::model::NewSubject& request, bool updateState)
        = 0;
    virtual KafkaResult<pt::sr::model::CompatibilityCheckResponse> checkCompatibility(
        const ClusterContext& cluster, const QString& subject, const pt::sr::model::NewSubject& request)
        = 0;
    virtual KafkaResult<bool> deleteEntireSchema(
        const ClusterContext& cluster, const QString& subject, bool permanent, bool updateState)
        = 0;
    // Deletes the latest version the state store shows for the subject.
    virtual KafkaResult<bool> deleteLatestSchema(
        const ClusterContext& cluster, const QString& subject, bool permanent, bool updateState)
        = 0;
    virtual KafkaResult<bool> deleteVersionSchema(
        const ClusterContext& cluster, const QString& subject, const QString& version, bool permanent, bool updateState)
        = 0;
    virtual KafkaResult<std::optional<Compatibility>> getSchemaRegDefaultCompatLevel(const ClusterContext& cluster) = 0;
    virtual KafkaResult<bool> setSchemaRegDefaultCompatLevel(const ClusterContext& cluster, Compatibility level) = 0;
    virtual KafkaResult<bool> setSchemaCompatLevel(
        const ClusterContext& cluster, const QString& subject, Compatibility level, bool updateState)
        = 0;
};

} // namespace orvanta::logic::kafka
