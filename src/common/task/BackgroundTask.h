#pragma once

#include "common/task/BackgroundTaskBase.h"

#include <type_traits>

namespace orvanta::common::task {

namespace detail {
template <typename V> struct ResultConsumerOf
{
    using type = std::function<void(const V&)>;
};
template <> struct ResultConsumerOf<void>
{
    using type = std::function<void()>;
};
} // namespace detail

// A unit of work that must not block the application thread, with a result
// of type V (void allowed). Subclasses implement call(); callbacks run on the
// application thread. A task runs once.
template <typename V> class BackgroundTask : public BackgroundTaskBase
{
public:
    using Result = V;
    using ResultConsumer = typename detail::ResultConsumerOf<V>::type;

    // The work; runs on a worker thread and returns the result or throws.
    virtual V call() = 0;

    BackgroundTask& onRunning(Runnable callback)
    {
        setOnRunning(std::move(callback));
        return *this;
    }
    BackgroundTask& onSuccess(ResultConsumer callback)
    {
        m_onSuccess = std::move(callback);
        return *this;
    }
    BackgroundTask& onFailure(ExceptionConsumer callback)
    {
        setOnFailure(std::move(callback));
        return *this;
    }
    BackgroundTask& onFinished(Runnable callback)
    {
        setOnFinished(std::move(callback));
        return *this;
    }
    const ResultConsumer& getOnSuccess() const { return m_onSuccess; }

    std::any callErased() override
    {
        if constexpr (std::is_void_v<V>) {
            call();
            return {};
        } else {
            return std::any(call());
        }
    }

    std::function<void(const std::any&)> successHandler() const override
    {
        std::function<void(const std::any&)> success;
        if (m_onSuccess) {
            ResultConsumer consumer = m_onSuccess;
            if constexpr (std::is_void_v<V>) {
                success = [consumer](const std::any&) { consumer(); };
            } else {
                success = [consumer](const std::any& value) { consumer(std::any_cast<const V&>(value)); };
            }
        }
        return chainAny(getOnFinished(), success);
    }

    // A task whose call() returns the callable's result; its title starts empty.
    template <typename F> static std::shared_ptr<BackgroundTask<V>> wrap(F callable);

    // A task that runs this task's call(), gives the result to the function to
    // get a second task, follows that task's progress and returns its result.
    // Only the two call()s run; the callbacks of the chained task apply.
    // The function takes the first result and returns a std::shared_ptr<BackgroundTask<W>>.
    template <typename W, typename F> std::shared_ptr<BackgroundTask<W>> then(F next);

private:
    ResultConsumer m_onSuccess;
};

namespace detail {

template <typename V, typename F> class CallableTask : public BackgroundTask<V>
{
public:
    explicit CallableTask(F callable)
        : m_callable(std::move(callable))
    {
        this->setInitialTitle(QString(QStringLiteral("")));
    }
    V call() override { return m_callable(); }

private:
    F m_callable;
};

} // namespace detail

template <typename V> template <typename F> std::shared_ptr<BackgroundTask<V>> BackgroundTask<V>::wrap(F callable)
{
    return std::make_shared<detail::CallableTask<V, F>>(std::move(callable));
}

template <typename V>
template <typename W, typename F>
std::shared_ptr<BackgroundTask<W>> BackgroundTask<V>::then(F next)
{
    static_assert(!std::is_void_v<V>, "then() needs a result to hand on");
    auto first = std::static_pointer_cast<BackgroundTask<V>>(this->shared_from_this());
    auto chained = std::make_shared<std::weak_ptr<BackgroundTask<W>>>();
    auto work = [first, next, chained]() -> W {
        V value = first->call();
        std::shared_ptr<BackgroundTask<W>> second = next(std::as_const(value));
        auto self = chained->lock();
        binding::Subscription subscription;
        if (self) {
            self->progressProperty().set(second->progressProperty().get());
            subscription = second->progressProperty().subscribe(
                [self](const BackgroundProgress& progress) { self->progressProperty().set(progress); });
        }
        struct Unsubscribe
        {
            binding::Subscription& subscription;
            ~Unsubscribe() { subscription.unsubscribe(); }
        } unsubscribe { subscription };
        return second->call();
    };
    auto task = BackgroundTask<W>::wrap(std::move(work));
    *chained = task;
    return task;
}

} // namespace orvanta::common::task
