#pragma once

#include "common/json/JsonProcessingException.h"
#include "common/util/ExpiringCache.h"

#include <QtCore/QString>
#include <any>
#include <memory>
#include <nlohmann/json.hpp>
#include <typeinfo>

namespace orvanta::common::json {

using Json = nlohmann::ordered_json;

// JSON parsing through caches keyed by the text: at most 200 trees and 200
// typed values, each dropped 12 minutes after it was written. The values
// handed out are shared and read-only. A failed parse stores nothing.
class VeCachedObjectMapper
{
public:
    static VeCachedObjectMapper& instance();

    // The whole text must be one JSON value (blanks around it allowed); a
    // text of blanks only gives a tree of no value (Json::value_t::discarded).
    // Throws JsonProcessingException.
    std::shared_ptr<const Json> readTree(const QString& text);

    // The text bound to T through nlohmann's from_json; throws
    // JsonProcessingException for malformed JSON and for values that do not fit T.
    template <typename T> std::shared_ptr<const T> readValue(const QString& text)
    {
        const QString key = text + QString::fromLatin1(typeid(T).name());
        std::any value = m_valueCache.get(key, [&]() -> std::any {
            const std::shared_ptr<const Json> tree = parse(text);
            try {
                return std::any(std::make_shared<const T>(tree->template get<T>()));
            } catch (const nlohmann::json::exception& e) {
                throw JsonProcessingException(QString::fromUtf8(e.what()), 0, 0);
            }
        });
        return std::any_cast<std::shared_ptr<const T>>(value);
    }

    // Parses without the caches.
    static std::shared_ptr<const Json> parse(const QString& text);

private:
    VeCachedObjectMapper();

    util::ExpiringCache<QString, std::shared_ptr<const Json>> m_treeCache;
    util::ExpiringCache<QString, std::any> m_valueCache;
};

} // namespace orvanta::common::json
