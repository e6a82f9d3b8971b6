/*
 * Runs admin requests over one librdkafka handle and answers them through callbacks. A request is
 * stored under a number that travels with it as the opaque value; the drainer thread polls the
 * result queue, finds the request by that number and hands its event to the parallel pool.
 * Meanwhile the log and error callbacks record connection failures, which let a metadata call give
 * up before its time-out. Pending requests, errors, the protocol client and the metadata call
 * count have a mutex each. Closing stops the drainer, fails what is still pending and waits for
 * running work before the queue and the handle are freed.
 */
#include "kafka/rdkafka/KafkaAdminHandle.h"

#include "common/logging/Logger.h"
#include "kafka/protocol/KafkaProtocolClient.h"

#include <QtCore/QThreadPool>

namespace orvanta::kafka::rdkafka {

namespace {

void logCallback(const rd_kafka_t* rk, int level, const char* facility, const char* message)
{
    // A failed connection attempt ("FAIL") says why; kept as the last error
    // unless the error callback named a more precise one.
    if (qstrcmp(facility, "FAIL") == 0) {
        // The opaque pointer is the object set in the constructor. librdkafka may log from its own
        // threads, so the callee locks.
        if (auto* self = static_cast<KafkaAdminHandle*>(rd_kafka_opaque(rk)))
            self->noteConnectionFailure(QString::fromUtf8(message));
    }
    // librdkafka's own lines name brokers and errors, never property values.
    if (level <= 3)
        log()->warn("librdkafka {}: {}", facility, message);
    else
        log()->debug("librdkafka {}: {}", facility, message);
}

} // namespace

KafkaAdminHandle::KafkaAdminHandle(KafkaClientConfig config)
    : m_config(std::move(config))
{
    ConfPtr conf = m_config.toRdKafkaConf();
    // Callbacks and opaque must be in place before rd_kafka_new, which starts the threads that may
    // use them.
    rd_kafka_conf_set_log_cb(conf.get(), &logCallback);
    rd_kafka_conf_set_error_cb(conf.get(), &KafkaAdminHandle::onError);
    rd_kafka_conf_set_opaque(conf.get(), this);
    char errstr[512];
    // On success the handle owns the configuration.
    rd_kafka_t* handle = rd_kafka_new(RD_KAFKA_PRODUCER, conf.get(), errstr, sizeof errstr);
    if (!handle)
        throw KafkaException(RD_KAFKA_RESP_ERR__INVALID_ARG, QString::fromUtf8(errstr));
    // The handle owns the configuration now, and freeing it here as well would be a double free.
    // On the failure path above, ConfPtr still frees it.
    conf.release();
    m_handle.reset(handle);
    m_queue.reset(rd_kafka_queue_new(handle));
    // Started last, because the drainer uses m_queue from its first step.
    m_drainer = std::thread([this] { drain(); });
}

KafkaAdminHandle::~KafkaAdminHandle()
{
    close();
}

void KafkaAdminHandle::close()
{
    // The exchange lets one caller do the work; a repeated call, such as the destructor's after an
    // explicit close, returns at once.
    if (m_closed.exchange(true))
        return;
    m_stop = true;
    // The drainer waits in a queue poll; wake it so that closing does not wait that poll out.
    if (m_queue)
        rd_kafka_queue_yield(m_queue.get());
    if (m_drainer.joinable())
        m_drainer.join();
    std::map<quint64, Pending> pending;
    {
        std::lock_guard lock(m_mutex);
        // Moved out so that the failure callbacks run without m_mutex; one that came back to this
        // object would otherwise deadlock. The drainer has been joined by now, so it cannot answer
        // the same requests.
        pending.swap(m_pending);
    }
    const auto closed = std::make_exception_ptr(
        KafkaException(RD_KAFKA_RESP_ERR__DESTROY, QStringLiteral("The admin client was closed")));
    for (auto& [id, request] : pending)
        request.onFailure(closed);
    {
        // protocolClient() checks m_closed under this same mutex, so no new client appears after
        // this block. Callers may still hold a share of the old one, which is why it is cancelled
        // before this share is dropped.
        std::lock_guard lock(m_protocolMutex);
        if (m_protocol) {
            m_protocol->cancel();
            m_protocol.reset();
        }
    }
    // Results being parsed still read their events; they finish quickly.
    while (m_inFlight.load() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    {
        // A metadata request whose caller stopped waiting still uses the handle.
        std::unique_lock lock(m_metadataMutex);
        m_metadataDone.wait(lock, [this] { return m_metadataCalls == 0; });
    }
    // The queue belongs to the handle and has to go first.
    m_queue.reset();
    m_handle.reset();
}

// Creates the client on first use and then hands out the same one until close().
std::shared_ptr<protocol::KafkaProtocolClient> KafkaAdminHandle::protocolClient()
{
    std::lock_guard lock(m_protocolMutex);
    if (m_closed)
        throw KafkaException(RD_KAFKA_RESP_ERR__DESTROY, QStringLiteral("The admin client was closed"));
    if (!m_protocol)
        m_protocol = std::make_shared<protocol::KafkaProtocolClient>(m_config.toProtocolConfig());
    return m_protocol;
}

void KafkaAdminHandle::dispatch(rd_kafka_admin_op_t op, Pending pending,
    const std::function<void(rd_kafka_t*, const rd_kafka_AdminOptions_t*, rd_kafka_queue_t*)>& send)
{
    if (m_closed) {
        pending.onFailure(std::make_exception_ptr(
            KafkaException(RD_KAFKA_RESP_ERR__DESTROY, QStringLiteral("The admin client was closed"))));
        return;
    }
    quint64 id = 0;
    {
        // Registered before sending, because the result can arrive on the drainer thread before
        // send() returns. Whoever removes the entry under m_mutex is the one who answers the
        // request.
        std::lock_guard lock(m_mutex);
        id = m_nextId++;
        m_pending.emplace(id, std::move(pending));
    }
    AdminOptionsPtr options(rd_kafka_AdminOptions_new(m_handle.get(), op));
    char errstr[256];
    const int timeoutMs = static_cast<int>(m_config.apiTimeout().count());
    rd_kafka_AdminOptions_set_request_timeout(options.get(), timeoutMs, errstr, sizeof errstr);
    // These operations also accept a time for the broker itself to finish the work; the others
    // know only the request time-out.
    if (op == RD_KAFKA_ADMIN_OP_CREATETOPICS || op == RD_KAFKA_ADMIN_OP_DELETETOPICS
        || op == RD_KAFKA_ADMIN_OP_CREATEPARTITIONS || op == RD_KAFKA_ADMIN_OP_DELETERECORDS)
        rd_kafka_AdminOptions_set_operation_timeout(options.get(), timeoutMs, errstr, sizeof errstr);
    // A number and not a pointer to the entry: a result that comes after its entry was removed
    // simply finds nothing in the map. Request 7 carries 7 and is looked up as 7 in drain().
    rd_kafka_AdminOptions_set_opaque(options.get(), reinterpret_cast<void*>(static_cast<quintptr>(id)));
    try {
        send(m_handle.get(), options.get(), m_queue.get());
    } catch (...) {
        Pending failed;
        {
            std::lock_guard lock(m_mutex);
            auto found = m_pending.find(id);
            // The entry is gone when the request has already been answered elsewhere, and a second
            // answer must not follow.
            if (found == m_pending.end())
                return;
            failed = std::move(found->second);
            m_pending.erase(found);
        }
        failed.onFailure(std::current_exception());
    }
}

void KafkaAdminHandle::drain()
{
    while (!m_stop) {
        // Returns null after 100 ms without an event or when close() yields the queue; the loop
        // then checks m_stop again.
        rd_kafka_event_t* raw = rd_kafka_queue_poll(m_queue.get(), 100);
        if (!raw)
            continue;
        // The shared holder gives the pool task, which has to be copyable, ownership of the event.
        auto event = std::make_shared<EventPtr>(raw);
        const quint64 id = static_cast<quint64>(reinterpret_cast<quintptr>(rd_kafka_event_opaque(raw)));
        Pending pending;
        {
            std::lock_guard lock(m_mutex);
            auto found = m_pending.find(id);
            if (found == m_pending.end())
                continue;
            pending = std::move(found->second);
            m_pending.erase(found);
        }
        // Counted before the task is queued. As close() joins this thread first, it then sees
        // tasks that have not started yet as well.
        ++m_inFlight;
        KafkaExecutors::parallel()->start([this, event, onEvent = std::move(pending.onEvent)] {
            // Runs in two steps: onEvent reads the event while it exists and returns a function
            // that delivers the outcome. The event is released and the count lowered before that
            // function runs, since a receiver that called close() would otherwise wait for its own
            // task. The returned function must therefore not touch the event.
            const std::function<void()> finish = onEvent(event->get());
            event->reset();
            --m_inFlight;
            finish();
        });
    }
}

void KafkaAdminHandle::onError(rd_kafka_t*, int err, const char* reason, void* opaque)
{
    auto* self = static_cast<KafkaAdminHandle*>(opaque);
    const auto code = static_cast<rd_kafka_resp_err_t>(err);
    // "All brokers are down" follows the error that says why.
    if (code == RD_KAFKA_RESP_ERR__ALL_BROKERS_DOWN) {
        // Prefers the recorded cause, such as a refused login, to the general message that no
        // broker is reachable.
        self->noteFatal(self->lastConnectionError().value_or(KafkaException(code, QString::fromUtf8(reason))));
        return;
    }
    const KafkaException error(code, QString::fromUtf8(reason));
    {
        std::lock_guard lock(self->m_errorMutex);
        // A precise reason (authentication, TLS, name) is not replaced by a plain transport error.
        if (code == RD_KAFKA_RESP_ERR__TRANSPORT && self->m_lastError)
            return;
        self->m_lastError = error;
    }
    // Outside the block above because noteFatal() takes m_errorMutex, which cannot be locked twice
    // by one thread.
    if (code == RD_KAFKA_RESP_ERR__AUTHENTICATION || code == RD_KAFKA_RESP_ERR__SSL
        || code == RD_KAFKA_RESP_ERR_SASL_AUTHENTICATION_FAILED)
        self->noteFatal(error);
}

// Derives an error code from the words of a log message; the first match wins, so a text with both
// SASL and SSL counts as authentication. For "host:9092/bootstrap: Connection refused" no word
// matches, the code stays transport and the stored reason is "Connection refused".
void KafkaAdminHandle::noteConnectionFailure(const QString& message)
{
    rd_kafka_resp_err_t code = RD_KAFKA_RESP_ERR__TRANSPORT;
    if (message.contains(QLatin1String("resolve"), Qt::CaseInsensitive))
        code = RD_KAFKA_RESP_ERR__RESOLVE;
    else if (message.contains(QLatin1String("SASL"), Qt::CaseInsensitive))
        code = RD_KAFKA_RESP_ERR__AUTHENTICATION;
    else if (message.contains(QLatin1String("SSL"), Qt::CaseInsensitive))
        code = RD_KAFKA_RESP_ERR__SSL;
    // The text after the broker's name: "host:port/bootstrap: <reason>".
    QString reason = message;
    const qsizetype cut = reason.indexOf(QLatin1String("/bootstrap: "));
    // 12 is the length of "/bootstrap: "; without that marker the whole message is kept.
    if (cut >= 0)
        reason = reason.mid(cut + 12);
    {
        std::lock_guard lock(m_errorMutex);
        // A transport error replaces nothing or another transport error, while a more precise one
        // replaces whatever is there.
        if (!m_lastError || m_lastError->code() == RD_KAFKA_RESP_ERR__TRANSPORT || code != RD_KAFKA_RESP_ERR__TRANSPORT)
            m_lastError = KafkaException(code, reason);
    }
    // A refused login or TLS handshake does not get better by waiting.
    if (code == RD_KAFKA_RESP_ERR__AUTHENTICATION || code == RD_KAFKA_RESP_ERR__SSL)
        noteFatal(KafkaException(code, reason));
}

// The count only grows, so a caller can remember it and later tell whether a new fatal error came
// in. Count and error change under one lock and so stay a pair.
void KafkaAdminHandle::noteFatal(const KafkaException& error)
{
    std::lock_guard lock(m_errorMutex);
    ++m_fatalCount;
    m_fatalError = error;
}

std::optional<KafkaException> KafkaAdminHandle::fatalErrorAfter(quint64 sequence) const
{
    std::lock_guard lock(m_errorMutex);
    // With a remembered 2 and a count of 3 the latest error is returned; with a count of 2 there
    // is nothing new.
    if (m_fatalCount > sequence)
        return m_fatalError;
    return std::nullopt;
}

std::optional<KafkaException> KafkaAdminHandle::lastConnectionError() const
{
    std::lock_guard lock(m_errorMutex);
    return m_lastError;
}

MetadataPtr KafkaAdminHandle::metadata(bool allTopics) const
{
    // librdkafka's metadata call cannot be cut short: it runs on a thread of
    // its own while this one watches for a fatal error. A call given up on
    // ends by its time-out; close() waits for it.
    struct Outcome
    {
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false;
        // Set by the caller when it gives up, which leaves the worker to free the metadata. The
        // shared Outcome lets the worker finish after the caller has thrown.
        bool abandoned = false;
        rd_kafka_resp_err_t err = RD_KAFKA_RESP_ERR_NO_ERROR;
        const rd_kafka_metadata_t* raw = nullptr;
    };
    auto outcome = std::make_shared<Outcome>();
    rd_kafka_t* rk = m_handle.get();
    const int timeoutMs = static_cast<int>(m_config.apiTimeout().count());
    // Fatal errors count from the handle's start, when the first connection
    // attempts may already have failed, or else from the last answer.
    rd_kafka_poll(rk, 0);
    quint64 settled = 0;
    {
        std::lock_guard lock(m_errorMutex);
        settled = m_settledFatalCount;
    }
    {
        std::lock_guard lock(m_metadataMutex);
        // Raised before the thread starts, so close() waits even for a worker that has not run
        // yet. A detached thread cannot be joined, and this count takes the place of that.
        ++m_metadataCalls;
    }
    std::thread([this, outcome, rk, allTopics, timeoutMs] {
        const rd_kafka_metadata_t* raw = nullptr;
        const rd_kafka_resp_err_t err = rd_kafka_metadata(rk, allTopics ? 1 : 0, nullptr, &raw, timeoutMs);
        {
            std::lock_guard lock(outcome->mutex);
            if (outcome->abandoned) {
                if (raw)
                    rd_kafka_metadata_destroy(raw);
            } else {
                outcome->err = err;
                outcome->raw = raw;
                outcome->done = true;
            }
            outcome->finished.notify_all();
        }
        // The worker's last use of this object. Notifying under the lock keeps close() from going
        // on, and the condition variable from being destroyed, before the call is over.
        std::lock_guard lock(m_metadataMutex);
        --m_metadataCalls;
        m_metadataDone.notify_all();
    }).detach();

    std::unique_lock lock(outcome->mutex);
    while (!outcome->done) {
        if (outcome->finished.wait_for(lock, std::chrono::milliseconds(50), [&outcome] { return outcome->done; }))
            break;
        // Released so that the worker can deliver its answer while callbacks are served.
        lock.unlock();
        // Serves the error callback, which tells "all brokers are down".
        rd_kafka_poll(rk, 0);
        std::optional<KafkaException> fatal = fatalErrorAfter(settled);
        lock.lock();
        // An answer that arrived while the lock was free wins over the fatal error.
        if (fatal && !outcome->done) {
            outcome->abandoned = true;
            throw *fatal;
        }
    }
    const rd_kafka_resp_err_t err = outcome->err;
    MetadataPtr metadata(outcome->raw);
    lock.unlock();
    if (err == RD_KAFKA_RESP_ERR_NO_ERROR) {
        std::lock_guard errors(m_errorMutex);
        // A good answer settles the failures so far. If the count is 1 here, the next call is cut
        // short only once it reaches 2.
        m_settledFatalCount = m_fatalCount;
    }
    if (err != RD_KAFKA_RESP_ERR_NO_ERROR) {
        // These two codes say little about the reason, so a recorded connection error is thrown in
        // their place; other codes keep their own text.
        if (err == RD_KAFKA_RESP_ERR__TIMED_OUT || err == RD_KAFKA_RESP_ERR__TRANSPORT) {
            if (std::optional<KafkaException> cause = lastConnectionError())
                throw *cause;
        }
        throw KafkaException(err,
            QStringLiteral("Could not read the cluster metadata: %1").arg(QString::fromUtf8(rd_kafka_err2str(err))));
    }
    return metadata;
}

} // namespace orvanta::kafka::rdkafka
