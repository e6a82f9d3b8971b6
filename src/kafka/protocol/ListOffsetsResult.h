#pragma once

#include <QtCore/QtGlobal>

namespace orvanta::kafka::protocol {

// Special timestamps of a ListOffsets query; any other value >= 0 asks for the
// first offset whose timestamp is at or after it.
namespace OffsetSpec {
constexpr qint64 Latest = -1;
constexpr qint64 Earliest = -2;
constexpr qint64 MaxTimestamp = -3;
} // namespace OffsetSpec

enum class IsolationLevel : qint8 { ReadUncommitted = 0, ReadCommitted = 1 };

struct ListOffsetsResult
{
    qint16 errorCode = 0;
    qint64 offset = -1; // -1 when no offset matches
    qint64 timestamp = -1;
    int leaderEpoch = -1;

    friend bool operator==(const ListOffsetsResult&, const ListOffsetsResult&) = default;
};

} // namespace orvanta::kafka::protocol
