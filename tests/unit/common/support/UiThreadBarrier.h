#pragma once

// Waits on the application thread's queue rather than on the clock. Header-only.

#include "common/concurrent/UiThread.h"

#include <QtTest/QTest>
#include <atomic>
#include <memory>

namespace orvanta::tests {

// Posts a marker job and processes events until it ran, so that every job
// posted to the application thread before this call has run too. False when
// that took longer than the bound.
inline bool uiThreadCaughtUp(int timeoutMs = 5000)
{
    auto ran = std::make_shared<std::atomic<bool>>(false);
    orvanta::common::concurrent::UiThread::post([ran] { *ran = true; });
    return QTest::qWaitFor([&ran] { return ran->load(); }, timeoutMs);
}

} // namespace orvanta::tests
