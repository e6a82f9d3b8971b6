#pragma once

#include "model/dto/TopicMessageEventDTO.h"
#include "pt/emitter/MessageSink.h"

#include <QtCore/QList>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>

class QThreadPool;

namespace orvanta::pt::emitter {

// The running subscription of one stream: cancel it, or wait for its end.
class Subscription
{
public:
    explicit Subscription(std::shared_ptr<CancellationToken> token);

    void cancel() { m_token->cancel(); }
    bool isCancelled() const { return m_token->isCancelled(); }
    // True once the stream completed or failed.
    bool isDone() const;
    // Waits for the end; false when the time ran out first.
    bool waitForDone(std::chrono::milliseconds timeout) const;

    void markDone();

private:
    std::shared_ptr<CancellationToken> m_token;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_doneChanged;
    bool m_done = false;
};

// The events of one message query. Nothing runs before a subscription; each
// subscription runs the source once, on a worker of the elastic pool, and
// hands the events to the subscriber on that worker, in order.
class MessageStream
{
public:
    using Event = model::TopicMessageEventDTO;
    using Source = std::function<void(MessageSink&)>;

    struct Subscriber
    {
        std::function<void(const Event&)> onNext;
        std::function<void()> onComplete;
        std::function<void(std::exception_ptr)> onError;
    };

    explicit MessageStream(Source source);
    static MessageStream failed(std::exception_ptr failure);

    std::shared_ptr<Subscription> subscribe(Subscriber subscriber) const;
    // Subscribes and waits for the end; throws the stream's failure. A stop
    // request cancels the subscription: the events until then are returned.
    QList<Event> collectList(std::stop_token stop = {}) const;

    // The pool on which streams and produces run: threads are made as needed,
    // at most MaxStreamThreads; further subscriptions wait for a free one.
    static QThreadPool* elastic();
    static constexpr int MaxStreamThreads = 64;

    // At the end of the run: cancels every running subscription, fails those
    // not yet started and every later one with "Message streams are shut down",
    // and waits up to the timeout for the pool's threads to finish. True when
    // they did.
    static bool shutdown(std::chrono::milliseconds timeout);

private:
    Source m_source;
};

} // namespace orvanta::pt::emitter
