/*
 * Carries jobs from any thread to the application thread through Qt's event queue. runAndWait()
 * builds on post() and blocks on a latch, while a process-wide shutdown flag lets its waiters give
 * up.
 */
#include "common/concurrent/UiThread.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace orvanta::common::concurrent {

namespace {
std::atomic<bool> g_shuttingDown { false };
}

bool UiThread::isUiThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

void UiThread::post(std::function<void()> job)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        job();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(job), Qt::QueuedConnection);
}

void UiThread::postAfter(std::chrono::milliseconds delay, std::function<void()> job)
{
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application object there is no event loop to time the delay, so it is ignored.
    if (app == nullptr) {
        job();
        return;
    }
    // The timer is started on the application thread, whose event loop drives it. The delay counts
    // from there: 100 ms queued behind 30 ms of other work ends after about 130 ms.
    QMetaObject::invokeMethod(
        app,
        [delay, job = std::move(job)]() mutable {
            QTimer::singleShot(delay, QCoreApplication::instance(), std::move(job));
        },
        Qt::QueuedConnection);
}

bool UiThread::runAndWait(std::function<void()> job)
{
    if (isUiThread()) {
        job();
        return true;
    }
    struct Latch
    {
        std::mutex mutex;
        std::condition_variable condition;
        bool done = false;
    };
    // Shared, because after a false answer the job may still run and touch the latch. For the same
    // reason the job must not refer to the caller's locals.
    auto latch = std::make_shared<Latch>();
    post([latch, job = std::move(job)] {
        job();
        {
            std::lock_guard lock(latch->mutex);
            latch->done = true;
        }
        latch->condition.notify_all();
    });
    std::unique_lock lock(latch->mutex);
    // Done is tested before shutdown, so a job that has finished answers true even then.
    while (!latch->done) {
        if (g_shuttingDown.load()) {
            return false;
        }
        // beginShutdown() does not notify the latch; the short wait makes the flag noticed within
        // about 50 ms.
        latch->condition.wait_for(lock, std::chrono::milliseconds(50));
    }
    return true;
}

void UiThread::beginShutdown()
{
    g_shuttingDown.store(true);
}

bool UiThread::isShuttingDown()
{
    return g_shuttingDown.load();
}

void UiThread::resetShutdownForTests()
{
    g_shuttingDown.store(false);
}

} // namespace orvanta::common::concurrent
