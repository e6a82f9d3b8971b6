/*
 * Builds the cursor from which a later query continues after a page. Tracking is seeded with the
 * seek offsets, then overwrites a partition's cell with each offset tracked for it. registerCursor
 * turns the cells into the start position of a new Cursor, hands that to the register action and
 * returns the id it gets back.
 */
#include "pt/emitter/Cursor.h"

#include <stdexcept>

namespace orvanta::pt::emitter {

using model::ConsumerPosition;
using model::PollingModeDTO;

namespace {

// The address in hex tells two objects of one type apart, in line with operator==, which compares
// the decoder by pointer.
QString identity(const char* type, const void* object)
{
    return object ? QStringLiteral("%1@%2").arg(QLatin1String(type)).arg(quintptr(object), 0, 16)
                  : QStringLiteral("null");
}

} // namespace

Cursor::Cursor(Deserializer deserializer, ConsumerPosition consumerPosition, MessageFilter filter, int limit,
    QString clusterIdName)
    : m_deserializer(std::move(deserializer))
    , m_consumerPosition(std::move(consumerPosition))
    , m_filter(std::move(filter))
    , m_limit(limit)
    , m_clusterIdName(std::move(clusterIdName))
{ }

bool operator==(const Cursor& a, const Cursor& b)
{
    return a.m_deserializer == b.m_deserializer && a.m_consumerPosition == b.m_consumerPosition
        && a.m_filter == b.m_filter && a.m_limit == b.m_limit && a.m_clusterIdName == b.m_clusterIdName;
}

QString Cursor::toString() const
{
    return QStringLiteral("Cursor[deserializer=%1, consumerPosition=%2, filter=%3, limit=%4]")
        .arg(identity("ConsumerRecordDeserializer", m_deserializer.get()), m_consumerPosition.toString(),
            identity("MessageFilter", m_filter.get()))
        .arg(m_limit);
}

Cursor::Tracking::Tracking(RegisterAction registerAction, ConsumerPosition originalPosition, Deserializer deserializer,
    MessageFilter filter, int limit, QString clusterIdName)
    : m_registerAction(std::move(registerAction))
    , m_originalPosition(std::move(originalPosition))
    , m_deserializer(std::move(deserializer))
    , m_filter(std::move(filter))
    , m_limit(limit)
    , m_clusterIdName(std::move(clusterIdName))
{ }

void Cursor::Tracking::initOffsets(const QMap<TopicPartition, std::int64_t>& seekOffsets)
{
    // Drops the cached entry, so the next trackOffset looks its partition up and marks it as
    // handled.
    m_lastOffset = nullptr;
    for (auto it = seekOffsets.cbegin(); it != seekOffsets.cend(); ++it)
        m_trackingOffsets.insert(it.key(), it.value());
}

void Cursor::Tracking::trackOffset(const QString& topic, int partition, std::int64_t offset)
{
    // m_handled needs no insert here: the pointer is set only after its partition was added there.
    if (m_lastOffset && m_lastTracked.partition == partition && m_lastTracked.topic == topic) {
        *m_lastOffset = offset;
        return;
    }
    const TopicPartition key { topic, partition };
    m_handled.insert(key);
    // The map is never shared (nor copied): the entry stays where it is.
    m_lastOffset = &m_trackingOffsets[key];
    *m_lastOffset = offset;
    m_lastTracked = key;
}

QMap<TopicPartition, std::int64_t> Cursor::Tracking::getOffsetsMap(int amount) const
{
    QMap<TopicPartition, std::int64_t> result;
    for (auto it = m_trackingOffsets.cbegin(); it != m_trackingOffsets.cend(); ++it)
        result.insert(it.key(), it.value() + amount);
    return result;
}

QString Cursor::Tracking::registerCursor()
{
    PollingModeDTO nextMode;
    int amount = 0;
    // A forward page that last tracked offset 41 continues from 42; a backward page passes 41 on
    // unchanged as the bound of the next one.
    switch (m_originalPosition.pollingMode()) {
    case PollingModeDTO::FROM_OFFSET:
    case PollingModeDTO::FROM_TIMESTAMP:
    case PollingModeDTO::EARLIEST:
        nextMode = PollingModeDTO::FROM_OFFSET;
        amount = 1;
        break;
    case PollingModeDTO::TO_OFFSET:
    case PollingModeDTO::TO_TIMESTAMP:
    case PollingModeDTO::LATEST:
        nextMode = PollingModeDTO::TO_OFFSET;
        amount = 0;
        break;
    default:
        throw std::logic_error("");
    }
    QMap<TopicPartition, std::int64_t> offsets = getOffsetsMap(amount);
    // A forward page that filled up before handling any record of a partition
    // starts that partition again at its seek offset, its first unread record.
    if (amount != 0) {
        // Takes back what getOffsetsMap added: a partition seeded at 10 and never tracked came out
        // as 11 and returns to 10, while one tracked at 10 keeps 11.
        for (auto it = offsets.begin(); it != offsets.end(); ++it) {
            if (!m_handled.contains(it.key()))
                *it -= amount;
        }
    }
    // The new position starts from per-partition offsets, so a page begun by timestamp is
    // continued by offset.
    ConsumerPosition next(nextMode, m_originalPosition.topic(), m_originalPosition.partitions(), std::nullopt,
        ConsumerPosition::Offsets(std::nullopt, std::move(offsets)));
    return m_registerAction(Cursor(m_deserializer, std::move(next), m_filter, m_limit, m_clusterIdName));
}

} // namespace orvanta::pt::emitter
