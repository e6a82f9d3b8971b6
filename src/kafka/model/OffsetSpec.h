#pragma once

#include <QtCore/QtGlobal>

namespace orvanta::pt::model::kafka {

// Which offset a list-offsets request asks for: the earliest, the latest, or
// the first whose timestamp is at or after the given one.
class OffsetSpec
{
public:
    static OffsetSpec earliest() { return OffsetSpec(-2); }
    static OffsetSpec latest() { return OffsetSpec(-1); }
    static OffsetSpec forTimestamp(qint64 timestamp) { return OffsetSpec(timestamp); }

    // The protocol's value: -2 earliest, -1 latest, else a timestamp.
    qint64 value() const { return m_value; }
    bool isEarliest() const { return m_value == -2; }
    bool isLatest() const { return m_value == -1; }

    friend bool operator==(const OffsetSpec&, const OffsetSpec&) = default;

private:
    explicit OffsetSpec(qint64 value)
        : m_value(value)
    { }
    qint64 m_value;
};

} // namespace orvanta::pt::model::kafka
