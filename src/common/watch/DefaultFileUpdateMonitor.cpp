#include "common/watch/DefaultFileUpdateMonitor.h"

#include "common/concurrent/VeThreadUtils.h"
#include "common/exception/IOException.h"
#include "common/logging/Logger.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace orvanta::common::watch {

namespace {

class FunctionListener : public FileUpdateListener
{
public:
    explicit FunctionListener(std::function<void()> function)
        : m_function(std::move(function))
    { }
    void fileUpdated() override { m_function(); }

private:
    std::function<void()> m_function;
};

QString describe(const FileUpdateListener* listener)
{
    return QStringLiteral("FileUpdateListener@%1").arg(quintptr(listener), 0, 16);
}

} // namespace

std::shared_ptr<FileUpdateListener> FileUpdateListener::of(std::function<void()> function)
{
    return std::make_shared<FunctionListener>(std::move(function));
}

DefaultFileUpdateMonitor::DefaultFileUpdateMonitor(std::chrono::milliseconds pollInterval)
    : m_pollInterval(pollInterval)
{ }

DefaultFileUpdateMonitor::FileState DefaultFileUpdateMonitor::stateOf(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return { true, info.lastModified(), info.size() };
}

std::optional<WatchServiceUnavailableException> DefaultFileUpdateMonitor::failure() const
{
    std::lock_guard lock(m_mutex);
    return m_failure;
}

void DefaultFileUpdateMonitor::addListenerForFile(const QString& file, std::shared_ptr<FileUpdateListener> listener)
{
    if (m_ended || !m_notShutdown) {
        log()->warn("Not adding listener {} to file {} because the file update monitor isn't active",
            describe(listener.get()), file);
        return;
    }
    const QString path = QFileInfo(file).absoluteFilePath();
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.isDir() || !folder.isReadable())
        throw exception::IOException(QStringLiteral("Cannot watch %1: the folder %2 is missing or unreadable")
                                         .arg(file, folder.absoluteFilePath()));
    std::lock_guard lock(m_mutex);
    auto it = m_listeners.find(path);
    if (it == m_listeners.end())
        it = m_listeners.insert(path, Watched { stateOf(path), {} });
    it->listeners.append(std::move(listener));
}

void DefaultFileUpdateMonitor::removeListener(const QString& file, const std::shared_ptr<FileUpdateListener>& listener)
{
    const QString path = QFileInfo(file).absoluteFilePath();
    std::lock_guard lock(m_mutex);
    const auto it = m_listeners.find(path);
    if (it == m_listeners.end())
        return;
    const qsizetype at = it->listeners.indexOf(listener);
    if (at >= 0)
        it->listeners.removeAt(at);
}

void DefaultFileUpdateMonitor::run()
{
    m_running = true;
    try {
        while (m_notShutdown) {
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait_for(lock, m_pollInterval, [this] { return !m_notShutdown.load(); });
            }
            if (!m_notShutdown || concurrent::VeThreadUtils::isInterrupted())
                break;
            scan();
        }
    } catch (const exception::IOException& e) {
        std::lock_guard lock(m_mutex);
        m_failure.emplace(e.message(), e.message(), std::current_exception());
        log()->warn("Error during watching: {}", e.message());
    }
    m_running = false;
    m_ended = true;
}

void DefaultFileUpdateMonitor::scan()
{
    QStringList changed;
    {
        std::lock_guard lock(m_mutex);
        for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it) {
            const FileState now = stateOf(it.key());
            if (now == it->state)
                continue;
            it->state = now;
            if (now.exists) // created or modified; a deletion notifies nobody
                changed.append(it.key());
        }
    }
    for (const QString& path : changed)
        notifyAboutChange(path);
}

void DefaultFileUpdateMonitor::notifyAboutChange(const QString& path)
{
    QList<std::shared_ptr<FileUpdateListener>> listeners;
    {
        std::lock_guard lock(m_mutex);
        listeners = m_listeners.value(path).listeners;
    }
    for (const auto& listener : listeners) {
        try {
            listener->fileUpdated();
        } catch (const std::exception& e) {
            log()->error("Listener {} failed for {}: {}", describe(listener.get()), path, e.what());
        } catch (...) {
            log()->error("Listener {} failed for {}", describe(listener.get()), path);
        }
    }
}

void DefaultFileUpdateMonitor::shutdown()
{
    m_notShutdown = false;
    m_wake.notify_all();
}

} // namespace orvanta::common::watch
