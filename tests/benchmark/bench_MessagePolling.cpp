// Time to the first page and read throughput of the message engine over a
// large topic, side by side with kcat reading the same records.
//
//   ORVANTA_KIT_ENV=/path/kit.env bench_MessagePolling [--records N] [--partitions P]

#include "integration/support/KitEnvironment.h"
#include "model/cluster/ClusterContext.h"
#include "pt/emitter/PollingSettings.h"
#include "pt/service/DeserializationService.h"
#include "pt/service/MessagesService.h"
#include "pt/service/RdKafkaMessagesClusterAccess.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QStringList>

#include <librdkafka/rdkafka.h>

#include <atomic>
#include <cstdio>

using namespace orvanta;
using pt::model::ConsumerPosition;
using pt::model::PollingModeDTO;
using Type = pt::model::TopicMessageEventDTO::TypeEnum;

namespace {

int argument(const QStringList& arguments, const QString& name, int fallback)
{
    const qsizetype at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1).toInt() : fallback;
}

bool createTopic(rd_kafka_t* admin, const QString& topic, int partitions)
{
    char error[512];
    rd_kafka_NewTopic_t* newTopic = rd_kafka_NewTopic_new(topic.toUtf8().constData(), partitions, 1, error, sizeof error);
    rd_kafka_queue_t* queue = rd_kafka_queue_new(admin);
    rd_kafka_CreateTopics(admin, &newTopic, 1, nullptr, queue);
    rd_kafka_event_t* event = rd_kafka_queue_poll(queue, 30000);
    const bool ok = event && rd_kafka_event_error(event) == RD_KAFKA_RESP_ERR_NO_ERROR;
    if (event)
        rd_kafka_event_destroy(event);
    rd_kafka_queue_destroy(queue);
    rd_kafka_NewTopic_destroy(newTopic);
    return ok;
}

// Writes `records` records of about 100 bytes, spread over the partitions.
bool fill(const QString& bootstrap, const QString& topic, int records, int partitions)
{
    char error[512];
    rd_kafka_conf_t* conf = rd_kafka_conf_new();
    rd_kafka_conf_set(conf, "bootstrap.servers", bootstrap.toUtf8().constData(), error, sizeof error);
    rd_kafka_conf_set(conf, "linger.ms", "20", error, sizeof error);
    rd_kafka_conf_set(conf, "queue.buffering.max.messages", "1000000", error, sizeof error);
    rd_kafka_t* producer = rd_kafka_new(RD_KAFKA_PRODUCER, conf, error, sizeof error);
    if (!producer)
        return false;
    if (!createTopic(producer, topic, partitions)) {
        rd_kafka_destroy(producer);
        return false;
    }
    const QByteArray topicName = topic.toUtf8();
    const QByteArray value(90, 'v');
    for (int i = 0; i < records; ++i) {
        const QByteArray key = "key-" + QByteArray::number(i);
        while (rd_kafka_producev(producer, RD_KAFKA_V_TOPIC(topicName.constData()),
                                 RD_KAFKA_V_PARTITION(i % partitions), RD_KAFKA_V_MSGFLAGS(RD_KAFKA_MSG_F_COPY),
                                 RD_KAFKA_V_KEY(key.constData(), size_t(key.size())),
                                 RD_KAFKA_V_VALUE(const_cast<char*>(value.constData()), size_t(value.size())),
                                 RD_KAFKA_V_END)
               == RD_KAFKA_RESP_ERR__QUEUE_FULL)
            rd_kafka_poll(producer, 100);
    }
    const bool flushed = rd_kafka_flush(producer, 120000) == RD_KAFKA_RESP_ERR_NO_ERROR;
    rd_kafka_destroy(producer);
    return flushed;
}

struct Run
{
    qint64 totalMs = 0;
    qint64 assignedToDoneMs = -1;
    qint64 messages = 0;
};

