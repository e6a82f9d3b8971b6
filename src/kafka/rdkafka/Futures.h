/*
 * Chains QFutures by pairing each stage with a new QPromise that a synchronous continuation
 * fulfils. The continuations take the finished future instead of its value, so a failure reaches
 * them too; take() then rethrows it and a catch block stores it in the next promise. The map and
 * flatMap stages pass failures on, recover turns them into values, and the list combinator gathers
 * several futures under a mutex. A promise must be started before it is used and finished on every
 * path, or whoever waits on its future gets no proper outcome.
 */
#pragma once

#include "kafka/rdkafka/KafkaException.h"

#include <QtCore/QFuture>
#include <QtCore/QFutureWatcher>
#include <QtCore/QList>
#include <QtCore/QPromise>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>

namespace orvanta::kafka::rdkafka {

// The few combinators the services build their single results with. A stage
// runs on the thread that finished the stage before it (the parallel pool for
// admin results); a failure skips the later stages and reaches the end.
class Futures
{
public:
    // The future shares its state with the promise, so it stays valid after the local promise is
    // gone. Finishing matters: a QPromise destroyed unfinished cancels its future.
    template <typename T> static QFuture<T> ready(T value)
    {
        QPromise<T> promise;
        promise.start();
        promise.addResult(std::move(value));
        promise.finish();
        return promise.future();
    }

    static QFuture<void> done()
    {
        QPromise<void> promise;
        promise.start();
        promise.finish();
        return promise.future();
    }

    template <typename T> static QFuture<T> failed(std::exception_ptr failure)
    {
        QPromise<T> promise;
        promise.start();
        promise.setException(failure);
        promise.finish();
        return promise.future();
    }

    // The failure is stored as its static type E. Pass the concrete exception, since a derived
    // object seen through a base reference would be cut down to the base.
    template <typename T, typename E> static QFuture<T> failed(const E& failure)
    {
        return failed<T>(std::make_exception_ptr(failure));
    }

    // The value of a finished future; rethrows its failure. A future that was
    // cancelled without a value fails with KafkaException(__DESTROY).
    template <typename T> static T take(const QFuture<T>& future)
    {
        // The copy shares the state of the original. The stages below pass finished futures, so
        // the wait returns at once there; on a running future it blocks the calling thread.
        QFuture<T> copy = future;
        copy.waitForFinished(); // rethrows a stored failure
        if constexpr (!std::is_void_v<T>) {
            // Asking for a result that was never added is not allowed, so the count is checked
            // first.
            if (copy.resultCount() == 0)
                throw KafkaException(RD_KAFKA_RESP_ERR__DESTROY, QStringLiteral("The request was cancelled"));
            return copy.result();
        }
    }

