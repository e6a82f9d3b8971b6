#pragma once

#include <QtCore/QString>

namespace orvanta::common::util {

class VeBytesFormatter
{
public:
    // Below 1024: "N bytes"; else the value in K, M, G, T, P or E units with
    // the given decimals and the locale's separator: 1536 gives "1.50 KB".
    static QString byteCountToDisplaySize(qint64 count, int decimals);
};

} // namespace orvanta::common::util
