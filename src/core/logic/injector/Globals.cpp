#include "logic/injector/Globals.h"

#include "common/concurrent/VeExecutorService.h"
#include "common/task/TaskExecutor.h"
#include "common/watch/DefaultFileUpdateMonitor.h"
#include "pt/emitter/MessageStream.h"

namespace orvanta::logic::injector {

Globals& Globals::instance()
{
    // Lives to the end of the process: never destroyed at exit, so no pool
    // is touched after the static objects are gone.
    static Globals* globals = new Globals();
    return *globals;
}

std::shared_ptr<common::watch::DefaultFileUpdateMonitor> Globals::getFileUpdateMonitor()
{
    std::lock_guard guard(m_lock);
    if (!m_fileUpdateMonitor) {
        auto monitor = std::make_shared<common::watch::DefaultFileUpdateMonitor>();
        common::concurrent::VeExecutorService::instance().executeInterruptableTask(
            [monitor] { monitor->run(); }, QStringLiteral("FileUpdateMonitor"));
        m_fileUpdateMonitor = std::move(monitor);
    }
    return m_fileUpdateMonitor;
}

void Globals::shutdownThreadPools(common::task::TaskExecutor& taskExecutor)
{
    const auto step = [this](const char* name) {
        if (m_observer)
            m_observer(QString::fromLatin1(name));
    };
    step("TaskExecutor");
    taskExecutor.shutdown();

    std::shared_ptr<common::watch::DefaultFileUpdateMonitor> monitor;
    {
        std::lock_guard guard(m_lock);
        monitor = m_fileUpdateMonitor;
    }
    step("FileUpdateMonitor");
    if (monitor)
        monitor->shutdown();

    step("MessageStreams");
    pt::emitter::MessageStream::shutdown(std::chrono::seconds(5));

    step("VeExecutorService");
    common::concurrent::VeExecutorService::instance().shutdownEverything();
}

} // namespace orvanta::logic::injector
