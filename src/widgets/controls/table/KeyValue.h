#pragma once

#include <QtCore/QHashFunctions>
#include <QtCore/QString>
#include <optional>

namespace orvanta::widgets::controls::table {

// A plain key and value, both possibly absent, for key/value tables.
struct KeyValue
{
    std::optional<QString> key;
    std::optional<QString> value;

    friend bool operator==(const KeyValue&, const KeyValue&) = default;

    // 31 × hash(key) + hash(value); an absent part hashes to 0.
    size_t hashValue() const
    {
        const size_t keyHash = key ? qHash(*key) : 0;
        const size_t valueHash = value ? qHash(*value) : 0;
        return 31 * keyHash + valueHash;
    }
    // "Key: a, Value: b"; an absent part reads "null".
    QString toString() const
    {
        return QStringLiteral("Key: ") + key.value_or(QStringLiteral("null")) + QStringLiteral(", Value: ")
            + value.value_or(QStringLiteral("null"));
    }
};

inline size_t qHash(const KeyValue& keyValue, size_t seed = 0)
{
    return keyValue.hashValue() ^ seed;
}

} // namespace orvanta::widgets::controls::table
