/*
 * Builds each of the two shared pools on first use and keeps it for the rest of the process, as
 * neither is ever deleted.
 */
#include "kafka/rdkafka/KafkaExecutors.h"

#include <QtCore/QThread>
#include <algorithm>

namespace orvanta::kafka::rdkafka {

QThreadPool* KafkaExecutors::parallel()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setObjectName(QStringLiteral("Kafka parallel"));
        // At least two threads: with an ideal count of 1, the pool still gets 2.
        p->setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
        p->setExpiryTimeout(60000);
        return p;
    }();
    return pool;
}

QThreadPool* KafkaExecutors::blocking()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setObjectName(QStringLiteral("Kafka blocking"));
        p->setMaxThreadCount(32);
        p->setExpiryTimeout(60000);
        return p;
    }();
    return pool;
}

} // namespace orvanta::kafka::rdkafka
