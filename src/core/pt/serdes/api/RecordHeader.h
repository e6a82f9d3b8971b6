#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <optional>

namespace orvanta::pt::serdes::api {

// One Kafka record header: its key and its value bytes (absent for a null value).
struct RecordHeader
{
    QString key;
    std::optional<QByteArray> value;

    bool operator==(const RecordHeader&) const = default;
};

} // namespace orvanta::pt::serdes::api
