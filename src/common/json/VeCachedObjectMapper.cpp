/*
 * Turns JSON text into shared read-only trees, with readTree() going through a cache keyed by the
 * text and handing it parse() to produce a tree. Parser errors leave as JsonProcessingException,
 * with line and column taken out of the library's message.
 */
#include "common/json/VeCachedObjectMapper.h"

#include "common/util/VeStringUtils.h"

#include <QtCore/QRegularExpression>

namespace orvanta::common::json {

VeCachedObjectMapper& VeCachedObjectMapper::instance()
{
    // Never deleted, so destructors of other static objects can still use the mapper at exit.
    static VeCachedObjectMapper* mapper = new VeCachedObjectMapper();
    return *mapper;
}

VeCachedObjectMapper::VeCachedObjectMapper()
    : m_treeCache(200, std::chrono::minutes(12))
    , m_valueCache(200, std::chrono::minutes(12))
{ }

std::shared_ptr<const Json> VeCachedObjectMapper::parse(const QString& text)
{
    if (util::VeStringUtils::isBlank(text)) {
        // Blank text is no error: it gives a discarded value, which differs from a parsed JSON
        // null.
        return std::make_shared<const Json>(Json::value_t::discarded);
    }
    // The parser counts columns in these bytes, so an é before the error adds two.
    const QByteArray utf8 = text.toUtf8();
    // Callers walk trees recursively: deeper texts are refused.
    constexpr int kMaxDepth = 512;
    const Json::parser_callback_t limitDepth = [](int depth, Json::parse_event_t, Json&) {
        // This exception is no parse_error, so it passes the catch below unchanged, with line and
        // column 0.
        if (depth > kMaxDepth) {
            throw JsonProcessingException(QStringLiteral("Nesting deeper than %1 levels").arg(kMaxDepth), 0, 0);
        }
        return true;
    };
    try {
        return std::make_shared<const Json>(Json::parse(utf8.constBegin(), utf8.constEnd(), limitDepth));
    } catch (const nlohmann::json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 1, column 2: message"
        QString message = QString::fromUtf8(e.what());
        int line = 0;
        int column = 0;
        static const QRegularExpression location(QStringLiteral("at line (\\d+), column (\\d+): "));
        const auto match = location.match(message);
        if (match.hasMatch()) {
            line = match.captured(1).toInt();
            column = match.captured(2).toInt();
            message = message.mid(match.capturedEnd());
        } else {
            const qsizetype bracket = message.indexOf(QStringLiteral("] "));
            if (bracket >= 0) {
                message = message.mid(bracket + 2);
            }
        }
        throw JsonProcessingException(message, line, column);
    }
}

std::shared_ptr<const Json> VeCachedObjectMapper::readTree(const QString& text)
{
    return m_treeCache.get(text, [&] { return parse(text); });
}

} // namespace orvanta::common::json
