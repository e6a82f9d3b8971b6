#pragma once

#include "model/dto/ConsumerGroupTopicPartitionDTO.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace orvanta::gui::panels::consumers {

// One topic row of a group's subscribed topics: the topic's summed lag (absent
// until an entry with a lag is added, so missing lags never count as 0) and
// its partition entries in the order they were added. Every row made gets a
// key of its own, so a row built afresh starts collapsed.
class ConsumerTopicRowModel
{
public:
    ConsumerTopicRowModel() = default;
    explicit ConsumerTopicRowModel(QString topic);

    void addPartition(const pt::model::ConsumerGroupTopicPartitionDTO& partition);

    const QString& getTopic() const { return m_topic; }
    std::optional<qint64> getConsumerLag() const { return m_consumerLag; }
    void setConsumerLag(std::optional<qint64> lag) { m_consumerLag = lag; }
    const QList<pt::model::ConsumerGroupTopicPartitionDTO>& getPartitions() const { return m_partitions; }
    const QString& key() const { return m_key; }

    friend bool operator==(const ConsumerTopicRowModel& a, const ConsumerTopicRowModel& b)
    {
        return a.m_key == b.m_key;
    }

private:
    QString m_topic;
    std::optional<qint64> m_consumerLag;
    QList<pt::model::ConsumerGroupTopicPartitionDTO> m_partitions;
    QString m_key;
};

} // namespace orvanta::gui::panels::consumers
