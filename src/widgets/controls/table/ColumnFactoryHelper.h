#pragma once

#include "model/support/Decimal.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <optional>

namespace orvanta::widgets::controls::table {

// Raw cell values of numeric columns. -1 (a 32-bit integer) marks a missing
// value, so such cells sort before every real value and show "N/A".
class ColumnFactoryHelper
{
public:
    // A signed decimal 32-bit integer (optional "+" or "-", no blanks); -1 when
    // the text is absent or empty, and, with a warning, when it is no such number.
    static QVariant getReadonlyIntWrapper(const QString& text);

    // -1 when absent or below zero; else the value as int, qlonglong or double.
    static QVariant getReadonlyNumberWrapper(std::optional<qint32> number);
    static QVariant getReadonlyNumberWrapper(std::optional<qint64> number);
    static QVariant getReadonlyNumberWrapper(const std::optional<model::support::Decimal>& number);

    // "N/A" when absent or below zero; else the number in the default locale
    // with digit grouping and at most three fraction digits, rounded half-even.
    static QString valueOrNa(std::optional<qint32> number);
    static QString valueOrNa(std::optional<qint64> number);
    static QString valueOrNa(std::optional<double> number);
    static QString valueOrNa(const std::optional<model::support::Decimal>& number);
    // The same for a raw value (int, qlonglong, double or Decimal; invalid is absent).
    static QString valueOrNa(const QVariant& number);
};

} // namespace orvanta::widgets::controls::table
