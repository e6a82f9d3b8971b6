#pragma once

#include <QtCore/QDate>
#include <QtCore/QTime>
#include <QtCore/QTimeZone>

namespace orvanta::common::util {

// Local dates and times of a time zone turned into instants.
class LocalDateTimes
{
public:
    // Milliseconds since the epoch of the date and time read in the zone. A time
    // in a daylight-saving gap moves forward by the length of the gap; in an
    // overlap the earlier of the two instants is taken.
    static qint64 toEpochMillis(const QDate& date, const QTime& time, const QTimeZone& zone);
    // The same in the system's time zone.
    static qint64 toEpochMillis(const QDate& date, const QTime& time);
};

} // namespace orvanta::common::util
