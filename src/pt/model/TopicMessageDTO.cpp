#include "pt/model/TopicMessageDTO.h"

#include <QtCore/QTimeZone>

namespace orvanta::pt::model {

namespace {

// Made once: building a time zone per record is costly.
const QTimeZone& utc()
{
    static const QTimeZone zone = QTimeZone::utc();
    return zone;
}

template <typename T>
const T& none()
{
    static const T empty;
    return empty;
}

} // namespace

bool TopicMessageDTO::Rare::isEmpty() const
{
    return headers.isEmpty() && !keyFormat && !valueFormat && !keySchemaId && !valueSchemaId
        && keyDeserializeProperties.isEmpty() && valueDeserializeProperties.isEmpty() && !timestamp;
}

TopicMessageDTO::Rare& TopicMessageDTO::rare()
{
    // Copy on write: copies of a message share the block until one of them changes it.
    if (!m_rare)
        m_rare = std::make_shared<Rare>();
    else if (m_rare.use_count() > 1)
        m_rare = std::make_shared<Rare>(*m_rare);
    return const_cast<Rare&>(*m_rare);
}

void TopicMessageDTO::dropRareIfEmpty()
{
    if (m_rare && m_rare->isEmpty())
        m_rare.reset();
}

std::optional<QDateTime> TopicMessageDTO::getTimestamp() const
{
    if (m_rare && m_rare->timestamp)
        return m_rare->timestamp;
    if (!has(TimestampMs))
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(m_timestampMs, utc());
}

void TopicMessageDTO::setTimestamp(std::optional<QDateTime> value)
{
    // A time on the UTC zone is made again from its milliseconds, the same.
    if (value && value->isValid() && value->timeSpec() == Qt::TimeZone && value->timeZone() == utc()) {
        setTimestampMs(value->toMSecsSinceEpoch());
        return;
    }
    m_present &= std::uint16_t(~TimestampMs);
    if (value && value->isValid()) {
        m_timestampMs = value->toMSecsSinceEpoch();
        m_present |= TimestampMs;
    }
    if (value || (m_rare && m_rare->timestamp)) {
        rare().timestamp = std::move(value);
        dropRareIfEmpty();
    }
}

void TopicMessageDTO::setTimestampMs(qint64 millisecondsSinceEpoch)
{
    if (m_rare && m_rare->timestamp) {
        rare().timestamp.reset();
        dropRareIfEmpty();
    }
    m_timestampMs = millisecondsSinceEpoch;
    m_present |= TimestampMs;
}

const MessageHeaders& TopicMessageDTO::getHeaders() const { return m_rare ? m_rare->headers : none<MessageHeaders>(); }

const std::optional<QString>& TopicMessageDTO::getKeyFormat() const
{
    return m_rare ? m_rare->keyFormat : none<std::optional<QString>>();
}

const std::optional<QString>& TopicMessageDTO::getValueFormat() const
{
    return m_rare ? m_rare->valueFormat : none<std::optional<QString>>();
}

const std::optional<QString>& TopicMessageDTO::getKeySchemaId() const
{
    return m_rare ? m_rare->keySchemaId : none<std::optional<QString>>();
}

const std::optional<QString>& TopicMessageDTO::getValueSchemaId() const
{
    return m_rare ? m_rare->valueSchemaId : none<std::optional<QString>>();
}

const QVariantMap& TopicMessageDTO::getKeyDeserializeProperties() const
{
    return m_rare ? m_rare->keyDeserializeProperties : none<QVariantMap>();
}

const QVariantMap& TopicMessageDTO::getValueDeserializeProperties() const
{
    return m_rare ? m_rare->valueDeserializeProperties : none<QVariantMap>();
}

#define ORVANTA_SET_RARE(Name, member, Type)                                                                           \
    void TopicMessageDTO::set##Name(Type value)                                                                        \
    {                                                                                                                  \
        if (!m_rare && value == Type())                                                                                \
            return;                                                                                                    \
        rare().member = std::move(value);                                                                              \
        dropRareIfEmpty();                                                                                             \
    }

ORVANTA_SET_RARE(Headers, headers, MessageHeaders)
ORVANTA_SET_RARE(KeyFormat, keyFormat, std::optional<QString>)
ORVANTA_SET_RARE(ValueFormat, valueFormat, std::optional<QString>)
ORVANTA_SET_RARE(KeySchemaId, keySchemaId, std::optional<QString>)
ORVANTA_SET_RARE(ValueSchemaId, valueSchemaId, std::optional<QString>)
ORVANTA_SET_RARE(KeyDeserializeProperties, keyDeserializeProperties, QVariantMap)
ORVANTA_SET_RARE(ValueDeserializeProperties, valueDeserializeProperties, QVariantMap)

#undef ORVANTA_SET_RARE

// Every field in the order of the text form.
#define ORVANTA_TOPIC_MESSAGE_FIELDS(F)                                                                                \
    F(partition, Partition)                                                                                            \
    F(offset, Offset)                                                                                                  \
    F(timestamp, Timestamp)                                                                                            \
    F(timestampType, TimestampType)                                                                                    \
    F(key, Key)                                                                                                        \
    F(headers, Headers)                                                                                                \
    F(content, Content)                                                                                                \
    F(keyFormat, KeyFormat)                                                                                            \
    F(valueFormat, ValueFormat)                                                                                        \
    F(keySize, KeySize)                                                                                                \
    F(valueSize, ValueSize)                                                                                            \
    F(keySchemaId, KeySchemaId)                                                                                        \
    F(valueSchemaId, ValueSchemaId)                                                                                    \
    F(headersSize, HeadersSize)                                                                                        \
    F(keySerde, KeySerde)                                                                                              \
    F(valueSerde, ValueSerde)                                                                                          \
    F(keyDeserializeProperties, KeyDeserializeProperties)                                                              \
    F(valueDeserializeProperties, ValueDeserializeProperties)                                                          \
    F(rawKey, RawKey)                                                                                                  \
    F(rawValue, RawValue)

#define ORVANTA_MESSAGE_TEXT(name, Name) .field(#name, get##Name())

// Equality and hash read the stored forms: decoded texts as UTF-8 (equal bytes, equal
// texts) and the timestamp as its instant, so neither makes text.
#define ORVANTA_MESSAGE_PLAIN_FIELDS(F)                                                                                \
    F(Partition)                                                                                                       \
    F(Offset)                                                                                                          \
    F(TimestampType)                                                                                                   \
    F(Headers)                                                                                                         \
    F(KeyFormat)                                                                                                       \
    F(ValueFormat)                                                                                                     \
    F(KeySize)                                                                                                         \
    F(ValueSize)                                                                                                       \
    F(KeySchemaId)                                                                                                     \
    F(ValueSchemaId)                                                                                                   \
    F(HeadersSize)                                                                                                     \
    F(KeySerde)                                                                                                        \
    F(ValueSerde)                                                                                                      \
    F(KeyDeserializeProperties)                                                                                        \
    F(ValueDeserializeProperties)                                                                                      \
    F(RawKey)                                                                                                          \
    F(RawValue)

#define ORVANTA_MESSAGE_EQ(Name) &&a.get##Name() == b.get##Name()
#define ORVANTA_MESSAGE_HASH(Name) .add(get##Name())

bool operator==(const TopicMessageDTO& a, const TopicMessageDTO& b)
{
    const bool zonedTimestamp = (a.m_rare && a.m_rare->timestamp) || (b.m_rare && b.m_rare->timestamp);
    const bool sameTimestamp
        = zonedTimestamp ? a.getTimestamp() == b.getTimestamp() : a.timestampMs() == b.timestampMs();
    const auto sameText = [](const QByteArray* x, const QByteArray* y) { return x && y ? *x == *y : x == y; };
    return sameTimestamp && sameText(a.keyUtf8(), b.keyUtf8())
        && sameText(a.contentUtf8(), b.contentUtf8()) ORVANTA_MESSAGE_PLAIN_FIELDS(ORVANTA_MESSAGE_EQ);
}

size_t TopicMessageDTO::hashValue() const
{
    // A zoned timestamp keeps its instant in the milliseconds too (none when invalid).
    return ::orvanta::model::support::HashBuilder()
        .add(timestampMs())
        .add(keyUtf8() ? std::optional<QByteArray>(*keyUtf8()) : std::nullopt)
        .add(contentUtf8() ? std::optional<QByteArray>(*contentUtf8()) : std::nullopt)
        ORVANTA_MESSAGE_PLAIN_FIELDS(ORVANTA_MESSAGE_HASH)
            .result();
}

QString TopicMessageDTO::toString() const
{
    return ::orvanta::model::support::DtoTextWriter(QStringLiteral("TopicMessageDTO"))
        ORVANTA_TOPIC_MESSAGE_FIELDS(ORVANTA_MESSAGE_TEXT)
            .result();
}

} // namespace orvanta::pt::model
