#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace orvanta::widgets::controls::codearea {

// One worker thread that runs its jobs one after the other, in the order they
// were posted. The thread starts with the first job; destroying the worker drops
// the jobs not yet started and waits for the running one.
class HighlightWorker
{
public:
    HighlightWorker() = default;
    HighlightWorker(const HighlightWorker&) = delete;
    HighlightWorker& operator=(const HighlightWorker&) = delete;
    ~HighlightWorker();

    void post(std::function<void()> job);
    bool isStarted() const;

private:
    void run();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace orvanta::widgets::controls::codearea
