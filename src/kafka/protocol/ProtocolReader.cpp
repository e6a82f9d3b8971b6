#include "kafka/protocol/ProtocolReader.h"

#include "kafka/protocol/ProtocolException.h"

#include <QtCore/QtEndian>

namespace orvanta::kafka::protocol {

namespace {

[[noreturn]] void malformed(const QString& what)
{
    throw ProtocolException(ProtocolException::Kind::Malformed, QStringLiteral("Malformed Kafka response: ") + what);
}

} // namespace

void ProtocolReader::need(qint64 bytes) const
{
    if (bytes < 0 || bytes > remaining())
        malformed(QStringLiteral("needs %1 more bytes at offset %2, %3 left").arg(bytes).arg(m_pos).arg(remaining()));
}

qint8 ProtocolReader::readInt8()
{
    need(1);
    return static_cast<qint8>(m_data.at(m_pos++));
}

qint16 ProtocolReader::readInt16()
{
    need(2);
    const qint16 v = qFromBigEndian<qint16>(m_data.constData() + m_pos);
    m_pos += 2;
    return v;
}

qint32 ProtocolReader::readInt32()
{
    need(4);
    const qint32 v = qFromBigEndian<qint32>(m_data.constData() + m_pos);
    m_pos += 4;
    return v;
}

qint64 ProtocolReader::readInt64()
{
    need(8);
    const qint64 v = qFromBigEndian<qint64>(m_data.constData() + m_pos);
    m_pos += 8;
    return v;
}

quint32 ProtocolReader::readUnsignedVarint()
{
    quint32 value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        const auto byte = static_cast<quint8>(readInt8());
        if (shift == 28 && (byte & 0xf0) != 0)
            malformed(QStringLiteral("varint overflows 32 bits"));
        value |= static_cast<quint32>(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0)
            return value;
    }
    malformed(QStringLiteral("varint longer than 5 bytes"));
}

qint32 ProtocolReader::readVarint()
{
    const quint32 raw = readUnsignedVarint();
    return static_cast<qint32>((raw >> 1) ^ (~(raw & 1) + 1));
}

std::optional<QByteArray> ProtocolReader::readLengthPrefixed(qint64 length)
{
    if (length < 0)
        return std::nullopt;
    need(length);
    QByteArray bytes = m_data.mid(m_pos, static_cast<qsizetype>(length));
    m_pos += static_cast<int>(length);
    return bytes;
}

std::optional<QString> ProtocolReader::readNullableString()
{
    qint64 length = 0;
    if (m_flexible) {
        length = static_cast<qint64>(readUnsignedVarint()) - 1;
    } else {
        length = readInt16();
        if (length < -1)
            malformed(QStringLiteral("negative string length"));
    }
    const std::optional<QByteArray> bytes = readLengthPrefixed(length);
    if (!bytes)
        return std::nullopt;
    return QString::fromUtf8(*bytes);
}

QString ProtocolReader::readString()
{
    std::optional<QString> value = readNullableString();
    if (!value)
        malformed(QStringLiteral("null where a string is required"));
    return *value;
}

std::optional<QByteArray> ProtocolReader::readNullableBytes()
{
    qint64 length = 0;
    if (m_flexible) {
        length = static_cast<qint64>(readUnsignedVarint()) - 1;
    } else {
        length = readInt32();
        if (length < -1)
            malformed(QStringLiteral("negative bytes length"));
    }
    return readLengthPrefixed(length);
}

QByteArray ProtocolReader::readBytes()
{
    return readNullableBytes().value_or(QByteArray());
}

int ProtocolReader::readArrayLength(int minElementSize)
{
    qint64 count = 0;
    if (m_flexible) {
        count = static_cast<qint64>(readUnsignedVarint()) - 1;
    } else {
        count = readInt32();
        if (count < -1)
            malformed(QStringLiteral("negative array length"));
    }
    if (count < 0)
        return -1;
    if (count * qMax(1, minElementSize) > remaining())
        malformed(QStringLiteral("array of %1 elements exceeds the %2 bytes left").arg(count).arg(remaining()));
    return static_cast<int>(count);
}

QList<int> ProtocolReader::readInt32Array()
{
    const int count = readArrayLength(4);
    QList<int> values;
    if (count > 0)
        values.reserve(count);
    for (int i = 0; i < count; ++i)
        values.append(readInt32());
    return values;
}

QByteArray ProtocolReader::readRaw(int size)
{
    return readLengthPrefixed(size).value_or(QByteArray());
}

void ProtocolReader::readTaggedFields(const std::function<void(quint32, const QByteArray&)>& handler)
{
    if (!m_flexible)
        return;
    const quint32 count = readUnsignedVarint();
    if (count > static_cast<quint32>(remaining()))
        malformed(QStringLiteral("tagged field count exceeds the bytes left"));
    for (quint32 i = 0; i < count; ++i) {
        const quint32 tag = readUnsignedVarint();
        const quint32 size = readUnsignedVarint();
        const QByteArray data = readRaw(static_cast<int>(qMin<quint32>(size, 0x7fffffff)));
        if (handler)
            handler(tag, data);
    }
}

} // namespace orvanta::kafka::protocol
