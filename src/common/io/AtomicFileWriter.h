#pragma once

#include "common/io/AtomicFileOutputStream.h"

#include <QtCore/QStringConverter>
#include <QtCore/QStringEncoder>
#include <memory>

namespace orvanta::common::io {

// Text writer over an AtomicFileOutputStream: encodes the text and writes the
// bytes; close() performs the atomic replace.
class AtomicFileWriter
{
public:
    AtomicFileWriter(const QString& path, QStringConverter::Encoding encoding, bool keepBackup,
        FileAccess access = FileAccess::Shared, FileLock* heldLock = nullptr);

    void write(const QString& text);
    void flush() { m_stream->flush(); }
    void close();

    // Writes the whole text to the file atomically in one call.
    static void writeFile(const QString& path, const QString& text, bool keepBackup,
        FileAccess access = FileAccess::Shared, QStringConverter::Encoding encoding = QStringConverter::Utf8,
        FileLock* heldLock = nullptr);

private:
    QStringEncoder m_encoder;
    std::unique_ptr<AtomicFileOutputStream> m_stream;
};

} // namespace orvanta::common::io
