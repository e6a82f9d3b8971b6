#pragma once

#include <QtCore/QHashFunctions>
#include <QtCore/QString>

namespace orvanta::pt::model {

// A partition of a topic, as the Kafka client names one.
struct TopicPartition
{
    QString topic;
    int partition = 0;

    friend bool operator==(const TopicPartition&, const TopicPartition&) = default;
    friend bool operator<(const TopicPartition& a, const TopicPartition& b)
    {
        const int byTopic = QString::compare(a.topic, b.topic);
        return byTopic != 0 ? byTopic < 0 : a.partition < b.partition;
    }
    // "topic-3", the Kafka client's text form.
    QString toString() const { return topic + QLatin1Char('-') + QString::number(partition); }
    size_t hashValue() const { return qHashMulti(0, topic, partition); }
};

inline size_t qHash(const TopicPartition& tp, size_t seed = 0)
{
    return qHashMulti(seed, tp.topic, tp.partition);
}

} // namespace orvanta::pt::model
