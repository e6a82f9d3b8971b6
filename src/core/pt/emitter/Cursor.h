#pragma once

#include "model/dto/ConsumerPosition.h"
#include "pt/emitter/MessageFilters.h"
#include "pt/emitter/TopicPartitionAlias.h"
#include "pt/serdes/ConsumerRecordDeserializer.h"

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace orvanta::pt::emitter {

// Everything a next page's query needs: the decoder, the start position, the
// filter and the page size; also the cluster it was issued for. Lives only
// in memory. Equal when the positions, limits and clusters are equal and the
// decoder and filter are the same objects.
class Cursor
{
public:
    using Deserializer = std::shared_ptr<const serdes::ConsumerRecordDeserializer>;

    Cursor(Deserializer deserializer, model::ConsumerPosition consumerPosition, MessageFilter filter, int limit,
        QString clusterIdName = {});

    const Deserializer& deserializer() const { return m_deserializer; }
    const model::ConsumerPosition& consumerPosition() const { return m_consumerPosition; }
    const MessageFilter& filter() const { return m_filter; }
    int limit() const { return m_limit; }
    const QString& clusterIdName() const { return m_clusterIdName; }

    friend bool operator==(const Cursor& a, const Cursor& b);
    QString toString() const;

    // Learns how far each partition of one range query was read, and at the
    // end builds and registers the next page's cursor.
    class Tracking
    {
    public:
        using RegisterAction = std::function<QString(const Cursor&)>;

        Tracking(RegisterAction registerAction, model::ConsumerPosition originalPosition, Deserializer deserializer,
            MessageFilter filter, int limit, QString clusterIdName = {});
        Tracking(const Tracking&) = delete;
        Tracking& operator=(const Tracking&) = delete;

        void initOffsets(const QMap<TopicPartition, std::int64_t>& seekOffsets);
        void trackOffset(const QString& topic, int partition, std::int64_t offset);
        // Every cell plus the amount.
        QMap<TopicPartition, std::int64_t> getOffsetsMap(int amount) const;
        // Throws std::logic_error for a tailing query.
        QString registerCursor();

        const model::ConsumerPosition& originalPosition() const { return m_originalPosition; }

    private:
        RegisterAction m_registerAction;
        model::ConsumerPosition m_originalPosition;
        Deserializer m_deserializer;
        MessageFilter m_filter;
        int m_limit;
        QString m_clusterIdName;
        QMap<TopicPartition, std::int64_t> m_trackingOffsets;
        QSet<TopicPartition> m_handled;
        // The partition tracked last and its entry: records come in runs of one partition.
        TopicPartition m_lastTracked;
        std::int64_t* m_lastOffset = nullptr;
    };

private:
    Deserializer m_deserializer;
    model::ConsumerPosition m_consumerPosition;
    MessageFilter m_filter;
    int m_limit;
    QString m_clusterIdName;
};

} // namespace orvanta::pt::emitter
