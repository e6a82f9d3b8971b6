#pragma once

#include "pt/serdes/api/RecordHeader.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <cstdint>
#include <optional>

struct rd_kafka_headers_s;

namespace orvanta::pt::serdes {

// A record to produce, key and value already encoded. No timestamp: the producer stamps it.
struct ProducedRecord
{
    QString topic;
    std::optional<std::int32_t> partition; // absent: the partitioner chooses
    std::optional<QByteArray> key;
    std::optional<QByteArray> value; // absent with a key: a tombstone
    std::optional<QList<api::RecordHeader>> headers;

    // A new librdkafka header list of the headers (the caller owns it), or null without headers.
    rd_kafka_headers_s* toRdKafkaHeaders() const;
};

} // namespace orvanta::pt::serdes
