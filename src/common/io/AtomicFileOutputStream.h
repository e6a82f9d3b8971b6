#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <memory>

namespace orvanta::common::io {

class FileLock;

// Who may read a file that the atomic writer creates.
enum class FileAccess {
    // A new file: owner and group read and write, others read, less what
    // the umask takes away. An existing file keeps its permissions.
    Shared,
    // Owner read and write only, for files that may hold secrets: a new file
    // and its backup get 0600; an existing one loses any group and others
    // permissions.
    OwnerOnly,
};

// Writes a file without ever leaving it half-written: the content goes to
// "<target>.tmp", created afresh, is synced to the device on close, the old
// target is copied to "<target>.bak", and the temporary file replaces the
// target in one atomic rename that keeps the old target's permissions. A
// failure at any point leaves the target as it was. From opening to close
// the stream holds the target's FileLock ("<target>.lock"), so no other
// writer touches the temporary file meanwhile.
//
// Destroying a stream that was not closed discards what was written.
class AtomicFileOutputStream
{
public:
    // Throws exception::IOException when the temporary file cannot be opened,
    // or "Could not obtain write access to ..." when another writer holds the
    // lock. heldLock: the target's lock, already taken by the caller (for a
    // load-change-write under one lock); the stream then takes none itself.
    AtomicFileOutputStream(
        const QString& path, bool keepBackup, FileAccess access = FileAccess::Shared, FileLock* heldLock = nullptr);
    ~AtomicFileOutputStream();

    AtomicFileOutputStream(const AtomicFileOutputStream&) = delete;
    AtomicFileOutputStream& operator=(const AtomicFileOutputStream&) = delete;

    // Each throws exception::IOException; after a failed write the stream
    // only accepts close(), which then leaves the target alone.
    void write(char byte);
    void write(const char* data, qsizetype length);
    void write(const QByteArray& data) { write(data.constData(), data.size()); }
    void flush();
    // Replaces the target; throws exception::IOException when syncing or
    // moving fails. Closing twice does nothing the second time.
    void close();

    QString targetFile() const { return m_targetFile; }
    QString temporaryFile() const { return m_temporaryFile; }
    QString backupFile() const { return m_backupFile; }
    bool hasLock() const;

private:
    void cleanUp();
    [[noreturn]] void failWrite(const QString& what, int error);

    QString m_targetFile;
    QString m_temporaryFile;
    QString m_backupFile;
    bool m_keepBackup;
    FileAccess m_access;
    std::unique_ptr<FileLock> m_ownLock;
    FileLock* m_lock = nullptr;
    int m_fd = -1;
    bool m_temporaryOwned = false;
    bool m_errorDuringWrite = false;
    bool m_closed = false;
};

} // namespace orvanta::common::io
