#include "common/json/VeCachedXmlDocumentHelper.h"

#include <QtCore/QXmlStreamReader>

namespace orvanta::common::json {

VeCachedXmlDocumentHelper& VeCachedXmlDocumentHelper::instance()
{
    static VeCachedXmlDocumentHelper* helper = new VeCachedXmlDocumentHelper();
    return *helper;
}

VeCachedXmlDocumentHelper::VeCachedXmlDocumentHelper()
    : m_cache(1000, std::chrono::minutes(10))
{ }

std::shared_ptr<const QDomDocument> VeCachedXmlDocumentHelper::parse(const QString& text)
{
    // QXmlStreamReader resolves no external entity and fetches nothing; its
    // expansion limit stops entity bombs.
    // The document tree is built and freed recursively: deeper texts are refused.
    constexpr int kMaxDepth = 512;
    {
        QXmlStreamReader scan(text);
        int depth = 0;
        while (!scan.atEnd()) {
            const auto token = scan.readNext();
            if (token == QXmlStreamReader::StartElement && ++depth > kMaxDepth) {
                throw XmlParseException(QStringLiteral("Nesting deeper than %1 levels").arg(kMaxDepth),
                    int(scan.lineNumber()), int(scan.columnNumber()));
            }
            if (token == QXmlStreamReader::EndElement) {
                --depth;
            }
        }
    }
    QXmlStreamReader reader(text);
    reader.setNamespaceProcessing(false);
    auto document = std::make_shared<QDomDocument>();
    QString error;
    int line = 0;
    int column = 0;
    if (!document->setContent(&reader, false, &error, &line, &column)) {
        throw XmlParseException(error, line, column);
    }
    if (document->documentElement().isNull()) {
        throw XmlParseException(QStringLiteral("Premature end of file."), line, column);
    }
    return document;
}

std::shared_ptr<const QDomDocument> VeCachedXmlDocumentHelper::parseText(const QString& text)
{
    return m_cache.get(text, [&] { return parse(text); });
}

} // namespace orvanta::common::json
