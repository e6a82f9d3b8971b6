#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace orvanta::pt::model {

// One record header as Kafka carries it: the key and the value bytes (absent for a
// null value). A record may repeat a key; its headers keep their order.
struct MessageHeader
{
    QString key;
    std::optional<QByteArray> value;

    // The value decoded as UTF-8; absent for a null value.
    std::optional<QString> text() const
    {
        return value ? std::optional<QString>(QString::fromUtf8(*value)) : std::nullopt;
    }

    bool operator==(const MessageHeader&) const = default;
    size_t hashValue() const { return qHash(key) * 31 + (value ? qHash(*value) : 43); }
    QString toString() const { return key + QLatin1Char('=') + text().value_or(QStringLiteral("null")); }
};

using MessageHeaders = QList<MessageHeader>;

} // namespace orvanta::pt::model
