#include "common/task/BackgroundTaskBase.h"

#include "common/localization/Localization.h"
#include "common/task/TaskExecutor.h"
#include "common/task/ToolkitTask.h"

#include <cxxabi.h>
#include <typeinfo>

namespace orvanta::common::task {

BackgroundTaskBase::BackgroundTaskBase() = default;
BackgroundTaskBase::~BackgroundTaskBase() = default;

binding::ObservableValue<QString>& BackgroundTaskBase::titleProperty()
{
    std::call_once(m_titleOnce, [this] {
        int status = 0;
        char* name = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
        QString full = status == 0 && name ? QString::fromUtf8(name) : QString::fromUtf8(typeid(*this).name());
        std::free(name);
        // The simple name: no namespaces, no template arguments.
        const qsizetype angle = full.indexOf(QLatin1Char('<'));
        if (angle >= 0) {
            full.truncate(angle);
        }
        const qsizetype colons = full.lastIndexOf(QStringLiteral("::"));
        m_title.set(colons >= 0 ? full.mid(colons + 2) : full);
    });
    return m_title;
}

void BackgroundTaskBase::setInitialTitle(const QString& title)
{
    std::call_once(m_titleOnce, [] {});
    m_title.set(title);
}

BackgroundTaskBase::ExceptionConsumer BackgroundTaskBase::failureHandler() const
{
    return chain(m_onFinished, m_onException);
}

std::shared_ptr<ToolkitTask> BackgroundTaskBase::executeWith(TaskExecutor& executor)
{
    return executor.execute(shared_from_this());
}

void BackgroundTaskBase::scheduleWith(TaskExecutor& executor, std::chrono::milliseconds delay)
{
    executor.schedule(shared_from_this(), delay);
}

BackgroundTaskBase::ExceptionConsumer BackgroundTaskBase::chain(
    const Runnable& finished, const ExceptionConsumer& callback)
{
    if (!finished) {
        return callback;
    }
    if (!callback) {
        return [finished](std::exception_ptr) { finished(); };
    }
    return [finished, callback](std::exception_ptr error) {
        finished();
        callback(error);
    };
}

std::function<void(const std::any&)> BackgroundTaskBase::chainAny(
    const Runnable& finished, const std::function<void(const std::any&)>& callback)
{
    if (!finished) {
        return callback;
    }
    if (!callback) {
        return [finished](const std::any&) { finished(); };
    }
    return [finished, callback](const std::any& value) {
        finished();
        callback(value);
    };
}

std::optional<QString> BackgroundTaskBase::getIcon(const ToolkitTask& task)
{
    static const QString downloading = localization::Localization::lang("Downloading");
    if (const_cast<ToolkitTask&>(task).titleProperty().get() == downloading) {
        return QStringLiteral("DOWNLOAD");
    }
    return std::nullopt;
}

} // namespace orvanta::common::task
