#pragma once

#include "kafka/model/ClusterDescription.h"
#include "kafka/model/ConfigEntry.h"
#include "kafka/model/TopicDescription.h"
#include "model/cluster/ClusterContext.h"
#include "model/dto/ClusterFeature.h"
#include "model/dto/InternalLogDirStats.h"
#include "model/dto/ServerStatusDTO.h"
#include "model/kafka/KafkaValueSupport.h"
#include "model/support/ModelShapes.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <exception>
#include <memory>

namespace orvanta::pt::model {

// One snapshot of a connected cluster. A failed collection is the empty form
// with the failure in lastKafkaException.
class Statistics
{
#define STATISTICS_FIELDS(F)                                                                                           \
    F(clusterContext, ClusterContext, std::shared_ptr<orvanta::model::cluster::ClusterContext>)                        \
    F(status, Status, ServerStatusDTO)                                                                                 \
    F(lastKafkaException, LastKafkaException, std::exception_ptr)                                                      \
    F(version, Version, QString)                                                                                       \
    F(features, Features, QList<ClusterFeature>)                                                                       \
    F(clusterDescription, ClusterDescription, kafka::ClusterDescription)                                               \
    F(logDirInfo, LogDirInfo, InternalLogDirStats)                                                                     \
    F(topicDescriptions, TopicDescriptions, QMap<QString, kafka::TopicDescription>)                                    \
    F(topicConfigs, TopicConfigs, QMap<QString, QList<kafka::ConfigEntry>>)
    ORVANTA_BUILT_VALUE(Statistics, "Statistics", STATISTICS_FIELDS)
#undef STATISTICS_FIELDS

public:
    // OFFLINE, version "Unknown", no context, no error, an empty description,
    // empty log-directory totals, no features, no topics.
    static Statistics empty();
    // A builder holding this snapshot's fields, to derive a changed one.
    StatisticsBuilder toBuilder() const;
};

} // namespace orvanta::pt::model
