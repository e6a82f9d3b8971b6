#include "common/util/LocalDateTimes.h"

#include <QtCore/QDateTime>
#include <algorithm>
#include <optional>

namespace orvanta::common::util {

qint64 LocalDateTimes::toEpochMillis(const QDate& date, const QTime& time, const QTimeZone& zone)
{
    // The wall-clock reading as if it were UTC; the instant is that minus the offset.
    const qint64 wall = QDateTime(date, time, QTimeZone::utc()).toMSecsSinceEpoch();
    constexpr qint64 kDay = 24LL * 60 * 60 * 1000;
    const auto offsetAt = [&](qint64 instant) {
        return qint64(zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(instant, QTimeZone::utc()))) * 1000;
    };
    // A day before and after the reading lie on either side of any one transition.
    const qint64 before = offsetAt(wall - kDay);
    const qint64 after = offsetAt(wall + kDay);
    std::optional<qint64> found;
    for (const qint64 offset : { before, after }) {
        const qint64 instant = wall - offset;
        if (offsetAt(instant) == offset)
            found = found ? std::min(*found, instant) : instant;
    }
    if (found)
        return *found;
    // In a gap: read with the offset before it, which moves the time forward by the gap.
    return wall - before;
}

qint64 LocalDateTimes::toEpochMillis(const QDate& date, const QTime& time)
{
    return toEpochMillis(date, time, QTimeZone::systemTimeZone());
}

} // namespace orvanta::common::util
