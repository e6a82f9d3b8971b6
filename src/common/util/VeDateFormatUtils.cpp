#include "common/util/VeDateFormatUtils.h"

#include <stdexcept>

namespace orvanta::common::util {

const QString VeDateFormatUtils::HH_MM_SS = QStringLiteral("HH:mm:ss");

QString VeDateFormatUtils::formatDuration(qint64 milliseconds)
{
    if (milliseconds < 0) {
        throw std::invalid_argument("Duration must be non-negative");
    }
    const qint64 seconds = milliseconds / 1000;
    const qint64 minutes = seconds / 60;
    const qint64 hours = minutes / 60;
    const qint64 days = hours / 24;
    const qint64 years = days / 365;
    QString result;
    const std::pair<qint64, const char*> parts[] = { { years, "y " }, { days % 365, "d " }, { hours % 24, "h " },
        { minutes % 60, "m " }, { seconds % 60, "s " } };
    for (const auto& [amount, suffix] : parts) {
        if (amount != 0) {
            result += QString::number(amount) + QLatin1String(suffix);
        }
    }
    result = result.trimmed();
    return result.isEmpty() ? QStringLiteral("0s") : result;
}

} // namespace orvanta::common::util
