#include "common/util/VeBytesFormatter.h"

#include <QtCore/QLocale>
#include <cmath>

namespace orvanta::common::util {

QString VeBytesFormatter::byteCountToDisplaySize(qint64 count, int decimals)
{
    if (count < 1024) {
        return QString::number(count) + QStringLiteral(" bytes");
    }
    const int exponent = int(std::log(double(count)) / 6.931471805599453);
    const QChar unit = QStringLiteral("KMGTPE").at(std::clamp(exponent, 1, 6) - 1);
    const double value = double(count) / std::pow(1024.0, exponent);
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals) + QLatin1Char(' ') + unit + QLatin1Char('B');
}

} // namespace orvanta::common::util
