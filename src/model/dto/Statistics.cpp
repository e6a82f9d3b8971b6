/*
 * Builds the snapshot that stands for no data, and turns an existing snapshot back into a builder.
 */
#include "model/dto/Statistics.h"

namespace orvanta::pt::model {

Statistics Statistics::empty()
{
    return builder()
        .status(ServerStatusDTO::OFFLINE)
        .version(QStringLiteral("Unknown"))
        .clusterDescription(kafka::ClusterDescription { std::nullopt, std::nullopt, {}, QSet<kafka::AclOperation>() })
        .logDirInfo(InternalLogDirStats(kafka::LogDirsDescription()))
        .build();
}

// Each field has to be copied here, or a derived snapshot would lose it. The context pointer is
// shared, so both snapshots refer to the same ClusterContext object.
Statistics::StatisticsBuilder Statistics::toBuilder() const
{
    return builder()
        .clusterContext(m_clusterContext)
        .status(m_status)
        .lastKafkaException(m_lastKafkaException)
        .version(m_version)
        .features(m_features)
        .clusterDescription(m_clusterDescription)
        .logDirInfo(m_logDirInfo)
        .topicDescriptions(m_topicDescriptions)
        .topicConfigs(m_topicConfigs);
}

} // namespace orvanta::pt::model
