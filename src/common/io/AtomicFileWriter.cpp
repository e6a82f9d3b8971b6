/*
 * Encodes text piece by piece and passes the bytes to an owned atomic stream; the target changes
 * only in close(), so a writer destroyed earlier leaves it as it was.
 */
#include "common/io/AtomicFileWriter.h"

namespace orvanta::common::io {

AtomicFileWriter::AtomicFileWriter(
    const QString& path, QStringConverter::Encoding encoding, bool keepBackup, FileAccess access, FileLock* heldLock)
    : m_encoder(encoding)
    , m_stream(std::make_unique<AtomicFileOutputStream>(path, keepBackup, access, heldLock))
{ }

void AtomicFileWriter::write(const QString& text)
{
    // The encoder keeps its state between calls, so a surrogate pair split over two writes still
    // becomes one character.
    const QByteArray bytes = m_encoder.encode(text);
    m_stream->write(bytes);
}

void AtomicFileWriter::close()
{
    m_stream->close();
}

void AtomicFileWriter::writeFile(const QString& path, const QString& text, bool keepBackup, FileAccess access,
    QStringConverter::Encoding encoding, FileLock* heldLock)
{
    AtomicFileWriter writer(path, encoding, keepBackup, access, heldLock);
    writer.write(text);
    writer.close();
}

} // namespace orvanta::common::io
