/*
 * Converts between JSON nodes and Avro values for logical types such as dates, times, decimals and
 * UUIDs. A schema's logical type is first looked up with find, and the resulting type then selects
 * the branch in jsonToAvro or avroToJson. Reading goes through strict parsers that share a
 * position in the text, and each caller checks that nothing is left over. Points in time are held
 * as whole seconds since 1970 plus non-negative nanoseconds, and the text functions rely on that
 * form. A wrong node kind raises JsonAvroConversionException, malformed text
 * std::invalid_argument.
 */
#include "pt/jsonschema/LogicalTypeConversion.h"

#include "common/util/SaturatingMath.h"
#include "model/exception/JsonAvroConversionException.h"
#include "pt/util/DecimalText.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUuid>
#include <charconv>
#include <limits>
#include <stdexcept>

namespace orvanta::pt::jsonschema {

using orvanta::avro::AvroSchema;
using orvanta::avro::AvroValue;
using util::JsonNode;

namespace {

// 86,400,000,000,000, the exclusive upper limit that timeOfDay checks against.
constexpr std::int64_t kNanosPerDay = 86400LL * 1000000000LL;

// Being noreturn, it can end a switch case in jsonToAvro without control falling into the next
// one.
[[noreturn]] void cannotConvert(const JsonNode& node, const char* logicalName)
{
    throw exception::JsonAvroConversionException(QStringLiteral("node '%1' can't be converted to %2 logical type")
                                                     .arg(node.toQString(), QString::fromLatin1(logicalName)));
}

// A number held as DOUBLE is refused even when its value is whole.
bool isIntegral(const JsonNode& node)
{
    return node.kind() == JsonNode::Kind::NUMBER
        && (node.numberKind() == JsonNode::NumberKind::INT || node.numberKind() == JsonNode::NumberKind::LONG);
}

// The index is the zero-based place in the text where the failing part begins.
[[noreturn]] void parseFailure(const QString& text, int index)
{
    throw std::invalid_argument(
        "Text '" + text.toStdString() + "' could not be parsed at index " + std::to_string(index));
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 *
    // 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    // Rounds down for negative years too, which keeps yoe within 0 to 399: y = -1 gives era -1 and
    // yoe 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // From March on, month lengths repeat in runs of five that add up to 153 days, so this yields
    // the days before the month without a table.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + std::int64_t(doe) - 719468;
}

void civilFromDays(std::int64_t z, std::int64_t* year, unsigned* month, unsigned* day)
{
    // Undoes daysFromCivil: the shift makes day 0 the first of March of year 0. Day 0 of 1970
    // becomes 719468, then era 4, doe 135080, yoe 369, doy 306 and mp 10, which is January 1 of
    // 1969 + 1.
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // Takes out the leap days passed so far before dividing by 365; otherwise the last days of a
    // long era would count as a later year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = std::int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    *day = doy - (153 * mp + 2) / 5 + 1;
    *month = mp < 10 ? mp + 3 : mp - 9;
    *year = y + (*month <= 2);
}

bool isLeap(std::int64_t y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

unsigned daysInMonth(std::int64_t y, unsigned m)
{
    static const unsigned days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    // The month must be 1 to 12, since it indexes the table directly.
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// Parses "yyyy-MM-dd" strictly from text at *pos.
std::int64_t parseDate(const QString& text, int* pos)
{
    // A year is four digits without a sign, or five to nine digits with one. The match has to
    // start exactly at *pos, but may end before the text does; callers check the rest.
    static const QRegularExpression re(QStringLiteral("\\G([+-]\\d{5,9}|\\d{4})-(\\d{2})-(\\d{2})"));
    const auto match
        = re.match(text, *pos, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    if (!match.hasMatch())
        parseFailure(text, *pos);
    const std::int64_t y = match.captured(1).toLongLong();
    const unsigned m = match.captured(2).toUInt();
    const unsigned d = match.captured(3).toUInt();
    // The month is tested first because daysInMonth can't take one outside 1 to 12. February 29
    // passes only in leap years.
    if (m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m))
        throw std::invalid_argument("Text '" + text.toStdString() + "' could not be parsed: Invalid date");
    *pos = int(match.capturedEnd(0));
    return daysFromCivil(y, m, d);
}

// Parses "HH:mm[:ss[.f{0,9}]]" strictly; seconds may be required.
std::int64_t parseTime(const QString& text, int* pos, bool secondsRequired)
{
    // A fraction can only follow seconds, and may be empty after its dot. A tenth fraction digit
    // isn't matched but left in the text, where the caller's next check rejects it.
    static const QRegularExpression re(QStringLiteral("\\G(\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{0,9}))?)?"));
    const auto match
        = re.match(text, *pos, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    if (!match.hasMatch() || (secondsRequired && match.captured(3).isEmpty()))
        parseFailure(text, *pos);
    const int h = match.captured(1).toInt();
    const int m = match.captured(2).toInt();
    const int s = match.captured(3).isEmpty() ? 0 : match.captured(3).toInt();
    // Neither 24:00 nor a leap second of 60 is accepted.
    if (h > 23 || m > 59 || s > 59)
        throw std::invalid_argument("Text '" + text.toStdString() + "' could not be parsed: Invalid time");
    QString fraction = match.captured(4);
    std::int64_t nanos = 0;
    // Pads on the right to nine digits, so the fraction reads as nanoseconds: ".5" becomes
    // 500000000, not 5.
    if (!fraction.isEmpty())
        nanos = QString(fraction + QString(9 - fraction.size(), QLatin1Char(u'0'))).toLongLong();
    *pos = int(match.capturedEnd(0));
    return ((std::int64_t(h) * 60 + m) * 60 + s) * 1000000000LL + nanos;
}

// Brings any split of seconds and nanoseconds into the one form with nanos from 0 to 999999999.
// Whole seconds within nanos are carried over first, which lets parsers pass a full time of day.
AvroValue instantOf(std::int64_t seconds, std::int64_t nanos, AvroValue::Kind kind = AvroValue::Kind::Instant)
{
    seconds += nanos / 1000000000;
    nanos %= 1000000000;
    // Division truncates toward zero, so times before 1970 can leave a negative rest. For -1500 ms
    // the input is -1 s and -500000000 ns, and the result is -2 s and 500000000 ns.
    if (nanos < 0) {
        nanos += 1000000000;
        --seconds;
    }
    AvroValue v;
    v.kind = kind;
    v.number = seconds;
    v.nanos = std::int32_t(nanos);
    return v;
}

// Reads date, 'T', time and a mandatory 'Z' or numeric offset; both letters may be lower case.
// Seconds are required here, though parseLocalDateTime does without them.
AvroValue parseInstant(const QString& text)
{
    int pos = 0;
    const std::int64_t days = parseDate(text, &pos);
    if (pos >= text.size() || text.at(pos).toUpper() != QLatin1Char('T'))
        parseFailure(text, pos);
    ++pos;
    const std::int64_t nanosOfDay = parseTime(text, &pos, true);
    std::int64_t offsetSeconds = 0;
    if (pos < text.size() && text.at(pos).toUpper() == QLatin1Char('Z')) {
        ++pos;
    } else {
        // An offset needs a sign, hours and minutes, with seconds optional. The hours may not
        // exceed 18.
        static const QRegularExpression re(QStringLiteral("\\G([+-])(\\d{2}):(\\d{2})(?::(\\d{2}))?"));
        const auto match
            = re.match(text, pos, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch())
            parseFailure(text, pos);
        const int h = match.captured(2).toInt();
        const int m = match.captured(3).toInt();
        const int s = match.captured(4).isEmpty() ? 0 : match.captured(4).toInt();
        if (h > 18 || m > 59 || s > 59)
            throw std::invalid_argument("Text '" + text.toStdString() + "' could not be parsed: Invalid offset");
        offsetSeconds = (std::int64_t(h) * 3600 + m * 60 + s) * (match.captured(1) == QLatin1String("-") ? -1 : 1);
        pos = int(match.capturedEnd(0));
    }
    if (pos != text.size())
        parseFailure(text, pos);
    // The offset is subtracted to reach UTC: 1970-01-01T02:00:00+02:00 gives -7200 s plus 7200 s
    // of day, thus 0.
    return instantOf(days * 86400 - offsetSeconds, nanosOfDay);
}

// Takes no zone, so a trailing 'Z' fails the end check. The result counts seconds as if the local
// time were UTC and differs from an instant only in its kind.
AvroValue parseLocalDateTime(const QString& text)
{
    int pos = 0;
    const std::int64_t days = parseDate(text, &pos);
    if (pos >= text.size() || text.at(pos).toUpper() != QLatin1Char('T'))
        parseFailure(text, pos);
    ++pos;
    const std::int64_t nanosOfDay = parseTime(text, &pos, false);
    if (pos != text.size())
        parseFailure(text, pos);
    return instantOf(days * 86400, nanosOfDay, AvroValue::Kind::LocalDateTime);
}

AvroValue timeOfDay(std::int64_t nanos)
{
    // Numbers from JSON arrive here unchecked, so this is what keeps a time within one day.
    if (nanos < 0 || nanos >= kNanosPerDay)
        throw std::invalid_argument(
            "Invalid value for NanoOfDay (valid values 0 - 86399999999999): " + std::to_string(nanos));
    AvroValue v;
    v.kind = AvroValue::Kind::TimeOfDay;
    v.number = nanos;
    return v;
}

// Unscaled digits and scale of a decimal text.
AvroValue parseDecimal(const std::string& text)
{
    const util::DecimalParts parts = util::splitDecimal(text);
    AvroValue v;
    v.kind = AvroValue::Kind::Decimal;
    // The sign is stored in front of the digits, and decimalText has to take it off again before
    // placing the point.
    v.text = QString::fromStdString((parts.negative ? "-" : "") + parts.digits);
    v.scale = std::int32_t(parts.scale);
    return v;
}

// Writes plain notation without an exponent. A negative scale appends zeros, so "12" with scale -3
// gives "12000", while zero stays "0".
std::string decimalText(const AvroValue& value)
{
    std::string digits = value.text.toStdString();
    const bool negative = !digits.empty() && digits[0] == '-';
    if (negative)
        digits.erase(0, 1);
    std::string out = negative ? "-" : "";
    if (value.scale <= 0) {
        out += digits;
        if (digits != "0")
            out += std::string(size_t(-value.scale), '0');
        return out;
    }
    const size_t scale = size_t(value.scale);
    // Ensures at least one digit before the point: "-5" with scale 3 is padded to "0005" and comes
    // out as "-0.005".
    if (digits.size() <= scale)
        digits = std::string(scale - digits.size() + 1, '0') + digits;
    out += digits.substr(0, digits.size() - scale) + "." + digits.substr(digits.size() - scale);
    return out;
}

QString twoDigits(std::int64_t v)
{
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}

} // namespace

const QList<LogicalTypeConversion::Type>& LogicalTypeConversion::values()
{
    // find searches only this list, so a type left out of it is never recognised in a schema.
    static const QList<Type> all { Type::UUID, Type::DECIMAL, Type::DATE, Type::TIME_MILLIS, Type::TIME_MICROS,
        Type::TIMESTAMP_MILLIS, Type::TIMESTAMP_MICROS, Type::LOCAL_TIMESTAMP_MILLIS, Type::LOCAL_TIMESTAMP_MICROS };
    return all;
}

QString LogicalTypeConversion::logicalTypeName(Type type)
{
    switch (type) {
    case Type::UUID:
        return QStringLiteral("uuid");
    case Type::DECIMAL:
        return QStringLiteral("decimal");
    case Type::DATE:
        return QStringLiteral("date");
    case Type::TIME_MILLIS:
        return QStringLiteral("time-millis");
    case Type::TIME_MICROS:
        return QStringLiteral("time-micros");
    case Type::TIMESTAMP_MILLIS:
        return QStringLiteral("timestamp-millis");
    case Type::TIMESTAMP_MICROS:
        return QStringLiteral("timestamp-micros");
    case Type::LOCAL_TIMESTAMP_MILLIS:
        return QStringLiteral("local-timestamp-millis");
    case Type::LOCAL_TIMESTAMP_MICROS:
        return QStringLiteral("local-timestamp-micros");
    }
    return {};
}

std::optional<LogicalTypeConversion::Type> LogicalTypeConversion::find(const AvroSchema& schema)
{
    // No logical type and an unknown one both give nullopt, so the caller can't tell them apart.
    // Names match regardless of case.
    if (!schema.logicalType)
        return std::nullopt;
    for (Type type : values())
        if (logicalTypeName(type).compare(*schema.logicalType, Qt::CaseInsensitive) == 0)
            return type;
    return std::nullopt;
}

QString LogicalTypeConversion::jsonSchemaType(Type type)
{
    // Must agree with avroToJson, which makes a decimal node for DECIMAL and string nodes for the
    // rest.
    return type == Type::DECIMAL ? QStringLiteral("number") : QStringLiteral("string");
}

QString LogicalTypeConversion::jsonSchemaFormat(Type type)
{
    switch (type) {
    case Type::UUID:
        return QStringLiteral("uuid");
    case Type::DECIMAL:
        return {};
    case Type::DATE:
        return QStringLiteral("date");
    case Type::TIME_MILLIS:
    case Type::TIME_MICROS:
        return QStringLiteral("time");
    // Covers the timestamps, local ones included, although local text carries no zone.
    default:
        return QStringLiteral("date-time");
    }
}

// The schema is merely handed on in the local timestamp case. A decimal therefore keeps the scale
// of its own text, and no precision or scale from the schema is applied here.
AvroValue LogicalTypeConversion::jsonToAvro(Type type, const JsonNode& node, const AvroSchema& schema)
{
    switch (type) {
    case Type::UUID: {
        if (node.kind() != JsonNode::Kind::STRING)
            throw exception::JsonAvroConversionException(
                QStringLiteral("%1 node has unexpected type, allowed types [STRING], actual type %2")
                    .arg(node.toQString(), JsonNode::kindName(node.kind())));
        // Groups may be shorter than usual and are filled with zeros below: "1-2-3-4-5" becomes
        // "00000001-0002-0003-0004-000000000005". The four hyphens in the pattern guarantee the
        // five parts that the loop indexes.
        static const QRegularExpression re(
            QStringLiteral("^[0-9a-fA-F]{1,8}-[0-9a-fA-F]{1,4}-[0-9a-fA-F]{1,4}-[0-9a-fA-F]{1,4}-[0-9a-fA-F]{1,12}$"));
        const QString text = QString::fromStdString(node.text());
        if (!re.match(text).hasMatch())
            throw std::invalid_argument("Invalid UUID string: " + node.text());
        const QStringList parts = text.split(QLatin1Char('-'));
        const int widths[] = { 8, 4, 4, 4, 12 };
        QString canonical;
        for (int i = 0; i < 5; ++i)
            canonical += (i ? QStringLiteral("-") : QString())
                + parts[i].rightJustified(widths[i], QLatin1Char('0')).toLower();
        AvroValue v;
        v.kind = AvroValue::Kind::Uuid;
        v.text = canonical;
        return v;
    }
    case Type::DECIMAL:
        if (node.kind() == JsonNode::Kind::STRING)
            return parseDecimal(node.text());
        if (node.kind() == JsonNode::Kind::NUMBER) {
            if (node.numberKind() == JsonNode::NumberKind::DOUBLE) {
                // The digits as written: a double would round 12345678901234.5678.
                if (!node.sourceText().empty())
                    return parseDecimal(node.sourceText());
                // Used when the node has no source text. to_chars gives the shortest digits that
                // read back as the same double, well under 64 characters, and may choose an
                // exponent form such as 1e+20, so parseDecimal has to cope with that.
                char buffer[64];
                const auto result = std::to_chars(buffer, buffer + sizeof buffer, node.doubleValue());
                return parseDecimal(std::string(buffer, result.ptr));
            }
            return parseDecimal(node.text());
        }
        cannotConvert(node, "decimal");
    case Type::DATE:
        // Only INT is taken as a day count, where 0 is 1970-01-01; a LONG node ends in
        // cannotConvert.
        if (node.kind() == JsonNode::Kind::NUMBER && node.numberKind() == JsonNode::NumberKind::INT) {
            AvroValue v;
            v.kind = AvroValue::Kind::Date;
            v.number = node.intValue();
            return v;
        }
        if (node.kind() == JsonNode::Kind::STRING) {
            const QString text = QString::fromStdString(node.text());
            int pos = 0;
            const std::int64_t days = parseDate(text, &pos);
            // Rejects a date followed by anything else, such as a time starting at index 10.
            if (pos != text.size())
                parseFailure(text, pos);
            AvroValue v;
            v.kind = AvroValue::Kind::Date;
            v.number = days;
            return v;
        }
        cannotConvert(node, "date");
    case Type::TIME_MILLIS:
    case Type::TIME_MICROS: {
        const bool millis = type == Type::TIME_MILLIS;
        // The number is scaled to nanoseconds and then range-checked, so 86399999 is the last
        // accepted millisecond and 86400000 is refused.
        if (isIntegral(node))
            return timeOfDay(common::util::saturatingMultiply(node.intValue(), millis ? 1000000 : 1000));
        if (node.kind() == JsonNode::Kind::STRING) {
            const QString text = QString::fromStdString(node.text());
            int pos = 0;
            const std::int64_t nanos = parseTime(text, &pos, false);
            if (pos != text.size())
                parseFailure(text, pos);
            return timeOfDay(nanos);
        }
        cannotConvert(node, millis ? "time-millis" : "time-micros");
    }
    case Type::TIMESTAMP_MILLIS:
    case Type::TIMESTAMP_MICROS: {
        const bool millis = type == Type::TIMESTAMP_MILLIS;
        if (isIntegral(node)) {
            const std::int64_t n = node.intValue();
            if (millis) {
                // Splitting before scaling keeps the product small even for very large n. The rest
                // has the sign of n, which instantOf corrects: 1500 gives 1 s and 500000000 ns.
                std::int64_t seconds = n / 1000;
                std::int64_t rest = n % 1000;
                return instantOf(seconds, rest * 1000000);
            }
            // For n = -1 this passes 0 s and -1000 ns, stored as -1 s and 999999000 ns.
            return instantOf(n / 1000000, (n % 1000000) * 1000);
        }
        if (node.kind() == JsonNode::Kind::STRING)
            return parseInstant(QString::fromStdString(node.text()));
        cannotConvert(node, millis ? "timestamp-millis" : "timestamp-micros");
    }
    case Type::LOCAL_TIMESTAMP_MILLIS:
    case Type::LOCAL_TIMESTAMP_MICROS: {
        if (node.kind() == JsonNode::Kind::STRING)
            return parseLocalDateTime(QString::fromStdString(node.text()));
        // Numbers count the same way as for the matching timestamp type, so that branch does the
        // work and only the kind is changed afterwards. Strings must be handled before this, since
        // parseInstant would demand an offset.
        AvroValue instant = jsonToAvro(
            type == Type::LOCAL_TIMESTAMP_MILLIS ? Type::TIMESTAMP_MILLIS : Type::TIMESTAMP_MICROS, node, schema);
        instant.kind = AvroValue::Kind::LocalDateTime;
        return instant;
    }
    }
    throw std::logic_error("unknown logical type");
}

JsonNode LogicalTypeConversion::avroToJson(Type type, const AvroValue& value)
{
    // DECIMAL is decided by the requested type; everything after it goes by the kind of the value
    // and ignores the type.
    if (type == Type::DECIMAL) {
        if (value.kind != AvroValue::Kind::Decimal)
            throw std::invalid_argument("Value is not a decimal");
        return JsonNode::decimal(decimalText(value));
    }
    switch (value.kind) {
    case AvroValue::Kind::Uuid:
        return JsonNode::string(value.text.toStdString());
    case AvroValue::Kind::Date:
        return JsonNode::string(dateText(value.number).toStdString());
    case AvroValue::Kind::TimeOfDay:
        return JsonNode::string(timeText(value.number).toStdString());
    case AvroValue::Kind::Instant:
        return JsonNode::string(instantText(value.number, value.nanos).toStdString());
    case AvroValue::Kind::LocalDateTime:
        return JsonNode::string(localDateTimeText(value.number, value.nanos).toStdString());
    case AvroValue::Kind::String:
        return JsonNode::string(value.text.toStdString());
    // A plain integer is written as its digits in a string, with no conversion to a date or time.
    case AvroValue::Kind::Int:
    case AvroValue::Kind::Long:
        return JsonNode::string(std::to_string(value.number));
    default:
        return JsonNode::string(value.text.toStdString());
    }
}

QString LogicalTypeConversion::dateText(std::int64_t epochDay)
{
    std::int64_t y = 0;
    unsigned m = 0;
    unsigned d = 0;
    civilFromDays(epochDay, &y, &m, &d);
    QString year;
    // Years above 9999 get a plus sign, which parseDate requires for five or more digits. Others
    // are padded to four: 5 becomes "0005" and -44 becomes "-0044".
    if (y > 9999)
        year = QStringLiteral("+") + QString::number(y);
    else if (y < 0)
        year = QStringLiteral("-") + QString::number(-y).rightJustified(4, QLatin1Char('0'));
    else
        year = QString::number(y).rightJustified(4, QLatin1Char('0'));
    return year + QLatin1Char('-') + twoDigits(m) + QLatin1Char('-') + twoDigits(d);
}

// Expects a value within one day, and writes the shortest form: "09:30", "09:30:15" or
// "09:30:15.250". Seconds go only when the fraction is zero as well.
QString LogicalTypeConversion::timeText(std::int64_t nanosOfDay)
{
    const std::int64_t nanos = nanosOfDay % 1000000000;
    const std::int64_t totalSeconds = nanosOfDay / 1000000000;
    const std::int64_t s = totalSeconds % 60;
    const std::int64_t m = (totalSeconds / 60) % 60;
    const std::int64_t h = totalSeconds / 3600;
    QString out = twoDigits(h) + QLatin1Char(':') + twoDigits(m);
    if (s == 0 && nanos == 0)
        return out;
    out += QLatin1Char(':') + twoDigits(s);
    if (nanos == 0)
        return out;
    // The fraction has three, six or nine digits, whichever is the fewest that loses nothing: 1000
    // ns is written as ".000001".
    if (nanos % 1000000 == 0)
        return out + QLatin1Char('.') + QString::number(nanos / 1000000).rightJustified(3, QLatin1Char('0'));
    if (nanos % 1000 == 0)
        return out + QLatin1Char('.') + QString::number(nanos / 1000).rightJustified(6, QLatin1Char('0'));
    return out + QLatin1Char('.') + QString::number(nanos).rightJustified(9, QLatin1Char('0'));
}

QString LogicalTypeConversion::instantText(std::int64_t epochSeconds, std::int32_t nanos)
{
    std::int64_t days = epochSeconds / 86400;
    std::int64_t secondOfDay = epochSeconds % 86400;
    // Moves to the previous day for times before 1970: -1 gives day -1 and second 86399, hence
    // 1969-12-31T23:59:59Z.
    if (secondOfDay < 0) {
        secondOfDay += 86400;
        --days;
    }
    // Seconds are written even when zero, because parseInstant insists on them.
    QString out = dateText(days) + QLatin1Char('T') + twoDigits(secondOfDay / 3600) + QLatin1Char(':')
        + twoDigits((secondOfDay / 60) % 60) + QLatin1Char(':') + twoDigits(secondOfDay % 60);
    if (nanos != 0) {
        QString fraction = QString::number(nanos).rightJustified(9, QLatin1Char('0'));
        // Drops trailing groups of three zeros, so 500000000 leaves "500". The loop can't use up
        // the whole fraction, as nanos isn't zero here.
        while (fraction.endsWith(QLatin1String("000")))
            fraction.chop(3);
        out += QLatin1Char('.') + fraction;
    }
    return out + QLatin1Char('Z');
}

QString LogicalTypeConversion::localDateTimeText(std::int64_t epochSeconds, std::int32_t nanos)
{
    std::int64_t days = epochSeconds / 86400;
    std::int64_t secondOfDay = epochSeconds % 86400;
    if (secondOfDay < 0) {
        secondOfDay += 86400;
        --days;
    }
    // Uses timeText, so zero seconds are left out and midnight reads "T00:00", which
    // parseLocalDateTime accepts.
    return dateText(days) + QLatin1Char('T') + timeText(secondOfDay * 1000000000LL + nanos);
}

} // namespace orvanta::pt::jsonschema
