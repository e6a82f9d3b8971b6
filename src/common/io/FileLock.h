#pragma once

#include <QtCore/QString>
#include <chrono>

namespace orvanta::common::io {

// An exclusive lock between processes (and between streams of one process)
// on "<target>.lock", a file beside the target that is never renamed, so
// every writer of the target locks the same file. The holder removes it on
// unlock; a waiter that then wins the lock of the removed file sees that the
// name no longer leads to it and locks the new one instead.
class FileLock
{
public:
    enum class State {
        Locked,
        // Another holder kept the lock for the whole wait.
        Busy,
        // The file system cannot lock (network drives): go on without.
        Unsupported,
    };

    // Opens the lock file, creating it; throws exception::IOException when it
    // cannot. Nothing is locked yet.
    explicit FileLock(const QString& target);
    ~FileLock();

    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock, trying until the wait is over (zero: once).
    State lock(std::chrono::milliseconds wait = std::chrono::milliseconds::zero());
    void unlock();

    bool isLocked() const { return m_locked; }
    // The error of the last failed attempt.
    int error() const { return m_error; }
    QString target() const { return m_target; }
    QString lockFile() const { return m_lockFile; }

    static QString lockFileOf(const QString& target);

private:
    void reopen();

    QString m_target;
    QString m_lockFile;
    int m_fd = -1;
    int m_error = 0;
    bool m_locked = false;
};

} // namespace orvanta::common::io
