#include "common/concurrent/FallbackExceptionHandler.h"

#include "common/concurrent/UiThread.h"
#include "common/concurrent/VeThreadUtils.h"
#include "common/exception/CausedException.h"
#include "common/logging/Logger.h"
#include "common/service/VeDialogService.h"

#include <QtCore/QThread>
#include <mutex>

namespace orvanta::common::concurrent {

namespace {
std::mutex g_mutex;
FallbackExceptionHandler::DialogServiceLookup g_lookup;
std::shared_ptr<FallbackExceptionHandler> g_default;
} // namespace

void FallbackExceptionHandler::uncaughtException(const QString& threadDescription, std::exception_ptr error) const
{
    log()->error("Uncaught exception occurred in {}\n{}", threadDescription, exception::ExceptionText::details(error));
    if (m_ignoreFunction && m_ignoreFunction(error)) {
        log()->info("Ignoring uncaught exception.");
        return;
    }
    const QString message = QStringLiteral("Uncaught exception occurred in ") + threadDescription;
    UiThread::post([message, error] {
        DialogServiceLookup lookup;
        {
            std::lock_guard lock(g_mutex);
            lookup = g_lookup;
        }
        service::VeDialogService* dialogs = lookup ? lookup() : nullptr;
        if (dialogs) {
            dialogs->showErrorDialogAndWait(message, error);
        }
    });
}

QString FallbackExceptionHandler::describeThread(const QString& name)
{
    int priority = QThread::NormalPriority;
    if (QThread* thread = QThread::currentThread()) {
        priority
            = thread->priority() == QThread::InheritPriority ? int(QThread::NormalPriority) : int(thread->priority());
    }
    return QStringLiteral("Thread[") + name + QLatin1Char(',') + QString::number(priority) + QStringLiteral(",]");
}

QString FallbackExceptionHandler::describeCurrentThread()
{
    return describeThread(VeThreadUtils::currentThreadName());
}

void FallbackExceptionHandler::setDialogServiceLookup(DialogServiceLookup lookup)
{
    std::lock_guard lock(g_mutex);
    g_lookup = std::move(lookup);
}

void FallbackExceptionHandler::setDefaultHandler(std::shared_ptr<FallbackExceptionHandler> handler)
{
    std::lock_guard lock(g_mutex);
    g_default = std::move(handler);
}

std::shared_ptr<FallbackExceptionHandler> FallbackExceptionHandler::defaultHandler()
{
    std::lock_guard lock(g_mutex);
    if (!g_default) {
        g_default = std::make_shared<FallbackExceptionHandler>();
    }
    return g_default;
}

} // namespace orvanta::common::concurrent
