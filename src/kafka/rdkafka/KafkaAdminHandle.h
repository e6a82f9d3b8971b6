#pragma once

#include "kafka/rdkafka/KafkaClientConfig.h"
#include "kafka/rdkafka/KafkaException.h"
#include "kafka/rdkafka/KafkaExecutors.h"
#include "kafka/rdkafka/RdKafkaHandles.h"

#include <QtCore/QFuture>
#include <QtCore/QPromise>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>

namespace orvanta::kafka::protocol {
class KafkaProtocolClient;
}

namespace orvanta::kafka::rdkafka {

// One librdkafka client handle used for admin requests, with the queue its
// results arrive on. A thread of its own drains the queue; each result is
// parsed and its promise fulfilled on the parallel pool. Every request carries
// the configured API time-out, so every future finishes. Closing fails the
// requests still pending and destroys the handle. The requests librdkafka
// lacks go through the protocol client, made on first use with the same settings.
class KafkaAdminHandle
{
public:
    // Throws KafkaException when librdkafka refuses the settings.
    explicit KafkaAdminHandle(KafkaClientConfig config);
    ~KafkaAdminHandle();

    KafkaAdminHandle(const KafkaAdminHandle&) = delete;
    KafkaAdminHandle& operator=(const KafkaAdminHandle&) = delete;

    const KafkaClientConfig& config() const { return m_config; }
    rd_kafka_t* handle() const { return m_handle.get(); }
    bool isClosed() const { return m_closed.load(); }
    // Idempotent; blocks until the handle is destroyed.
    void close();

    // The protocol client for the requests librdkafka lacks, made on first use.
    // A caller holds it for its call: closing cancels it, and the last holder
    // frees it.
    std::shared_ptr<protocol::KafkaProtocolClient> protocolClient();

    // Sends one admin request. `send` gets the handle, options (API time-out,
    // our opaque) and the result queue and calls the rd_kafka_<Op> function;
    // `parse` turns the result event into the value (it may throw). A failed
    // request (the event's error) fails the future with KafkaException.
    template <typename T>
    QFuture<T> request(rd_kafka_admin_op_t op,
        const std::function<void(rd_kafka_t*, const rd_kafka_AdminOptions_t*, rd_kafka_queue_t*)>& send,
        std::function<T(rd_kafka_event_t*)> parse)
    {
        auto promise = std::make_shared<QPromise<T>>();
        promise->start();
        QFuture<T> future = promise->future();
        Pending pending;
        // Parses while the event lives; the returned step finishes the promise
        // (running continuations) after the event is gone.
        pending.onEvent = [promise, parse = std::move(parse)](rd_kafka_event_t* event) -> std::function<void()> {
            try {
                if (rd_kafka_event_error(event) != RD_KAFKA_RESP_ERR_NO_ERROR)
                    throw KafkaException(
                        rd_kafka_event_error(event), QString::fromUtf8(rd_kafka_event_error_string(event)));
                if constexpr (std::is_void_v<T>) {
                    parse(event);
                    return [promise] { promise->finish(); };
                } else {
                    return [promise, value = parse(event)]() mutable {
                        promise->addResult(std::move(value));
                        promise->finish();
                    };
                }
            } catch (...) {
                return [promise, failure = std::current_exception()] {
                    promise->setException(failure);
                    promise->finish();
                };
            }
        };
        pending.onFailure = [promise](std::exception_ptr failure) {
            promise->setException(failure);
            promise->finish();
        };
        dispatch(op, std::move(pending), send);
        return future;
    }

    // Runs blocking work on the blocking pool; its exception fails the future.
    template <typename F> static auto run(F work) -> QFuture<std::invoke_result_t<F>>
    {
        using T = std::invoke_result_t<F>;
        auto promise = std::make_shared<QPromise<T>>();
        promise->start();
        QFuture<T> future = promise->future();
        KafkaExecutors::blocking()->start([promise, work = std::move(work)]() mutable {
            try {
                if constexpr (std::is_void_v<T>) {
                    work();
                } else {
                    promise->addResult(work());
                }
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
        return future;
    }

    // Cluster metadata, blocking for at most the API time-out; throws
    // KafkaException. A time-out reports the last connection error librdkafka
    // met (refused login, untrusted certificate, unknown host), when there is one.
    // A fatal connection error (failed authentication or TLS, every broker
    // down) reported since the handle started, or since the last metadata
    // that arrived, ends the wait at once with that error: the time-out is
    // only for a silent cluster.
    MetadataPtr metadata(bool allTopics) const;

    // The fatal connection error noted after the given count of them, if any.
    std::optional<KafkaException> fatalErrorAfter(quint64 sequence) const;

    // The last error librdkafka reported for a broker connection; none yet: nullopt.
    std::optional<KafkaException> lastConnectionError() const;
    void noteConnectionFailure(const QString& message);

private:
    struct Pending
    {
        std::function<std::function<void()>(rd_kafka_event_t*)> onEvent;
        std::function<void(std::exception_ptr)> onFailure;
    };

    void dispatch(rd_kafka_admin_op_t op, Pending pending,
        const std::function<void(rd_kafka_t*, const rd_kafka_AdminOptions_t*, rd_kafka_queue_t*)>& send);
    void drain();
    static void onError(rd_kafka_t* rk, int err, const char* reason, void* opaque);

    KafkaClientConfig m_config;
    HandlePtr m_handle;
    QueuePtr m_queue;
    std::mutex m_mutex;
    std::map<quint64, Pending> m_pending;
    quint64 m_nextId = 1;
    std::atomic<bool> m_stop { false };
    std::atomic<bool> m_closed { false };
    std::atomic<int> m_inFlight { 0 };
    std::thread m_drainer;
    std::mutex m_protocolMutex;
    std::shared_ptr<protocol::KafkaProtocolClient> m_protocol;
    void noteFatal(const KafkaException& error);

    mutable std::mutex m_errorMutex;
    std::optional<KafkaException> m_lastError;
    // Fatal connection errors: how many so far, the last one, and how many
    // there were when metadata last arrived (those are over).
    quint64 m_fatalCount = 0;
    std::optional<KafkaException> m_fatalError;
    mutable quint64 m_settledFatalCount = 0;
    // Metadata requests still running on threads of their own; the handle
    // is destroyed only after they end.
    mutable std::mutex m_metadataMutex;
    mutable std::condition_variable m_metadataDone;
    mutable int m_metadataCalls = 0;
};

} // namespace orvanta::kafka::rdkafka
