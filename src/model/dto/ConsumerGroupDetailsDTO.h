#pragma once

#include "model/dto/ConsumerGroupDTO.h"
#include "model/dto/ConsumerGroupTopicPartitionDTO.h"

#include <QtCore/QList>
#include <optional>

namespace orvanta::pt::model {

// A consumer group with one row per partition.
class ConsumerGroupDetailsDTO : public ConsumerGroupDTO
{
public:
    const std::optional<QList<ConsumerGroupTopicPartitionDTO>>& getPartitions() const { return m_partitions; }
    void setPartitions(std::optional<QList<ConsumerGroupTopicPartitionDTO>> partitions)
    {
        m_partitions = std::move(partitions);
    }

    bool equals(const ConsumerGroupDTO& other) const override;
    size_t hashValue() const override;
    // Nests the text form of the group part.
    QString toString() const override;

private:
    std::optional<QList<ConsumerGroupTopicPartitionDTO>> m_partitions;
};

} // namespace orvanta::pt::model
