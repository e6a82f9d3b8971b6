/*
 * Plain value types for a broker's log directories: a LogDirDescription holds one directory's
 * state and maps the partitions stored there to their ReplicaLogInfo.
 */
#pragma once

#include "kafka/protocol/KafkaTypes.h"

#include <QtCore/QMap>
#include <QtCore/QString>

namespace orvanta::kafka::protocol {

struct ReplicaLogInfo
{
    qint64 size = 0;
    qint64 offsetLag = 0;
    // Marks the copy being built while a replica moves between directories.
    bool future = false;

    friend bool operator==(const ReplicaLogInfo&, const ReplicaLogInfo&) = default;
};

struct LogDirDescription
{
    QString path;
    qint16 errorCode = 0; // 0 for a healthy directory
    qint64 totalBytes = -1; // -1 when the broker does not tell
    qint64 usableBytes = -1;
    QMap<TopicPartition, ReplicaLogInfo> replicas;

    friend bool operator==(const LogDirDescription&, const LogDirDescription&) = default;
};

} // namespace orvanta::kafka::protocol
