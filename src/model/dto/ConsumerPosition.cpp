/*
 * Builds the start position of a message query and checks that the polling mode has the value it
 * needs. Callers go through create; the public constructor stores its arguments without checking
 * them against the mode.
 */
#include "model/dto/ConsumerPosition.h"

#include "model/exception/ValidationException.h"

#include <stdexcept>

namespace orvanta::pt::model {

ConsumerPosition::Offsets::Offsets(
    std::optional<std::int64_t> offset, std::optional<QMap<TopicPartition, std::int64_t>> tpOffsets)
    : m_offset(offset)
    , m_tpOffsets(std::move(tpOffsets))
{
    // The two flags are equal when both values are present or both are missing, and either case is
    // rejected.
    if (m_offset.has_value() == m_tpOffsets.has_value())
        throw std::invalid_argument("");
}

ConsumerPosition::ConsumerPosition(PollingModeDTO pollingMode, QString topic, QList<TopicPartition> partitions,
    std::optional<std::int64_t> timestamp, std::optional<Offsets> offsets)
    : m_pollingMode(pollingMode)
    , m_topic(std::move(topic))
    , m_partitions(std::move(partitions))
    , m_timestamp(timestamp)
    , m_offsets(std::move(offsets))
{ }

ConsumerPosition ConsumerPosition::create(PollingModeDTO pollingMode, const QString& topic,
    const QList<int>& partitions, std::optional<std::int64_t> timestamp, std::optional<std::int64_t> offset)
{
    std::optional<Offsets> offsets;
    if (pollingMode == PollingModeDTO::FROM_OFFSET || pollingMode == PollingModeDTO::TO_OFFSET) {
        // Checked before Offsets is built, so the caller gets a message naming the mode instead of
        // the bare invalid_argument.
        if (!offset)
            throw exception::ValidationException(QStringLiteral("offsets not provided for ") + enumText(pollingMode));
        // One offset serves all partitions; create never fills the per-partition map. In other
        // modes a given offset is dropped.
        offsets = Offsets(offset, std::nullopt);
    }
    QList<TopicPartition> topicPartitions;
    topicPartitions.reserve(partitions.size());
    for (int partition : partitions)
        topicPartitions.append(TopicPartition { topic, partition });
    // A timestamp is required only here, but is passed on in every mode.
    if ((pollingMode == PollingModeDTO::FROM_TIMESTAMP || pollingMode == PollingModeDTO::TO_TIMESTAMP) && !timestamp)
        throw exception::ValidationException(QStringLiteral("timestamp not provided for ") + enumText(pollingMode));
    return ConsumerPosition(pollingMode, topic, std::move(topicPartitions), timestamp, std::move(offsets));
}

} // namespace orvanta::pt::model
