#pragma once

#include "common/watch/FileUpdateMonitor.h"
#include "common/watch/WatchServiceUnavailableException.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace orvanta::common::watch {

// Watches registered files by polling them (every pollInterval) and calls
// their listeners, in the order of registration, when a file appears or its
// modification time or size changes; deleting a file notifies nobody. Files
// are keyed by their absolute path. Listeners registered before run() has
// started are kept and called. A listener that throws is logged and the
// watching goes on. run() is the watching loop: it returns after shutdown()
// or when its thread is interrupted (VeThreadUtils). There is no restart.
class DefaultFileUpdateMonitor : public FileUpdateMonitor
{
public:
    explicit DefaultFileUpdateMonitor(std::chrono::milliseconds pollInterval = std::chrono::milliseconds(250));

    void run();
    void addListenerForFile(const QString& file, std::shared_ptr<FileUpdateListener> listener) override;
    void removeListener(const QString& file, const std::shared_ptr<FileUpdateListener>& listener) override;
    void shutdown() override;

    bool isActive() const { return m_running && m_notShutdown; }
    std::optional<WatchServiceUnavailableException> failure() const;

private:
    struct FileState
    {
        bool exists = false;
        QDateTime modified;
        qint64 size = -1;
        bool operator==(const FileState&) const = default;
    };
    struct Watched
    {
        FileState state;
        QList<std::shared_ptr<FileUpdateListener>> listeners;
    };
    static FileState stateOf(const QString& path);
    void scan();
    void notifyAboutChange(const QString& path);

    std::chrono::milliseconds m_pollInterval;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    QHash<QString, Watched> m_listeners;
    std::atomic<bool> m_notShutdown { true };
    std::atomic<bool> m_running { false };
    std::atomic<bool> m_ended { false };
    std::optional<WatchServiceUnavailableException> m_failure;
};

} // namespace orvanta::common::watch
