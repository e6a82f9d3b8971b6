#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <functional>
#include <optional>

namespace orvanta::kafka::protocol {

// Decodes the Kafka protocol's primitive types from a response body. Every read
// is bounds-checked: running past the end, a negative or oversized length or an
// overlong varint throws ProtocolException of kind Malformed.
class ProtocolReader
{
public:
    explicit ProtocolReader(const QByteArray& data, bool flexible = false)
        : m_data(data)
        , m_flexible(flexible)
    { }

    bool flexible() const { return m_flexible; }
    void setFlexible(bool flexible) { m_flexible = flexible; }

    qint8 readInt8();
    qint16 readInt16();
    qint32 readInt32();
    qint64 readInt64();
    bool readBool() { return readInt8() != 0; }
    quint32 readUnsignedVarint();
    qint32 readVarint();

    QString readString();
    std::optional<QString> readNullableString();
    QByteArray readBytes();
    std::optional<QByteArray> readNullableBytes();
    // The element count of an array, -1 for a null array. The count is checked
    // against the bytes left (every element takes at least minElementSize bytes).
    int readArrayLength(int minElementSize = 1);
    QList<int> readInt32Array();
    QByteArray readRaw(int size);

    // Reads a tagged-field section; the handler gets each tag with its bytes.
    void readTaggedFields(const std::function<void(quint32 tag, const QByteArray& data)>& handler = {});

    int position() const { return m_pos; }
    int remaining() const { return static_cast<int>(m_data.size()) - m_pos; }
    bool atEnd() const { return remaining() == 0; }

private:
    void need(qint64 bytes) const;
    std::optional<QByteArray> readLengthPrefixed(qint64 length);

    QByteArray m_data;
    int m_pos = 0;
    bool m_flexible;
};

} // namespace orvanta::kafka::protocol
