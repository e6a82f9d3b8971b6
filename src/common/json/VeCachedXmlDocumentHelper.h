#pragma once

#include "common/json/JsonProcessingException.h"
#include "common/util/ExpiringCache.h"

#include <QtXml/QDomDocument>
#include <memory>

namespace orvanta::common::json {

// XML parsing through a cache keyed by the text (at most 1000 documents,
// each dropped 10 minutes after it was written). The parser is not
// validating and loads no external DTD or entity.
class VeCachedXmlDocumentHelper
{
public:
    static VeCachedXmlDocumentHelper& instance();

    // Throws XmlParseException.
    std::shared_ptr<const QDomDocument> parseText(const QString& text);
    // Parses without the cache.
    static std::shared_ptr<const QDomDocument> parse(const QString& text);

private:
    VeCachedXmlDocumentHelper();
    util::ExpiringCache<QString, std::shared_ptr<const QDomDocument>> m_cache;
};

} // namespace orvanta::common::json
