#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace orvanta::common::io {

// Who may read a file that the atomic writer creates.
enum class FileAccess {
    // Owner and group read and write, others read.
    Shared,
    // Owner read and write only: for files that may hold secrets.
    OwnerOnly,
};

// Writes a file without ever leaving it half-written: the content goes to
// "<target>.tmp" (locked while written), is synced to the device on close,
// the old target is copied to "<target>.bak", and the temporary file replaces
// the target in one atomic rename that keeps the old target's permissions.
// A failure at any point leaves the target as it was.
//
// Destroying a stream that was not closed discards what was written.
class AtomicFileOutputStream
{
public:
    // Throws exception::IOException when the temporary file cannot be opened,
    // or "Could not obtain write access to ..." when another writer holds it.
    AtomicFileOutputStream(const QString& path, bool keepBackup, FileAccess access = FileAccess::Shared);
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
    bool hasLock() const { return m_locked; }

private:
    void cleanUp();
    [[noreturn]] void failWrite(const QString& what, int error);

    QString m_targetFile;
    QString m_temporaryFile;
    QString m_backupFile;
    bool m_keepBackup;
    FileAccess m_access;
    int m_fd = -1;
    bool m_locked = false;
    bool m_temporaryOwned = false;
    bool m_errorDuringWrite = false;
    bool m_closed = false;
};

} // namespace orvanta::common::io
