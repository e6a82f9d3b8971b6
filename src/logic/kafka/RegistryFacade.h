#pragma once

#include "logic/kafka/KafkaResult.h"
#include "model/cluster/ClusterContext.h"
#include "pt/sr/model/Compatibility.h"
#include "pt/sr/model/CompatibilityCheckResponse.h"
#include "pt/sr/model/NewSubject.h"
#include "pt/sr/model/SubjectWithCompatibilityLevel.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace orvanta::logic::kafka {

// The Schema Registry calls of the facade that the registry panel makes.
// Every call blocks; call it from a worker. With updateState the facade posts
// what it read or changed into the state store on the GUI thread.
class RegistryFacade
{
public:
    using ClusterContext = ::orvanta::model::cluster::ClusterContext;
    using Schema = pt::sr::model::SubjectWithCompatibilityLevel;

    virtual ~RegistryFacade() = default;

    virtual KafkaResult<QList<Schema>> getLatestSchemas(const ClusterContext& cluster, bool updateState) = 0;
    virtual KafkaResult<QList<Schema>> getAllSchemaVersionsBySubject(const ClusterContext& cluster,
                                                                     const QString& subject, bool updateState) = 0;
    // Every version of the subject; none when the registry no longer has it.
    virtual KafkaResult<std::optional<QList<Schema>>> readSubject(const ClusterContext& cluster,
                                                                  const QString& subject) = 0;
    virtual KafkaResult<Schema> createUpdateSchema(const ClusterContext& cluster, const QString& subject,
                                                   const pt::sr::model::NewSubject& request, bool updateState) = 0;
    virtual KafkaResult<pt::sr::model::CompatibilityCheckResponse>
    checkCompatibility(const ClusterContext& cluster, const QString& subject,
                       const pt::sr::model::NewSubject& request) = 0;
    virtual KafkaResult<bool> deleteEntireSchema(const ClusterContext& cluster, const QString& subject, bool permanent,
                                                 bool updateState) = 0;
    virtual KafkaResult<bool> deleteVersionSchema(const ClusterContext& cluster, const QString& subject,
                                                  const QString& version, bool permanent, bool updateState) = 0;
    virtual KafkaResult<std::optional<pt::sr::model::Compatibility>>
    getSchemaRegDefaultCompatLevel(const ClusterContext& cluster) = 0;
    virtual KafkaResult<bool> setSchemaRegDefaultCompatLevel(const ClusterContext& cluster,
                                                             pt::sr::model::Compatibility level) = 0;
    virtual KafkaResult<bool> setSchemaCompatLevel(const ClusterContext& cluster, const QString& subject,
                                                   pt::sr::model::Compatibility level, bool updateState) = 0;
};

} // namespace orvanta::logic::kafka
