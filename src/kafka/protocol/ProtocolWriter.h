#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace orvanta::kafka::protocol {

// Encodes the Kafka protocol's primitive types, big-endian. In flexible mode
// strings, byte arrays and arrays take their compact (unsigned varint) forms.
class ProtocolWriter
{
public:
    explicit ProtocolWriter(bool flexible = false)
        : m_flexible(flexible)
    { }

    bool flexible() const { return m_flexible; }
    void setFlexible(bool flexible) { m_flexible = flexible; }

    void writeInt8(qint8 value);
    void writeInt16(qint16 value);
    void writeInt32(qint32 value);
    void writeInt64(qint64 value);
    void writeBool(bool value) { writeInt8(value ? 1 : 0); }
    void writeUnsignedVarint(quint32 value);
    void writeVarint(qint32 value);

    void writeString(const QString& value);
    void writeNullableString(const std::optional<QString>& value);
    void writeBytes(const QByteArray& value);
    // Length prefix of an array of n elements; -1 writes a null array.
    void writeArrayLength(int count);
    void writeInt32Array(const QList<int>& values);
    void writeNullableInt32Array(const std::optional<QList<int>>& values);
    // An empty tagged-field section (flexible mode only; no-op otherwise).
    void writeEmptyTaggedFields();
    void writeRaw(const QByteArray& bytes) { m_buffer.append(bytes); }

    const QByteArray& data() const { return m_buffer; }

private:
    void writeStringBytes(const QByteArray& utf8);

    QByteArray m_buffer;
    bool m_flexible;
};

} // namespace orvanta::kafka::protocol
