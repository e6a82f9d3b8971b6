#pragma once

#include <QtCore/QString>
#include <exception>
#include <functional>
#include <memory>

namespace orvanta::common::service {
class VeDialogService;
}

namespace orvanta::common::concurrent {

// The handler of exceptions that nobody else caught: logs them and, unless
// the filter ignores them, shows the error dialog on the application thread.
// C++ has no per-thread handler: pools and threads call it at the job boundary.
class FallbackExceptionHandler
{
public:
    using IgnoreFunction = std::function<bool(const std::exception_ptr&)>;
    using DialogServiceLookup = std::function<service::VeDialogService*()>;

    FallbackExceptionHandler() = default;
    explicit FallbackExceptionHandler(IgnoreFunction ignoreFunction)
        : m_ignoreFunction(std::move(ignoreFunction))
    { }

    // Runs on the failing thread, never blocks it; the thread description is
    // the "Thread[name,priority,]" text of describeCurrentThread().
    void uncaughtException(const QString& threadDescription, std::exception_ptr error) const;

    // "Thread[" name "," priority ",]": C++ threads have no group.
    static QString describeCurrentThread();
    static QString describeThread(const QString& name);

    // How the handler reaches the dialog service (the service injector's lookup).
    static void setDialogServiceLookup(DialogServiceLookup lookup);
    // The process-wide handler for threads without one of their own.
    static void setDefaultHandler(std::shared_ptr<FallbackExceptionHandler> handler);
    static std::shared_ptr<FallbackExceptionHandler> defaultHandler();

private:
    IgnoreFunction m_ignoreFunction;
};

} // namespace orvanta::common::concurrent
