#pragma once

#include "kafka/model/TopicPartition.h"

#include <QtCore/QMap>
#include <optional>

namespace orvanta::pt::model::kafka {

// One log directory of a broker as describe-log-dirs reports it: its error
// (absent for a healthy directory) and its replicas.
struct LogDirInfo
{
    struct ReplicaInfo
    {
        qint64 size = 0;
        qint64 offsetLag = 0;
        bool isFuture = false;

        friend bool operator==(const ReplicaInfo&, const ReplicaInfo&) = default;
    };

    // The error's message as Kafka's Errors constant gives it; absent for NONE.
    std::optional<QString> error;
    QMap<TopicPartition, ReplicaInfo> replicaInfos;

    friend bool operator==(const LogDirInfo&, const LogDirInfo&) = default;
};

// Broker id -> log directory path -> directory.
using LogDirsDescription = QMap<int, QMap<QString, LogDirInfo>>;

} // namespace orvanta::pt::model::kafka
