#pragma once

#include "kafka/model/LogDirInfo.h"
#include "kafka/model/TopicPartition.h"
#include "model/dto/BrokerTopicLogdirsDTO.h"
#include "model/dto/BrokersLogdirsDTO.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

namespace orvanta::pt::mapper {

// Turns a describe-log-dirs answer into one flat list of directories.
class DescribeLogDirsMapper
{
public:
    using ReplicaEntry = QPair<model::kafka::TopicPartition, model::kafka::LogDirInfo::ReplicaInfo>;

    // One element per directory of every broker, in the answer's order.
    static QList<model::BrokersLogdirsDTO> toBrokerLogDirsList(const model::kafka::LogDirsDescription& answer);
    // One directory: its path, its error message (absent when healthy) and
    // its replicas grouped by topic.
    static model::BrokersLogdirsDTO toBrokerLogDirs(
        int brokerId, const QString& path, const model::kafka::LogDirInfo& info);
    static model::BrokerTopicLogdirsDTO toTopicLogDirs(
        int brokerId, const QString& topic, const QList<ReplicaEntry>& entries);
};

} // namespace orvanta::pt::mapper
