/*
 * Identifies a partition by topic and number, with the equality, order and hash needed for use as
 * a key in QSet and QMap.
 */
#pragma once

#include <QtCore/QHashFunctions>
#include <QtCore/QString>

namespace orvanta::pt::model::kafka {

// A partition of a topic; its text form is "topic-partition".
struct TopicPartition
{
    QString topic;
    int partition = 0;

    friend bool operator==(const TopicPartition&, const TopicPartition&) = default;
    friend bool operator<(const TopicPartition& a, const TopicPartition& b)
    {
        // The topic decides first, then the number as a number: t-9 comes before t-10, though as
        // text it would come after.
        const int byTopic = QString::compare(a.topic, b.topic);
        return byTopic != 0 ? byTopic < 0 : a.partition < b.partition;
    }
    QString toString() const { return topic + QLatin1Char('-') + QString::number(partition); }
};

// Hashes the same two fields that equality compares, so equal keys get equal hashes.
inline size_t qHash(const TopicPartition& tp, size_t seed = 0)
{
    return qHashMulti(seed, tp.topic, tp.partition);
}

} // namespace orvanta::pt::model::kafka
