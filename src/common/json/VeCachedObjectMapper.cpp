#include "common/json/VeCachedObjectMapper.h"

#include "common/util/VeStringUtils.h"

#include <QtCore/QRegularExpression>

namespace orvanta::common::json {

VeCachedObjectMapper& VeCachedObjectMapper::instance()
{
    static VeCachedObjectMapper* mapper = new VeCachedObjectMapper();
    return *mapper;
}

VeCachedObjectMapper::VeCachedObjectMapper()
    : m_treeCache(200, std::chrono::minutes(12))
    , m_valueCache(200, std::chrono::minutes(12))
{
}

std::shared_ptr<const Json> VeCachedObjectMapper::parse(const QString& text)
{
    if (util::VeStringUtils::isBlank(text)) {
        return std::make_shared<const Json>(Json::value_t::discarded);
    }
    const QByteArray utf8 = text.toUtf8();
    try {
        return std::make_shared<const Json>(Json::parse(utf8.constBegin(), utf8.constEnd()));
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
