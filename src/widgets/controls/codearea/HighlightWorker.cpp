/*
 * Runs posted jobs on one lazily started thread, with a single mutex guarding the queue, the stop
 * flag and the start of the thread.
 */
#include "widgets/controls/codearea/HighlightWorker.h"

#include <pthread.h>

namespace orvanta::widgets::controls::codearea {

HighlightWorker::~HighlightWorker()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    // Joining must happen outside the lock, because run() needs the mutex to see the flag. A
    // worker that never got a job has no thread to join.
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void HighlightWorker::post(std::function<void()> job)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping) {
            return;
        }
        m_jobs.push_back(std::move(job));
        if (!m_thread.joinable()) {
            m_thread = std::thread([this] { run(); });
        }
    }
    m_wake.notify_one();
}

bool HighlightWorker::isStarted() const
{
    std::lock_guard lock(m_mutex);
    return m_thread.joinable();
}

void HighlightWorker::run()
{
    pthread_setname_np(pthread_self(), "CodeAreaHighlight");
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping) {
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // The lock is already released here, so post() does not block while a job runs.
        job();
    }
}

} // namespace orvanta::widgets::controls::codearea
