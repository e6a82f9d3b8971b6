/*
 * Keeps cursors in a list ordered by last use, with a hash from id to list node, so that look-up,
 * move to front and eviction need no walk through the list. A tracker made here calls back to
 * store its cursor under a fresh random id, and one mutex keeps list and hash in step.
 */
#include "pt/emitter/PollingCursorsStorage.h"

#include <QtCore/QRandomGenerator>

namespace orvanta::pt::emitter {

// There is room for at least one cursor, so that the one just registered survives the eviction
// loop and its returned id can be found.
PollingCursorsStorage::PollingCursorsStorage(int maxSize)
    : m_maxSize(std::max(1, maxSize))
{ }

QString PollingCursorsStorage::newId()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString id;
    id.reserve(8);
    for (int i = 0; i < 8; ++i)
        id.append(QLatin1Char(alphabet[QRandomGenerator::global()->bounded(62)]));
    return id;
}

std::shared_ptr<Cursor::Tracking> PollingCursorsStorage::createNewCursor(Cursor::Deserializer deserializer,
    const model::ConsumerPosition& originalPosition, MessageFilter filter, int limit, const QString& clusterIdName)
{
    // The callback holds a bare pointer to this storage, so the storage must outlive the tracker.
    return std::make_shared<Cursor::Tracking>([this](const Cursor& cursor) { return register_(cursor); },
        originalPosition, std::move(deserializer), std::move(filter), limit, clusterIdName);
}

QString PollingCursorsStorage::register_(const Cursor& cursor)
{
    const QString id = newId();
    std::lock_guard lock(m_mutex);
    if (const auto found = m_index.find(id); found != m_index.end()) {
        m_recent.erase(*found);
        m_index.erase(found);
    }
    m_recent.push_front(Entry { id, cursor });
    m_index.insert(id, m_recent.begin());
    while (static_cast<int>(m_recent.size()) > m_maxSize) {
        // The hash entry goes first, since its key is read from the node that pop_back destroys.
        m_index.remove(m_recent.back().id);
        m_recent.pop_back();
    }
    return id;
}

std::optional<Cursor> PollingCursorsStorage::getCursor(const QString& id)
{
    std::lock_guard lock(m_mutex);
    const auto found = m_index.find(id);
    if (found == m_index.end())
        return std::nullopt;
    // splice relinks the node without copying it, so the iterator kept in the hash stays valid.
    m_recent.splice(m_recent.begin(), m_recent, *found);
    return m_recent.front().cursor;
}

int PollingCursorsStorage::size() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_recent.size());
}

} // namespace orvanta::pt::emitter
