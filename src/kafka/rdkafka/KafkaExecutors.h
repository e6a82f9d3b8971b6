#pragma once

#include <QtCore/QThreadPool>

namespace orvanta::kafka::rdkafka {

// The thread pools of the Kafka services: completions of admin requests run on
// the parallel pool (one thread per core), never on librdkafka's threads;
// calls that block on the network (metadata, the protocol client) run on the
// blocking pool, so a slow cluster never holds up the completions of another.
class KafkaExecutors
{
public:
    static QThreadPool* parallel();
    static QThreadPool* blocking();
};

} // namespace orvanta::kafka::rdkafka
