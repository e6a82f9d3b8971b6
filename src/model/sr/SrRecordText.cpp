/*
 * Builds the text form of registry records, hashes their texts and reads JSON members with kind
 * checks. A record starts a SrRecordText, adds its fields one by one and closes with text(). The
 * typed readers go through member(), which treats a missing member and null alike, and a value of
 * the wrong kind ends in wrongKind(). Answers are parsed under a depth limit, and boundedText()
 * writes a value using its own stack.
 */
#include "model/sr/SrRecordText.h"

#include <algorithm>
#include <vector>

namespace orvanta::pt::sr::model {

SrRecordText::SrRecordText(const char* recordName)
    : m_text(QStringLiteral("class ") + QString::fromLatin1(recordName) + QStringLiteral(" {\n"))
{ }

SrRecordText& SrRecordText::line(const char* name, const QString& value)
{
    QString indented = value;
    // A nested record's text has several lines; shifting all but the first keeps its closing brace
    // under the field name.
    indented.replace(QLatin1Char('\n'), QStringLiteral("\n    "));
    m_text += QStringLiteral("    ") + QString::fromLatin1(name) + QStringLiteral(": ") + indented + QLatin1Char('\n');
    return *this;
}

QString SrRecordText::text() const
{
    // The brace goes on a copy, so more fields can still be added after this call.
    return m_text + QLatin1Char('}');
}

std::int32_t SrRecordText::hashOf(const QString& value)
{
    // Unsigned arithmetic wraps on overflow as Java's int does, where signed overflow would be
    // undefined. "ab" gives 31 * 97 + 98 = 3105.
    std::uint32_t h = 0;
    for (const QChar c : value)
        h = 31u * h + c.unicode();
    return std::int32_t(h);
}

// The pointer refers into the given object, so it must not outlive it or a change to it.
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

// Being noreturn, this lets readInt and readTextOrNumber end without a return value.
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
    // Parsed non-negative integers are stored as unsigned, negative ones as signed, so each needs
    // its own range check. 3000000000 passes neither branch's return and reaches wrongKind, as
    // does 5.0.
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        if (number <= std::uint64_t(INT32_MAX))
            return std::int32_t(number);
    } else if (value->is_number_integer()) {
        const auto number = value->get<std::int64_t>();
        if (number >= INT32_MIN && number <= INT32_MAX)
            return std::int32_t(number);
    }
    wrongKind(name, "a 32-bit integer");
}

std::optional<QString> SrRecordText::readTextOrNumber(const Json& object, const char* name)
{
    const Json* value = member(object, name);
    if (!value)
        return std::nullopt;
    if (value->is_string())
        return QString::fromStdString(value->get<std::string>());
    // Only integers are taken: 42 becomes "42", while 1.5 is refused.
    if (value->is_number_integer())
        return QString::fromStdString(value->dump());
    wrongKind(name, "a text or an integer");
}

SrRecordText::Json SrRecordText::parseAnswer(const char* begin, const char* end)
{
    const Json::parser_callback_t bounded = [](int depth, Json::parse_event_t, Json&) {
        // Throwing stops the parse at once; returning false would only drop the value and read on.
        if (depth > kMaxAnswerDepth)
            throw std::invalid_argument("nesting deeper than " + std::to_string(kMaxAnswerDepth) + " levels");
        return true;
    };
    return Json::parse(begin, end, bounded);
}

std::optional<SrRecordText::Json> SrRecordText::tryParseAnswer(const char* begin, const char* end)
{
    try {
        // Only the two expected failures become an empty result; others, such as running out of
        // memory, still reach the caller.
        return parseAnswer(begin, end);
    } catch (const Json::exception&) {
    } catch (const std::invalid_argument&) { }
    return std::nullopt;
}

QString SrRecordText::boundedText(const Json& value, qsizetype maxChars)
{
    const std::size_t limit = std::size_t(std::max<qsizetype>(maxChars, 0));
    std::string out;
    struct Level
    {
        const Json* container;
        Json::const_iterator next;
        bool first;
    };
    // The containers begun but not yet closed, outermost first. It takes the place of the call
    // stack, so deep nesting cannot exhaust that.
    std::vector<Level> open;
    const auto write = [&out, &open](const Json& item) {
        if (item.is_object() || item.is_array()) {
            out += item.is_object() ? '{' : '[';
            open.push_back({ &item, item.cbegin(), true });
        } else {
            // Invalid UTF-8 is replaced, since dump would otherwise throw on it.
            out += item.dump(-1, ' ', false, Json::error_handler_t::replace);
        }
    };
    write(value);
    // The limit is checked between items, so a long text is written whole before it is cut below.
    while (!open.empty() && out.size() <= limit) {
        Level& level = open.back();
        if (level.next == level.container->cend()) {
            out += level.container->is_object() ? '}' : ']';
            open.pop_back();
            continue;
        }
        if (!level.first)
            out += ',';
        level.first = false;
        // The iterator moves on before the write, because the write may push a level and so move
        // this one in memory.
        const Json::const_iterator item = level.next++;
        if (level.container->is_object()) {
            out += Json(item.key()).dump(-1, ' ', false, Json::error_handler_t::replace);
            out += ':';
        }
        write(*item); // may move the levels: level is not used after it
    }
    QString text = QString::fromUtf8(out.data(), qsizetype(out.size()));
    // Both checks are needed: the loop can also stop at the limit with containers still open.
    if (open.empty() && text.size() <= maxChars)
        return text;
    // A character outside the basic plane is not split.
    qsizetype cut = std::min(text.size(), maxChars);
    if (cut > 0 && cut < text.size() && text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QStringLiteral("...");
}

} // namespace orvanta::pt::sr::model
