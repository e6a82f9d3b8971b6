#include "common/io/AtomicFileOutputStream.h"

#include "common/exception/IOException.h"
#include "common/io/FileLock.h"
#include "common/logging/Logger.h"
#include "common/util/VeFileUtil.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvanta::common::io {

using exception::IOException;
using util::VeFileUtil;

namespace {

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool writeAll(int fd, const char* data, qsizetype length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, data, size_t(length));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        length -= written;
    }
    return true;
}

// Copies the target to the backup file with the target's permissions.
bool copyToBackup(const QString& target, const QString& backup, mode_t mode)
{
    const int in = ::open(native(target).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return false;
    }
    const int out = ::open(native(backup).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = ::fchmod(out, mode) == 0;
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = writeAll(out, buffer, n);
    }
    ok = ::fsync(out) == 0 && ok;
    ok = ::close(out) == 0 && ok;
    ::close(in);
    return ok;
}

// The process's file-creation mask, read without changing it (umask(2)
// can only be read by setting it, which would race other threads).
mode_t creationMask()
{
    // The file reports no size: read it whole rather than up to its "end".
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(mask & 0777);
            }
        }
    }
    return 022;
}

void syncFolderOf(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

AtomicFileOutputStream::AtomicFileOutputStream(
    const QString& path, bool keepBackup, FileAccess access, FileLock* heldLock)
    : m_targetFile(path)
    , m_temporaryFile(VeFileUtil::addExtension(path, QStringLiteral(".tmp")))
    , m_backupFile(VeFileUtil::addExtension(path, QStringLiteral(".bak")))
    , m_keepBackup(keepBackup)
    , m_access(access)
{
    if (heldLock != nullptr && heldLock->isLocked() && heldLock->target() == path) {
        m_lock = heldLock;
    } else {
        m_ownLock = std::make_unique<FileLock>(path);
        m_lock = m_ownLock.get();
        switch (m_lock->lock()) {
        case FileLock::State::Locked:
            break;
        case FileLock::State::Busy:
            // Another stream, of this process or another, writes the same target.
            throw IOException(QStringLiteral("Could not obtain write access to ") + m_temporaryFile
                    + QStringLiteral(". Maybe another instance of Orvanta is currently writing to the same file?"),
                std::make_exception_ptr(IOException(errorText(m_lock->error()))));
        case FileLock::State::Unsupported:
            log()->warn("Could not acquire file lock. Maybe we are on a network drive? {}", errorText(m_lock->error()));
            break;
        }
    }
    // A temporary file left by an interrupted save is nobody's now: the lock
    // is ours. The new one is created exclusively, so the stream never writes
    // into a file that another writer opened or renamed into place.
    if (::unlink(native(m_temporaryFile).constData()) != 0 && errno != ENOENT) {
        const int error = errno;
        throw IOException(m_temporaryFile + QStringLiteral(": ") + errorText(error));
    }
    m_fd = ::open(native(m_temporaryFile).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        const int error = errno;
        throw IOException(m_temporaryFile + QStringLiteral(": ") + errorText(error));
    }
    m_temporaryOwned = true;
    if (::fchmod(m_fd, 0600) != 0) {
        const int error = errno;
        cleanUp();
        throw IOException(m_temporaryFile + QStringLiteral(": ") + errorText(error));
    }
}

bool AtomicFileOutputStream::hasLock() const
{
    return m_lock != nullptr && m_lock->isLocked();
}

AtomicFileOutputStream::~AtomicFileOutputStream()
{
    if (!m_closed) {
        cleanUp();
    }
}

void AtomicFileOutputStream::failWrite(const QString& what, int error)
{
    cleanUp();
    m_errorDuringWrite = true;
    throw IOException(what + QStringLiteral(" ") + m_temporaryFile + QStringLiteral(": ") + errorText(error));
}

void AtomicFileOutputStream::write(char byte)
{
    write(&byte, 1);
}

void AtomicFileOutputStream::write(const char* data, qsizetype length)
{
    if (m_fd < 0) {
        throw IOException(QStringLiteral("Stream closed: ") + m_temporaryFile);
    }
    if (!writeAll(m_fd, data, length)) {
        failWrite(QStringLiteral("Could not write to"), errno);
    }
}

void AtomicFileOutputStream::flush()
{
    // Writes go straight to the file; there is no buffer of our own.
    if (m_fd < 0 && !m_closed) {
        throw IOException(QStringLiteral("Stream closed: ") + m_temporaryFile);
    }
}

void AtomicFileOutputStream::close()
{
    if (m_closed) {
        return;
    }
    m_closed = true;
    if (m_errorDuringWrite || m_fd < 0) {
        cleanUp();
        return;
    }
    if (::fsync(m_fd) != 0) {
        const int error = errno;
        cleanUp();
        throw IOException(
            QStringLiteral("Could not sync ") + m_temporaryFile + QStringLiteral(": ") + errorText(error));
    }

    const bool ownerOnly = m_access == FileAccess::OwnerOnly;
    // A new file: owner-only, or shared as far as the umask allows.
    mode_t mode = ownerOnly ? 0600 : (0664 & ~creationMask());
    struct stat targetStat
    {
    };
    if (::stat(native(m_targetFile).constData(), &targetStat) == 0) {
        // An owner-only file keeps only its owner's permissions, also when
        // an earlier save left it wider; the backup gets the same.
        const mode_t kept = targetStat.st_mode & (ownerOnly ? 0700 : 07777);
        if (!copyToBackup(m_targetFile, m_backupFile, kept)) {
            log()->warn("Could not create backup file {}", m_backupFile);
        }
        if (VeFileUtil::IS_POSIX_COMPLIANT) {
            mode = kept;
        }
    }
    if (VeFileUtil::IS_POSIX_COMPLIANT && ::fchmod(m_fd, mode) != 0) {
        log()->warn("Error writing file permissions to file {}. {}", m_targetFile, errorText(errno));
    }
    if (::rename(native(m_temporaryFile).constData(), native(m_targetFile).constData()) != 0) {
        const int error = errno;
        log()->warn("Could not move temporary file {}", errorText(error));
        cleanUp();
        throw IOException(QStringLiteral("Could not move temporary file ") + m_temporaryFile + QStringLiteral(" to ")
            + m_targetFile + QStringLiteral(": ") + errorText(error));
    }
    // The temporary name no longer belongs to this stream.
    m_temporaryOwned = false;
    syncFolderOf(m_targetFile);
    if (!m_keepBackup && QFileInfo::exists(m_backupFile) && ::unlink(native(m_backupFile).constData()) != 0) {
        // The target is replaced already: the save succeeded.
        log()->warn("Could not delete backup file {}: {}", m_backupFile, errorText(errno));
    }
    cleanUp();
}

void AtomicFileOutputStream::cleanUp()
{
    // The file is removed while the lock is still held, so no other writer can
    // take over the name in between.
    if (m_temporaryOwned) {
        if (::unlink(native(m_temporaryFile).constData()) != 0 && errno != ENOENT) {
            log()->debug("Unable to delete file {} {}", m_temporaryFile, errorText(errno));
        }
        m_temporaryOwned = false;
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    // A lock the caller lent stays with the caller.
    m_ownLock.reset();
}

} // namespace orvanta::common::io
