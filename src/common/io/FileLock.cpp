/*
 * Implements an exclusive lock with flock on a descriptor that stays open between attempts, where
 * removing the lock file is part of unlocking. The name can therefore lead to a new file while a
 * waiter still has the old one open, so lock() compares the two after winning and reopens when
 * they differ.
 */
#include "common/io/FileLock.h"

#include "common/exception/IOException.h"
#include "common/util/VeFileUtil.h"

#include <QtCore/QFile>
#include <QtCore/QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvanta::common::io {

FileLock::FileLock(const QString& target)
    : m_target(target)
    , m_lockFile(lockFileOf(target))
{
    reopen();
}

FileLock::~FileLock()
{
    unlock();
    if (m_fd >= 0)
        ::close(m_fd);
}

void FileLock::reopen()
{
    // A failed open leaves -1 in the field, so the destructor does not close the old descriptor a
    // second time.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = ::open(QFile::encodeName(m_lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        const int error = errno;
        throw exception::IOException(m_lockFile + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)));
    }
}

QString FileLock::lockFileOf(const QString& target)
{
    return util::VeFileUtil::addExtension(target, QStringLiteral(".lock"));
}

FileLock::State FileLock::lock(std::chrono::milliseconds wait)
{
    if (m_locked)
        return State::Locked;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (true) {
        // flock belongs to the open file, not the process, so two FileLock objects in one process
        // exclude each other too.
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            // The previous holder may have removed the file while we waited.
            struct stat held
            {
            };
            struct stat named
            {
            };
            // Without this comparison a waiter could hold the removed file while another locks a
            // fresh one, and both would believe they own the target.
            if (::fstat(m_fd, &held) == 0 && ::stat(QFile::encodeName(m_lockFile).constData(), &named) == 0
                && held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
                m_locked = true;
                m_error = 0;
                return State::Locked;
            }
            ::flock(m_fd, LOCK_UN);
            reopen();
            continue;
        }
        m_error = errno;
        if (m_error == EINTR)
            continue;
        if (m_error != EWOULDBLOCK)
            return State::Unsupported;
        // Checked after the attempt, so a zero wait still tries once; a wait of 25 ms tries at
        // about 0, 10, 20 and 30 ms, then reports Busy.
        if (std::chrono::steady_clock::now() >= deadline)
            return State::Busy;
        QThread::msleep(10);
    }
}

void FileLock::unlock()
{
    if (m_locked) {
        // Removed while still locked: nobody can take over the old file.
        ::unlink(QFile::encodeName(m_lockFile).constData());
        ::flock(m_fd, LOCK_UN);
        m_locked = false;
    }
}

} // namespace orvanta::common::io
