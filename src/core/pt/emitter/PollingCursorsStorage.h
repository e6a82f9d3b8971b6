#pragma once

#include "pt/emitter/Cursor.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <list>
#include <memory>
#include <mutex>
#include <optional>

namespace orvanta::pt::emitter {

// The next-page cursors of every query, under random 8-character ids; at most
// MAX_SIZE of them, those used longest ago evicted first. Safe for concurrent use.
class PollingCursorsStorage
{
public:
    static constexpr int MAX_SIZE = 10000;

    explicit PollingCursorsStorage(int maxSize = MAX_SIZE);

    // A page tracker that registers its cursor here.
    std::shared_ptr<Cursor::Tracking> createNewCursor(Cursor::Deserializer deserializer,
        const model::ConsumerPosition& originalPosition, MessageFilter filter, int limit,
        const QString& clusterIdName = {});
    QString register_(const Cursor& cursor);
    // A look-up counts as a use.
    std::optional<Cursor> getCursor(const QString& id);
    int size() const;

    static QString newId();

private:
    struct Entry
    {
        QString id;
        Cursor cursor;
    };

    mutable std::mutex m_mutex;
    int m_maxSize;
    std::list<Entry> m_recent; // most recently used first
    QHash<QString, std::list<Entry>::iterator> m_index;
};

} // namespace orvanta::pt::emitter
