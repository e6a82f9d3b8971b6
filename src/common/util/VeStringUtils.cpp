#include "common/util/VeStringUtils.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <limits>

namespace orvanta::common::util {

bool VeStringUtils::isBlank(const QString& text)
{
    for (QChar c : text) {
        if (!c.isSpace()) {
            return false;
        }
    }
    return true;
}

QByteArray VeStringUtils::getsBytesOrEmpty(const QString& text)
{
    static const QByteArray empty;
    return text.isNull() ? empty : text.toUtf8();
}

namespace {
template <typename T> std::optional<T> parseStrict(const QString& text)
{
    if (text.isEmpty()) {
        return std::nullopt;
    }
    qsizetype i = text.at(0) == u'-' ? 1 : 0;
    if (i == text.size()) {
        return std::nullopt;
    }
    for (qsizetype j = i; j < text.size(); ++j) {
        if (text.at(j) < u'0' || text.at(j) > u'9') {
            return std::nullopt;
        }
    }
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) {
        return std::nullopt;
    }
    return T(value);
}
} // namespace

std::optional<qint32> VeStringUtils::safeIntOrNull(const QString& text)
{
    return parseStrict<qint32>(text);
}

std::optional<qint64> VeStringUtils::safeLongOrNull(const QString& text)
{
    return parseStrict<qint64>(text);
}

QString VeStringUtils::capitalizeFirst(const QString& text)
{
    if (text.size() < 2) {
        return text.toUpper();
    }
    return text.left(1).toUpper() + text.mid(1).toLower();
}

QString VeStringUtils::trimControl(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start).unicode() <= 0x20) {
        ++start;
    }
    while (end > start && text.at(end - 1).unicode() <= 0x20) {
        --end;
    }
    return text.mid(start, end - start);
}

bool VeStringUtils::isValidHttpUrl(const QString& text)
{
    if (text.isNull()) {
        return false;
    }
    const QString trimmed = trimControl(text);
    const qsizetype colon = trimmed.indexOf(QLatin1Char(':'));
    if (colon <= 0) {
        return false;
    }
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    return scheme == QStringLiteral("http") || scheme == QStringLiteral("https");
}

QString VeStringUtils::limitStringLength(const QString& text, int max)
{
    if (text.isNull()) {
        return QString(QStringLiteral(""));
    }
    if (text.size() <= max) {
        return text;
    }
    return text.left(std::max(0, max - 3)) + QStringLiteral("...");
}

QString VeStringUtils::removeNewlinesAndDuplicateWhitespace(const QString& text, int max)
{
    QString result = text.size() > max ? text.left(max) + QStringLiteral("...") : text;
    result = removeNewlines(result);
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    result.replace(whitespace, QStringLiteral(" "));
    return result;
}

QString VeStringUtils::removeNewlines(const QString& text)
{
    QString result = text;
    result.remove(QStringLiteral("\r\n"));
    result.remove(QLatin1Char('\n'));
    return result;
}

QString VeStringUtils::removeEmptyLines(const QString& text)
{
    // A line of whitespace only, together with its line break.
    static const QRegularExpression emptyLine(QStringLiteral("(?m)^[ \\t\\f\\x0B]*(\\r?\\n)"));
    QString result = text;
    result.replace(emptyLine, QString());
    return result;
}

QString VeStringUtils::quote(const QString& text, const QString& specialCharacters, QChar escape)
{
    if (text.isNull()) {
        return QString(QStringLiteral(""));
    }
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (c == escape || specialCharacters.contains(c)) {
            result.append(escape);
        }
        result.append(c);
    }
    return result;
}

QString VeStringUtils::abbreviateNumber(qint64 value)
{
    if (value == std::numeric_limits<qint64>::min()) {
        value = std::numeric_limits<qint64>::min() + 1;
    }
    if (value < 0) {
        return QStringLiteral("-") + abbreviateNumber(-value);
    }
    if (value < 1000) {
        return QString::number(value);
    }
    static const std::pair<qint64, const char*> suffixes[] = { { 1000LL, "k" }, { 1000000LL, "M" },
        { 1000000000LL, "G" }, { 1000000000000LL, "T" }, { 1000000000000000LL, "P" }, { 1000000000000000000LL, "E" } };
    qint64 threshold = 1000;
    const char* suffix = "k";
    for (const auto& [limit, name] : suffixes) {
        if (limit <= value) {
            threshold = limit;
            suffix = name;
        }
    }
    const qint64 tenths = value / (threshold / 10);
    if (tenths < 100 && tenths % 10 != 0) {
        return QString::number(tenths / 10) + QLatin1Char('.') + QString::number(tenths % 10) + QLatin1String(suffix);
    }
    return QString::number(tenths / 10) + QLatin1String(suffix);
}

} // namespace orvanta::common::util
