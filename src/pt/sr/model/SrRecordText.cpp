/*
 * Shared helpers for the registry records: one part builds the printed form line by line, the
 * other reads optional JSON properties with a check of their kind. The readers go through member,
 * so an absent and a null property both give no value, while a value of the wrong kind throws
 * std::invalid_argument.
 */
#include "pt/sr/model/SrRecordText.h"

namespace orvanta::pt::sr::model {

SrRecordText::SrRecordText(const char* recordName)
    : m_text(QStringLiteral("class ") + QString::fromLatin1(recordName) + QStringLiteral(" {\n"))
{ }

SrRecordText& SrRecordText::line(const char* name, const QString& value)
{
    QString indented = value;
    // Continuation lines get the same four spaces, so a nested record's printed text stays aligned
    // under its field.
    indented.replace(QLatin1Char('\n'), QStringLiteral("\n    "));
    m_text += QStringLiteral("    ") + QString::fromLatin1(name) + QStringLiteral(": ") + indented + QLatin1Char('\n');
    return *this;
}

QString SrRecordText::text() const
{
    // The closing brace goes on a copy, so calling this twice, or adding lines afterwards, still
    // gives well-formed text.
    return m_text + QLatin1Char('}');
}

std::int32_t SrRecordText::hashOf(const QString& value)
{
    // Unsigned arithmetic wraps on overflow, where signed would be undefined. "ab" gives 31 * 97 +
    // 98 = 3105, and an empty text gives 0.
    std::uint32_t h = 0;
    for (const QChar c : value)
        h = 31u * h + c.unicode();
    return std::int32_t(h);
}

// The result points into the given object, so it is valid only while that object lives and is not
// changed.
const SrRecordText::Json* SrRecordText::member(const Json& object, const char* name)
{
    const auto it = object.find(name);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

void SrRecordText::requireObject(const Json& value, const char* recordName)
{
    if (!value.is_object())
        throw std::invalid_argument(std::string("Expected a JSON object for ") + recordName);
}

namespace {

[[noreturn]] void wrongKind(const char* name, const char* kind)
{
    throw std::invalid_argument(std::string("Property \"") + name + "\" is not " + kind);
}

} // namespace

std::optional<QString> SrRecordText::readText(const Json& object, const char* name)
{
    const Json* value = member(object, name);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        wrongKind(name, "a text");
    return QString::fromStdString(value->get<std::string>());
}

std::optional<bool> SrRecordText::readBool(const Json& object, const char* name)
{
    const Json* value = member(object, name);
    if (!value)
        return std::nullopt;
    if (!value->is_boolean())
        wrongKind(name, "a boolean");
    return value->get<bool>();
}

std::optional<std::int32_t> SrRecordText::readInt(const Json& object, const char* name)
{
    const Json* value = member(object, name);
    if (!value)
        return std::nullopt;
    // Tested first because is_number_integer is also true for unsigned numbers, and one above the
    // int64 range would change its value in the signed read below. 2147483648 fails the limit and
    // falls through to the exception.
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        if (number <= std::uint64_t(INT32_MAX))
            return std::int32_t(number);
    } else if (value->is_number_integer()) {
        const auto number = value->get<std::int64_t>();
        if (number >= INT32_MIN && number <= INT32_MAX)
            return std::int32_t(number);
    }
    // Numbers out of range and fractions such as 1.5 end here too. The function needs no return
    // after it because wrongKind never returns.
    wrongKind(name, "a 32-bit integer");
}

std::optional<QString> SrRecordText::readTextOrNumber(const Json& object, const char* name)
{
    const Json* value = member(object, name);
    if (!value)
        return std::nullopt;
    if (value->is_string())
        return QString::fromStdString(value->get<std::string>());
    // Signed and unsigned integers both pass and become their decimal digits, 42 giving "42"; a
    // fraction is refused.
    if (value->is_number_integer())
        return QString::fromStdString(value->dump());
    wrongKind(name, "a text or an integer");
}

} // namespace orvanta::pt::sr::model
