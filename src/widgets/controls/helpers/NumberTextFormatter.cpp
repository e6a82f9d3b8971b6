#include "widgets/controls/helpers/NumberTextFormatter.h"

namespace orvanta::widgets::controls::helpers {

namespace {

__extension__ typedef __int128 Int128;

bool isNumberShape(const QString& text)
{
    qsizetype i = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

} // namespace

NumberTextFormatter::NumberTextFormatter(qint64 min, qint64 max, QObject* parent)
    : QValidator(parent)
    , m_min(min)
    , m_max(max)
{ }

QValidator::State NumberTextFormatter::validate(QString& input, int&) const
{
    return check(input);
}

QValidator::State NumberTextFormatter::check(const QString& text) const
{
    if (!isNumberShape(text)) {
        return Invalid;
    }
    if (text.isEmpty()) {
        return Acceptable;
    }
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (text.size() == 1 && negative) {
        return m_min < 0 ? Intermediate : Invalid;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok) {
        return Invalid;
    }
    if (value >= m_min && value <= m_max) {
        return Acceptable;
    }
    return canGrowIntoRange(negative ? text.mid(1) : text, negative) ? Intermediate : Invalid;
}

// Whether appending digits to the text gives a number within [min, max].
bool NumberTextFormatter::canGrowIntoRange(const QString& digits, bool negative) const
{
    Int128 magnitude = 0;
    for (QChar c : digits) {
        magnitude = magnitude * 10 + (c.unicode() - u'0');
    }
    Int128 scale = 1;
    for (int extra = 1; extra <= 19; ++extra) {
        scale *= 10;
        const Int128 low = magnitude * scale;
        const Int128 high = low + scale - 1;
        const Int128 from = negative ? -high : low;
        const Int128 to = negative ? -low : high;
        if (from > Int128(INT64_MAX) || to < Int128(INT64_MIN)) {
            return false;
        }
        if (to >= m_min && from <= m_max) {
            return true;
        }
        if ((!negative && from > m_max) || (negative && to < m_min)) {
            return false;
        }
    }
    return false;
}

} // namespace orvanta::widgets::controls::helpers