    // Runs fn with the value (or nothing for void) and passes its result on.
    template <typename T, typename F> static auto map(QFuture<T> future, F fn)
    {
        using R = decltype(invoke<T>(fn, future));
        // The continuation holds a share of the promise and so keeps it alive after this method
        // returns.
        auto promise = std::make_shared<QPromise<R>>();
        promise->start();
        QFuture<R> result = promise->future();
        // Sync means the lambda runs at once on the calling thread if the future has already
        // finished, and otherwise on the thread that finishes it.
        future.then(QtFuture::Launch::Sync, [promise, fn = std::move(fn)](QFuture<T> finished) mutable {
            try {
                if constexpr (std::is_void_v<R>)
                    invoke<T>(fn, finished);
                else
                    promise->addResult(invoke<T>(fn, finished));
            } catch (...) {
                // Catches both the failure that take() rethrows, in which case fn never ran, and
                // an exception thrown by fn itself.
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
        return result;
    }

    // Runs fn (giving a future) with the value and passes that future's outcome on.
    template <typename T, typename F> static auto flatMap(QFuture<T> future, F fn)
    {
        using Inner = decltype(invoke<T>(fn, future));
        using R = typename FutureValue<Inner>::type;
        auto promise = std::make_shared<QPromise<R>>();
        promise->start();
        QFuture<R> result = promise->future();
        future.then(QtFuture::Launch::Sync, [promise, fn = std::move(fn)](QFuture<T> finished) mutable {
            Inner next;
            try {
                // Without an inner future there is nothing to wait for, so a throw here fails and
                // finishes the promise directly. Otherwise forward() finishes it later, and no
                // thread blocks in between.
                next = invoke<T>(fn, finished);
            } catch (...) {
                promise->setException(std::current_exception());
                promise->finish();
                return;
            }
            forward(std::move(next), promise);
        });
        return result;
    }

    // Turns a failure into a value (or another outcome) with fn(exception_ptr).
    template <typename T, typename F> static QFuture<T> recover(QFuture<T> future, F fn)
    {
        auto promise = std::make_shared<QPromise<T>>();
        promise->start();
        QFuture<T> result = promise->future();
        future.then(QtFuture::Launch::Sync, [promise, fn = std::move(fn)](QFuture<T> finished) mutable {
            try {
                if constexpr (std::is_void_v<T>) {
                    take(finished);
                } else {
                    promise->addResult(take(finished));
                }
            } catch (...) {
                // A value from fn counts as success. If fn throws, its exception replaces the
                // original failure, so a handler can translate an error or rethrow the one it does
                // not handle.
                try {
                    if constexpr (std::is_void_v<T>)
                        fn(std::current_exception());
                    else
                        promise->addResult(fn(std::current_exception()));
                } catch (...) {
                    promise->setException(std::current_exception());
                }
            }
            promise->finish();
        });
        return result;
    }

    // All values in the order of the futures; the first failure fails the whole.
    template <typename T> static QFuture<QList<T>> all(const QList<QFuture<T>>& futures)
    {
        // The futures may finish on different threads, so the mutex guards the slots, the counter
        // and the flag. The optional slots need no default constructor of T.
        struct State
        {
            std::mutex mutex;
            QList<std::optional<T>> values;
            qsizetype remaining = 0;
            bool failed = false;
            QPromise<QList<T>> promise;
        };
        auto state = std::make_shared<State>();
        state->promise.start();
        QFuture<QList<T>> result = state->promise.future();
        // With no futures no continuation would ever run, so the empty list is answered here.
        if (futures.isEmpty()) {
            state->promise.addResult(QList<T>());
            state->promise.finish();
            return result;
        }
        state->values.resize(futures.size());
        // Set in full before the first continuation is attached, because a future that has already
        // finished runs its continuation inside this loop. With three futures and the first one
        // ready, the count goes from 3 to 2 and not to a premature 0.
        state->remaining = futures.size();
        for (qsizetype i = 0; i < futures.size(); ++i) {
            QFuture<T>(futures.at(i)).then(QtFuture::Launch::Sync, [state, i](QFuture<T> finished) {
                std::optional<T> value;
                std::exception_ptr failure;
                try {
                    value = take(finished);
                } catch (...) {
                    failure = std::current_exception();
                }
                std::lock_guard lock(state->mutex);
                // The promise was finished by the first failure, so later outcomes are dropped.
                if (state->failed)
                    return;
                if (failure) {
                    state->failed = true;
                    state->promise.setException(failure);
                    state->promise.finish();
                    return;
                }
                // The index fixes the position: futures finishing in the order 2, 0, 1 still give
                // the values 0, 1, 2.
                state->values[i] = std::move(value);
                if (--state->remaining == 0) {
                    QList<T> values;
                    values.reserve(state->values.size());
                    // A count of 0 means that each slot was filled, so dereferencing the optionals
                    // is valid.
                    for (auto& v : state->values)
                        values.append(std::move(*v));
                    state->promise.addResult(std::move(values));
                    state->promise.finish();
                }
            });
        }
        return result;
    }

private:
    // Defined only for QFuture, so a flatMap function that returns anything else does not compile.
    template <typename F> struct FutureValue;
    template <typename V> struct FutureValue<QFuture<V>>
    {
        using type = V;
    };

    // For void, take() is called just to rethrow a failure before fn runs. The combinators also
    // use this inside decltype, unevaluated, to find out what fn returns.
    template <typename T, typename F> static auto invoke(F& fn, const QFuture<T>& finished)
    {
        if constexpr (std::is_void_v<T>) {
            take(finished);
            return fn();
        } else {
            return fn(take(finished));
        }
    }

    // Passes the inner outcome, value or failure, to the outer promise once the inner future
    // finishes.
    template <typename R> static void forward(QFuture<R> next, const std::shared_ptr<QPromise<R>>& promise)
    {
        next.then(QtFuture::Launch::Sync, [promise](QFuture<R> inner) {
            try {
                if constexpr (std::is_void_v<R>)
                    take(inner);
                else
                    promise->addResult(take(inner));
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
    }
};

} // namespace orvanta::kafka::rdkafka
