/*
 * Turns an asynchronous keyring backend into blocking calls with a time limit. read(), write() and
 * remove() build a request and pass it to call(), which posts it to a dedicated thread and waits
 * for the reply on a condition variable. The state both sides use sits behind one mutex, and
 * shared pointers keep it alive for an answer that comes after the caller has given up. A silent
 * or unavailable keyring is remembered, so that later calls fail at once until the retry interval
 * has passed or an answer arrives.
 */
#include "preferences/KeyringOwner.h"

#include "common/logging/Logger.h"

#include <QtCore/QObject>
#include <QtCore/QThread>
#include <condition_variable>
#include <optional>

namespace orvanta::preferences {

namespace {

using Clock = std::chrono::steady_clock;

} // namespace

struct KeyringOwner::Shared
{
    std::mutex mutex;
    std::condition_variable changed;
    // When the keyring was last found silent; empty while it answers.
    std::optional<Clock::time_point> silentSince;
    QString silentReason;
    // Operations posted and not yet answered; one that timed out still counts until its late
    // reply.
    int pending = 0;
    // Made, used and destroyed on the keyring thread only.
    std::unique_ptr<KeyringBackend> backend;
};

namespace {

// One per operation, shared by the waiting caller and the reply callback, so either may finish
// first.
struct Call
{
    // Both guarded by the shared mutex.
    std::optional<KeyringReply> reply;
    // Set on time-out; it decides only whether a late reply is logged.
    bool abandoned = false;
};

} // namespace

KeyringOwner::KeyringOwner(
    BackendFactory factory, std::chrono::milliseconds timeout, std::chrono::milliseconds retryInterval)
    : m_factory(std::move(factory))
    , m_timeout(timeout)
    , m_retryInterval(retryInterval)
    , m_shared(std::make_shared<Shared>())
{ }

KeyringOwner::~KeyringOwner()
{
    // The thread is made by the first operation, so without one there is nothing to end.
    if (!m_thread)
        return;
    {
        // Operations that still run get a short while to end.
        std::unique_lock lock(m_shared->mutex);
        m_shared->changed.wait_for(lock, kShutdownWait, [this] { return m_shared->pending == 0; });
        if (m_shared->pending > 0)
            log()->warn("{} keyring operations had not answered when the keyring closed", m_shared->pending);
    }
    // The backend goes on its own thread; answers that come after it are
    // never delivered, as the thread's loop ends with it.
    QMetaObject::invokeMethod(
        m_context, [shared = m_shared] { shared->backend.reset(); }, Qt::BlockingQueuedConnection);
    // quit() ends the event loop and wait() joins the thread, so the two objects are deleted only
    // once nothing runs on it.
    m_thread->quit();
    m_thread->wait();
    delete m_context;
    delete m_thread;
}

void KeyringOwner::ensureThread()
{
    std::lock_guard lock(m_threadMutex);
    if (m_thread)
        return;
    m_thread = new QThread();
    m_thread->setObjectName(QStringLiteral("Keyring"));
    m_context = new QObject();
    // Functions invoked with this object as context run on the thread it lives on.
    m_context->moveToThread(m_thread);
    m_thread->start();
}

bool KeyringOwner::isAnswering() const
{
    std::lock_guard lock(m_shared->mutex);
    return !m_shared->silentSince || Clock::now() - *m_shared->silentSince >= m_retryInterval;
}

int KeyringOwner::pendingOperations() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->pending;
}

