#pragma once

#include <QtCore/QString>
#include <QtCore/QTime>

namespace orvanta::common::util {

class VeDateFormatUtils
{
public:
    // The time-of-day pattern "HH:mm:ss".
    static const QString HH_MM_SS;
    static QString formatTime(const QTime& time) { return time.toString(HH_MM_SS); }

    // "1y 1d 1h 1m 1s", each part only when not zero; "0s" when all are.
    // Throws std::invalid_argument "Duration must be non-negative".
    static QString formatDuration(qint64 milliseconds);
};

} // namespace orvanta::common::util
