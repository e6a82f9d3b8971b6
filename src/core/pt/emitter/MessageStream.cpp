/*
 * Runs a query's source on a pooled worker thread and carries its events, its end or its failure
 * to the subscriber's callbacks. Subscribing registers a cancellation token in a process-wide set
 * and queues the work; the worker wraps the callbacks in a sink that lets one end signal through
 * and then marks the subscription done. collectList blocks on that mark, while shutdown cancels
 * the registered tokens and waits for the pool. Cancelling is cooperative: it silences onNext at
 * once, but the source has to look at isCancelled to stop early.
 */
#include "pt/emitter/MessageStream.h"

#include <QtCore/QThread>
#include <QtCore/QThreadPool>
#include <algorithm>
#include <atomic>
#include <climits>
#include <set>
#include <stdexcept>

namespace orvanta::pt::emitter {

namespace {

// Passes the events on until the stream ends or the subscriber cancels.
class SubscriberSink : public MessageSink
{
public:
    SubscriberSink(MessageStream::Subscriber subscriber, std::shared_ptr<Subscription> subscription,
        std::shared_ptr<CancellationToken> token)
        : m_subscriber(std::move(subscriber))
        , m_subscription(std::move(subscription))
        , m_token(std::move(token))
    { }

    void next(const model::TopicMessageEventDTO& event) override
    {
        if (!m_ended && !m_token->isCancelled() && m_subscriber.onNext)
            m_subscriber.onNext(event);
    }
    void complete() override
    {
        // The exchange lets one of complete and error through, whichever comes first, even if they
        // are called from different threads.
        if (m_ended.exchange(true))
            return;
        if (m_subscriber.onComplete)
            m_subscriber.onComplete();
        m_subscription->markDone();
    }
    void error(std::exception_ptr failure) override
    {
        if (m_ended.exchange(true))
            return;
        if (m_subscriber.onError)
            m_subscriber.onError(failure);
        // Marked after the callback, so a thread woken from waitForDone sees what the callback
        // wrote; collectList reads its failure pointer on this ground.
        m_subscription->markDone();
    }
    bool isCancelled() const override { return m_token->isCancelled(); }

    // A source that returns without ending the stream completes it.
    void finish()
    {
        if (!m_ended)
            complete();
    }

private:
    MessageStream::Subscriber m_subscriber;
    std::shared_ptr<Subscription> m_subscription;
    std::shared_ptr<CancellationToken> m_token;
    std::atomic<bool> m_ended { false };
};

// The subscriptions whose source runs or waits for a thread, so that a
// shut-down can cancel them.
struct Running
{
    std::mutex mutex;
    std::set<std::shared_ptr<CancellationToken>> tokens;
    bool stopped = false;
};

Running& running()
{
    static Running* instance = new Running(); // used until the process ends
    return *instance;
}

std::exception_ptr shutDownFailure()
{
    return std::make_exception_ptr(std::runtime_error("Message streams are shut down"));
}

} // namespace

Subscription::Subscription(std::shared_ptr<CancellationToken> token)
    : m_token(std::move(token))
{ }

bool Subscription::isDone() const
{
    std::lock_guard lock(m_mutex);
    return m_done;
}

bool Subscription::waitForDone(std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    // The predicate covers spurious wake-ups and a markDone that came before the wait began.
    return m_doneChanged.wait_for(lock, timeout, [this] { return m_done; });
}

void Subscription::markDone()
{
    {
        // Changing the flag under the mutex keeps a waiter from missing the notification between
        // its test and its sleep.
        std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_doneChanged.notify_all();
}

MessageStream::MessageStream(Source source)
    : m_source(std::move(source))
{ }

MessageStream MessageStream::failed(std::exception_ptr failure)
{
    return MessageStream([failure](MessageSink& sink) { sink.error(failure); });
}

QThreadPool* MessageStream::elastic()
{
    static QThreadPool* pool = [] {
        auto* created = new QThreadPool();
        created->setObjectName(QStringLiteral("elastic"));
        // One core gives 4, raised to 8; 8 cores give 32; 32 cores give 128, cut to 64.
        created->setMaxThreadCount(std::clamp(4 * QThread::idealThreadCount(), 8, MessageStream::MaxStreamThreads));
        created->setExpiryTimeout(60000);
        return created;
    }();
    return pool;
}

std::shared_ptr<Subscription> MessageStream::subscribe(Subscriber subscriber) const
{
    auto token = std::make_shared<CancellationToken>();
    auto subscription = std::make_shared<Subscription>(token);
    // The worker gets its own copy, because it may run after this MessageStream is gone.
    Source source = m_source;
    {
        std::lock_guard lock(running().mutex);
        if (running().stopped) {
            SubscriberSink sink(std::move(subscriber), subscription, token);
            sink.error(shutDownFailure());
            return subscription;
        }
        // Registered under the same lock as the test of stopped: either shutdown finds this token,
        // or this call sees the stop.
        running().tokens.insert(token);
    }
    elastic()->start([source, subscriber = std::move(subscriber), subscription, token]() mutable {
        SubscriberSink sink(std::move(subscriber), subscription, token);
        bool stopped = false;
        {
            // Asked again, since shutdown may have come while the work was queued. The lock is
            // released before the source runs, as other subscriptions and shutdown need it
            // meanwhile.
            std::lock_guard lock(running().mutex);
            stopped = running().stopped;
        }
        try {
            if (stopped)
                sink.error(shutDownFailure());
            else
                source(sink);
        } catch (...) {
            sink.error(std::current_exception());
        }
        sink.finish();
        std::lock_guard lock(running().mutex);
        running().tokens.erase(token);
    });
    return subscription;
}

bool MessageStream::shutdown(std::chrono::milliseconds timeout)
{
    {
        std::lock_guard lock(running().mutex);
        running().stopped = true;
        for (const auto& token : running().tokens)
            token->cancel();
    }
    // The wait happens outside the lock: the workers need that mutex to remove their tokens before
    // they can finish.
    return elastic()->waitForDone(int(std::min<std::chrono::milliseconds::rep>(timeout.count(), INT_MAX)));
}

QList<MessageStream::Event> MessageStream::collectList(std::stop_token stop) const
{
    // Shared with the callbacks, because the worker may still hold them for a moment after
    // markDone has woken this thread.
    auto events = std::make_shared<QList<Event>>();
    auto failure = std::make_shared<std::exception_ptr>();
    auto subscription = subscribe(Subscriber { [events](const Event& event) { events->append(event); }, {},
        [failure](std::exception_ptr error) { *failure = error; } });
    // If a stop was already requested, the constructor runs the callback at once. Cancelling is
    // not a failure, so nothing is thrown for it.
    const std::stop_callback cancel(stop, [subscription] { subscription->cancel(); });
    while (!subscription->waitForDone(std::chrono::hours(1))) { }
    if (*failure)
        std::rethrow_exception(*failure);
    return *events;
}

} // namespace orvanta::pt::emitter
