#include "kafka/protocol/ProtocolWriter.h"

#include <QtCore/QtEndian>
#include <limits>
#include <stdexcept>

namespace orvanta::kafka::protocol {

namespace {

template <typename T> void appendBigEndian(QByteArray& buffer, T value)
{
    char bytes[sizeof(T)];
    qToBigEndian(value, bytes);
    buffer.append(bytes, sizeof(T));
}

} // namespace

void ProtocolWriter::writeInt8(qint8 value)
{
    m_buffer.append(static_cast<char>(value));
}

void ProtocolWriter::writeInt16(qint16 value)
{
    appendBigEndian(m_buffer, value);
}

void ProtocolWriter::writeInt32(qint32 value)
{
    appendBigEndian(m_buffer, value);
}

void ProtocolWriter::writeInt64(qint64 value)
{
    appendBigEndian(m_buffer, value);
}

void ProtocolWriter::writeUnsignedVarint(quint32 value)
{
    while (value >= 0x80) {
        m_buffer.append(static_cast<char>((value & 0x7f) | 0x80));
        value >>= 7;
    }
    m_buffer.append(static_cast<char>(value));
}

void ProtocolWriter::writeVarint(qint32 value)
{
    const quint32 zigzag = (static_cast<quint32>(value) << 1) ^ static_cast<quint32>(value >> 31);
    writeUnsignedVarint(zigzag);
}

void ProtocolWriter::writeStringBytes(const QByteArray& utf8)
{
    if (m_flexible) {
        writeUnsignedVarint(static_cast<quint32>(utf8.size()) + 1);
    } else {
        if (utf8.size() > std::numeric_limits<qint16>::max())
            throw std::length_error("string too long for the Kafka protocol");
        writeInt16(static_cast<qint16>(utf8.size()));
    }
    m_buffer.append(utf8);
}

void ProtocolWriter::writeString(const QString& value)
{
    writeStringBytes(value.toUtf8());
}

void ProtocolWriter::writeNullableString(const std::optional<QString>& value)
{
    if (value) {
        writeString(*value);
    } else if (m_flexible) {
        writeUnsignedVarint(0);
    } else {
        writeInt16(-1);
    }
}

void ProtocolWriter::writeBytes(const QByteArray& value)
{
    if (m_flexible)
        writeUnsignedVarint(static_cast<quint32>(value.size()) + 1);
    else
        writeInt32(static_cast<qint32>(value.size()));
    m_buffer.append(value);
}

void ProtocolWriter::writeArrayLength(int count)
{
    if (m_flexible)
        writeUnsignedVarint(count < 0 ? 0 : static_cast<quint32>(count) + 1);
    else
        writeInt32(count < 0 ? -1 : count);
}

void ProtocolWriter::writeInt32Array(const QList<int>& values)
{
    writeArrayLength(static_cast<int>(values.size()));
    for (int v : values)
        writeInt32(v);
}

void ProtocolWriter::writeNullableInt32Array(const std::optional<QList<int>>& values)
{
    if (values)
        writeInt32Array(*values);
    else
        writeArrayLength(-1);
}

void ProtocolWriter::writeEmptyTaggedFields()
{
    if (m_flexible)
        writeUnsignedVarint(0);
}

} // namespace orvanta::kafka::protocol