KeyringReply KeyringOwner::call(const KeyringRequest& request)
{
    {
        std::lock_guard lock(m_shared->mutex);
        // Fails without posting anything while the interval runs. With an interval of 30 s, a call
        // 10 s after the silence was noted throws NotAsked; one at 30 s goes through.
        if (m_shared->silentSince && Clock::now() - *m_shared->silentSince < m_retryInterval)
            throw KeyringUnavailableException(m_shared->silentReason.toStdString(), KeyringException::Reason::NotAsked);
    }
    ensureThread();
    // On the keyring thread, the wait below would block the very event loop that has to run the
    // request.
    Q_ASSERT(QThread::currentThread() != m_thread);
    auto call = std::make_shared<Call>();
    {
        std::lock_guard lock(m_shared->mutex);
        // Counted before the request is posted, so a quick reply cannot lower the count first.
        ++m_shared->pending;
    }
    QMetaObject::invokeMethod(
        m_context,
        [shared = m_shared, call, request, factory = m_factory] {
            // Ends the call once; an answer of any kind but "no keyring" says
            // the keyring answers again, a late one included.
            auto done = [shared, call](const KeyringReply& reply) {
                std::lock_guard lock(shared->mutex);
                // A second answer is dropped; otherwise pending would be lowered twice for one
                // operation.
                if (call->reply)
                    return;
                call->reply = reply;
                --shared->pending;
                if (reply.status != KeyringReply::Status::Unavailable && shared->silentSince) {
                    if (call->abandoned)
                        log()->info("The keyring answered late; it is asked again");
                    shared->silentSince.reset();
                }
                shared->changed.notify_all();
            };
            try {
                // The backend is made on first use. If the factory is empty or returns null, the
                // call ends as unsupported, and a later request that gets this far tries again.
                if (!shared->backend && factory)
                    shared->backend = factory();
                if (!shared->backend) {
                    done({ KeyringReply::Status::Unavailable, {}, QStringLiteral("No keyring is available"), true });
                    return;
                }
                shared->backend->start(request, done);
            } catch (const std::exception& e) {
                // If start() had already answered before it threw, done() ignores this second
                // reply.
                done({ KeyringReply::Status::Failed, {}, QString::fromUtf8(e.what()) });
            }
        },
        Qt::QueuedConnection);

    std::unique_lock lock(m_shared->mutex);
    // The predicate covers a reply that came before the wait began, and wake-ups caused by the
    // replies to other callers.
    if (!m_shared->changed.wait_for(lock, m_timeout, [&call] { return call->reply.has_value(); })) {
        call->abandoned = true;
        m_shared->silentSince = Clock::now();
        m_shared->silentReason
            = QStringLiteral("The OS keyring did not answer within %1 s").arg(double(m_timeout.count()) / 1000.0);
        log()->warn("{}; it is asked again in {} s or once it answers", m_shared->silentReason,
            std::chrono::duration_cast<std::chrono::seconds>(m_retryInterval).count());
        throw KeyringUnavailableException(m_shared->silentReason.toStdString(), KeyringException::Reason::NoAnswer);
    }
    const KeyringReply reply = *call->reply;
    if (reply.status == KeyringReply::Status::Unavailable) {
        m_shared->silentSince = Clock::now();
        m_shared->silentReason = reply.error;
        log()->warn("No OS keyring can be reached: {}", reply.error);
        throw KeyringUnavailableException(reply.error.toStdString(),
            reply.unsupported ? KeyringException::Reason::Unsupported : KeyringException::Reason::Failed);
    }
    // Ok, NotFound and Failed are left for the calling operation to judge.
    return reply;
}

std::optional<QString> KeyringOwner::read(const QString& service, const QString& account)
{
    const KeyringReply reply = call({ KeyringRequest::Kind::Read, service, account, {} });
    switch (reply.status) {
    case KeyringReply::Status::Ok:
        return reply.secret;
    case KeyringReply::Status::NotFound:
        return std::nullopt;
    // Failed lands here; call() has already thrown for Unavailable.
    default:
        throw KeyringException(
            QString(QStringLiteral("Could not read from the keyring: ") + reply.error).toStdString());
    }
}

void KeyringOwner::write(const QString& service, const QString& account, const QString& secret)
{
    const KeyringReply reply = call({ KeyringRequest::Kind::Write, service, account, secret });
    if (reply.status != KeyringReply::Status::Ok)
        throw KeyringException(QString(QStringLiteral("Could not write to the keyring: ") + reply.error).toStdString());
}

void KeyringOwner::remove(const QString& service, const QString& account)
{
    const KeyringReply reply = call({ KeyringRequest::Kind::Remove, service, account, {} });
    if (reply.status != KeyringReply::Status::Ok && reply.status != KeyringReply::Status::NotFound)
        throw KeyringException(
            QString(QStringLiteral("Could not remove from the keyring: ") + reply.error).toStdString());
}

} // namespace orvanta::preferences