Run run(pt::service::MessagesService& service, const model::cluster::ClusterContext& cluster, const QString& topic)
{
    Run result;
    QElapsedTimer timer;
    timer.start();
    std::atomic<qint64> assignedAt{-1};
    std::atomic<qint64> doneAt{-1};
    std::atomic<qint64> messages{0};
    const QString serde = QStringLiteral("String (raw)");
    auto subscription
        = service
              .loadMessages(cluster, topic, ConsumerPosition::create(PollingModeDTO::EARLIEST, topic, {}, {}, {}), {},
                            serde, serde)
              .subscribe({[&](const pt::model::TopicMessageEventDTO& event) {
                              if (event.getType() == Type::MESSAGE)
                                  ++messages;
                              else if (event.getType() == Type::PHASE && assignedAt < 0
                                       && event.getPhase()->getName()->startsWith(QLatin1String("Polling partitions")))
                                  assignedAt = timer.elapsed();
                              else if (event.getType() == Type::DONE)
                                  doneAt = timer.elapsed();
                          },
                          {}, [](std::exception_ptr) { std::fprintf(stderr, "query failed\n"); }});
    subscription->waitForDone(std::chrono::minutes(30));
    result.totalMs = timer.elapsed();
    result.assignedToDoneMs = assignedAt >= 0 && doneAt >= 0 ? doneAt - assignedAt : -1;
    result.messages = messages;
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const int records = argument(arguments, QStringLiteral("--records"), 1'000'000);
    const int partitions = argument(arguments, QStringLiteral("--partitions"), 3);
    const tests::KitEnvironment kit(qEnvironmentVariable("ORVANTA_KIT_ENV"));
    const QString bootstrap = kit.value(QStringLiteral("KAFKA_PLAINTEXT"));
    if (bootstrap.isEmpty()) {
        std::fprintf(stderr, "no broker: set ORVANTA_KIT_ENV (%s)\n", qPrintable(kit.loadError()));
        return 2;
    }
    const QString topic = QStringLiteral("bench-%1").arg(QDateTime::currentMSecsSinceEpoch());
    QElapsedTimer timer;
    timer.start();
    if (!fill(bootstrap, topic, records, partitions)) {
        std::fprintf(stderr, "could not write the records\n");
        return 1;
    }
    std::printf("wrote %d records over %d partitions in %lld ms\n", records, partitions, timer.elapsed());

    pt::service::DeserializationService serdes({}, {});
    model::cluster::ClusterContext cluster;
    cluster.getClusterProperties().setName(QStringLiteral("bench"));
    cluster.getClusterProperties().setBootstrapServers(bootstrap);
    cluster.setPollingSettings(pt::emitter::PollingSettings::create(cluster, 1000));
    serdes.add(cluster.getIdName(), pt::serdes::SerdeClusterSettings{QStringLiteral("bench"), {}, {}, {}});
    int pageSize = 500;
    pt::service::MessagesService service(std::make_shared<pt::service::RdKafkaMessagesClusterAccess>(), serdes,
                                         [&pageSize] { return pageSize; });

    const Run first = run(service, cluster, topic);
    std::printf("first page: %lld messages, %lld ms in all, %lld ms from assignment to the end of the page\n",
                first.messages, first.totalMs, first.assignedToDoneMs);

    pageSize = records;
    const Run full = run(service, cluster, topic);
    std::printf("full read (ours): %lld messages in %lld ms, %.0f messages/s\n", full.messages, full.totalMs,
                full.totalMs > 0 ? 1000.0 * double(full.messages) / double(full.totalMs) : 0.0);

    // The consumer alone, without decoding and events: where the time goes.
    {
        pt::service::RdKafkaMessagesClusterAccess access;
        auto consumer = access.createConsumer(cluster);
        const QList<pt::model::TopicPartition> all = consumer->partitionsFor(topic);
        const auto ends = consumer->endOffsets(all);
        QMap<pt::model::TopicPartition, std::int64_t> starts;
        for (const auto& partition : all)
            starts.insert(partition, 0);
        timer.restart();
        consumer->assign(starts);
        qint64 polled = 0;
        auto reachedEnd = [&] {
            for (const auto& partition : all) {
                if (consumer->position(partition) < ends.value(partition))
                    return false;
            }
            return true;
        };
        while (!reachedEnd())
            polled += consumer->pollEnhanced(std::chrono::milliseconds(1000)).count();
        const qint64 consumerMs = timer.elapsed();
        std::printf("consumer polls only: %lld records in %lld ms, %.0f records/s\n", polled, consumerMs,
                    consumerMs > 0 ? 1000.0 * double(polled) / double(consumerMs) : 0.0);
    }

    QProcess kcat;
    kcat.setStandardOutputFile(QProcess::nullDevice());
    timer.restart();
    kcat.start(QStringLiteral("kcat"), {QStringLiteral("-C"), QStringLiteral("-b"), bootstrap, QStringLiteral("-t"), topic,
                                        QStringLiteral("-o"), QStringLiteral("beginning"), QStringLiteral("-e"),
                                        QStringLiteral("-q"), QStringLiteral("-f"), QStringLiteral("%k %s\\n")});
    kcat.waitForFinished(30 * 60 * 1000);
    const qint64 kcatMs = timer.elapsed();
    std::printf("full read (kcat -C -e): %lld ms, %.0f messages/s\n", kcatMs,
                kcatMs > 0 ? 1000.0 * double(records) / double(kcatMs) : 0.0);
    std::printf("ratio ours/kcat: %.2f\n", kcatMs > 0 ? double(full.totalMs) / double(kcatMs) : 0.0);
    return 0;
}
