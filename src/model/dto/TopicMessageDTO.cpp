/*
 * Stores a topic message compactly: common fields sit in the object with presence bits in
 * m_present, and seldom-set ones in a Rare block that copies share. Setters of rare fields call
 * rare(), which detaches a shared block, and then dropRareIfEmpty(), which releases a block with
 * nothing in it. Getters fall back to static empty values when there is no block. A UTC-zone
 * timestamp is kept as milliseconds alone, any other as a full QDateTime in the block. Equality
 * and hashing read these stored forms directly.
 */
#include "model/dto/TopicMessageDTO.h"

#include <QtCore/QTimeZone>

namespace orvanta::pt::model {

namespace {

// Made once: building a time zone per record is costly.
const QTimeZone& utc()
{
    static const QTimeZone zone = QTimeZone::utc();
    return zone;
}

// Keeps one empty object per type for the life of the program, so getters that return a reference
// have something to refer to when there is no block.
template <typename T> const T& none()
{
    static const T empty;
    return empty;
}

} // namespace

// A field added to Rare must be tested here too, or dropRareIfEmpty() would discard a block that
// holds only that field. An optional with an empty text still counts as set.
bool TopicMessageDTO::Rare::isEmpty() const
{
    return headers.isEmpty() && !keyFormat && !valueFormat && !keySchemaId && !valueSchemaId
        && keyDeserializeProperties.isEmpty() && valueDeserializeProperties.isEmpty() && !timestamp;
}

// Gives a block this message may change, making or copying one when needed. The reference is good
// only until the block is dropped or replaced, so take it anew for each change.
TopicMessageDTO::Rare& TopicMessageDTO::rare()
{
    // Copy on write: copies of a message share the block until one of them changes it.
    if (!m_rare)
        m_rare = std::make_shared<Rare>();
    else if (m_rare.use_count() > 1)
        m_rare = std::make_shared<Rare>(*m_rare);
    // The block was created as a non-const Rare, so casting const away is defined, and the steps
    // above keep the change from reaching other messages.
    return const_cast<Rare&>(*m_rare);
}

// Call it after any change that may clear a rare field, so that a message without such values goes
// back to having no block. A reference from rare() may dangle afterwards.
void TopicMessageDTO::dropRareIfEmpty()
{
    if (m_rare && m_rare->isEmpty())
        m_rare.reset();
}

std::optional<QDateTime> TopicMessageDTO::getTimestamp() const
{
    // The block's value wins over the milliseconds because it keeps the original zone, and may
    // even be an invalid time.
    if (m_rare && m_rare->timestamp)
        return m_rare->timestamp;
    if (!has(TimestampMs))
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(m_timestampMs, utc());
}

// Takes one of three paths: a valid time on the UTC zone is stored as milliseconds alone, any
// other given time goes whole into the block, and an absent value clears both. A time whose spec
// is Qt::UTC takes the block path, since rebuilding it would change its spec.
void TopicMessageDTO::setTimestamp(std::optional<QDateTime> value)
{
    // A time on the UTC zone is made again from its milliseconds, the same.
    if (value && value->isValid() && value->timeSpec() == Qt::TimeZone && value->timeZone() == utc()) {
        setTimestampMs(value->toMSecsSinceEpoch());
        return;
    }
    // Cleared first, so an absent or invalid value leaves no old milliseconds marked as present.
    m_present &= std::uint16_t(~TimestampMs);
    if (value && value->isValid()) {
        // The instant is stored beside the zoned value so that hashValue() can read it without the
        // block.
        m_timestampMs = value->toMSecsSinceEpoch();
        m_present |= TimestampMs;
    }
    // An absent value touches the block only when an old timestamp is there to remove, which
    // avoids making or copying a block for nothing.
    if (value || (m_rare && m_rare->timestamp)) {
        rare().timestamp = std::move(value);
        dropRareIfEmpty();
    }
}

void TopicMessageDTO::setTimestampMs(qint64 millisecondsSinceEpoch)
{
    // A timestamp left in the block would hide the new milliseconds from getTimestamp(). The check
    // comes first because rare() would otherwise create a block.
    if (m_rare && m_rare->timestamp) {
        rare().timestamp.reset();
        dropRareIfEmpty();
    }
    m_timestampMs = millisecondsSinceEpoch;
    m_present |= TimestampMs;
}

// As with the other rare getters, the reference may point into the block, and a later setter on
// this message can drop or replace that block. Copy the value to keep it across a change.
const MessageHeaders& TopicMessageDTO::getHeaders() const
{
    return m_rare ? m_rare->headers : none<MessageHeaders>();
}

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

// Defines the setter of one rare field. Without a block, a default value returns early and
// allocates nothing. With a block, it clears the field and may release the block: if keyFormat is
// the only rare value, setKeyFormat(std::nullopt) leaves no block.
#define ORVANTA_SET_RARE(Name, member, Type)                                                                           \
    void TopicMessageDTO::set##Name(Type value)                                                                        \
    {                                                                                                                  \
        if (!m_rare && value == Type())                                                                                \
            return;                                                                                                    \
        rare().member = std::move(value);                                                                              \
        dropRareIfEmpty();                                                                                             \
    }

// The default value of each type has to be what Rare::isEmpty() takes as unset; for the optionals
// that is std::nullopt, not an empty text.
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

// Equality reads the stored forms: decoded texts as UTF-8 (equal bytes, equal texts)
// and the timestamp as its instant, so it makes no text. The numbers go first: two
// records differ there long before their bytes do.
bool operator==(const TopicMessageDTO& a, const TopicMessageDTO& b)
{
    using Field = TopicMessageDTO::Field;
    // Presence has to match first. When both sides lack the field, the members are not compared,
    // so a leftover value can't make two messages differ.
    const auto sameNumber = [&]<typename T>(Field field, T TopicMessageDTO::*member) {
        return a.has(field) == b.has(field) && (!a.has(field) || a.*member == b.*member);
    };
    if (!sameNumber(Field::Partition, &TopicMessageDTO::m_partition)
        || !sameNumber(Field::Offset, &TopicMessageDTO::m_offset)
        || !sameNumber(Field::TimestampType, &TopicMessageDTO::m_timestampType)
        || !sameNumber(Field::KeySize, &TopicMessageDTO::m_keySize)
        || !sameNumber(Field::ValueSize, &TopicMessageDTO::m_valueSize)
        || !sameNumber(Field::HeadersSize, &TopicMessageDTO::m_headersSize))
        return false;
    // One zoned side is enough to compare both as QDateTime, which goes by instant: 12:00 at
    // +02:00 equals 10:00 UTC. It also tells an invalid timestamp from an absent one, as neither
    // has milliseconds.
    const bool zonedTimestamp = (a.m_rare && a.m_rare->timestamp) || (b.m_rare && b.m_rare->timestamp);
    if (zonedTimestamp ? a.getTimestamp() != b.getTimestamp() : a.timestampMs() != b.timestampMs())
        return false;
    // Shared bytes (a decoded text is often the record's own) are equal without reading them.
    const auto sameBytes = [&](Field field, const QByteArray TopicMessageDTO::*member) {
        if (a.has(field) != b.has(field))
            return false;
        // The size check comes before the pointer check, because two arrays can start at the same
        // address and differ in length.
        const QByteArray& x = a.*member;
        const QByteArray& y = b.*member;
        return !a.has(field) || (x.size() == y.size() && (x.constData() == y.constData() || x == y));
    };
    if (!sameBytes(Field::Key, &TopicMessageDTO::m_key) || !sameBytes(Field::Content, &TopicMessageDTO::m_content)
        || !sameBytes(Field::RawKey, &TopicMessageDTO::m_rawKey)
        || !sameBytes(Field::RawValue, &TopicMessageDTO::m_rawValue))
        return false;
    // The helper needs nothing but ==, so it serves the serdes as well as the numbers.
    if (!sameNumber(Field::KeySerde, &TopicMessageDTO::m_keySerde)
        || !sameNumber(Field::ValueSerde, &TopicMessageDTO::m_valueSerde))
        return false;
    if (a.m_rare == b.m_rare)
        return true; // one block, or none on either side
    // One side may have no block, and the getters then supply empty values. A message whose block
    // holds just a zoned timestamp can therefore equal one without a block; the timestamps were
    // compared above.
    return a.getHeaders() == b.getHeaders() && a.getKeyFormat() == b.getKeyFormat()
        && a.getValueFormat() == b.getValueFormat() && a.getKeySchemaId() == b.getKeySchemaId()
        && a.getValueSchemaId() == b.getValueSchemaId()
        && a.getKeyDeserializeProperties() == b.getKeyDeserializeProperties()
        && a.getValueDeserializeProperties() == b.getValueDeserializeProperties();
}

// Add only fields that operator== compares, or equal messages could get different hashes. Messages
// that differ in headers alone share a hash and are told apart by operator==.
size_t TopicMessageDTO::hashValue() const
{
    // Only the cheap fields: the place and time of the record, the sizes of its texts and
    // bytes and the decoders' names. Equal messages agree on all of them, and two records
    // rarely do, so the hash reads neither a payload nor the block of rare fields (a page
    // hashes every message it caches).
    // A zoned timestamp keeps its instant in the milliseconds too (none when invalid).
    const auto size
        = [](const QByteArray* bytes) { return bytes ? std::optional<qsizetype>(bytes->size()) : std::nullopt; };
    // Keeps an absent raw field, which gives no size, apart from a present but empty one, which
    // gives 0.
    const auto rawSize = [this](Field field, const QByteArray& bytes) {
        return has(field) ? std::optional<qsizetype>(bytes.size()) : std::nullopt;
    };
    return ::orvanta::model::support::HashBuilder()
        .add(timestampMs())
        .add(getPartition())
        .add(getOffset())
        .add(getTimestampType())
        .add(size(keyUtf8()))
        .add(size(contentUtf8()))
        .add(rawSize(RawKey, m_rawKey))
        .add(rawSize(RawValue, m_rawValue))
        .add(getKeySize())
        .add(getValueSize())
        .add(getHeadersSize())
        .add(has(KeySerde) ? qHash(m_keySerde) : 43)
        .add(has(ValueSerde) ? qHash(m_valueSerde) : 43)
        .result();
}

// The list expands to one call per field, such as .field("partition", getPartition()), so
// reordering the list reorders the text. Values come from the getters, so rare fields without a
// block show their empty values.
QString TopicMessageDTO::toString() const
{
    return ::orvanta::model::support::DtoTextWriter(QStringLiteral("TopicMessageDTO"))
        ORVANTA_TOPIC_MESSAGE_FIELDS(ORVANTA_MESSAGE_TEXT)
            .result();
}

} // namespace orvanta::pt::model
