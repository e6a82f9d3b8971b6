#pragma once

#include <QtCore/QHash>
#include <QtCore/QMap>

namespace orvanta::common::util {

// The entries of a hash, ordered by key.
template <typename K, typename V> QMap<K, V> toMap(const QHash<K, V>& hash)
{
    QMap<K, V> map;
    for (auto it = hash.cbegin(); it != hash.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

} // namespace orvanta::common::util
