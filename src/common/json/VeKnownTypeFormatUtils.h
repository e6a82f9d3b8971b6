#pragma once

#include "common/util/ExpiringCache.h"

#include <QtCore/QString>

namespace orvanta::common::json {

// Lays JSON and XML out for reading; results are cached (100 of each) by the
// text exactly as passed.
class VeKnownTypeFormatUtils
{
public:
    static constexpr int XML_INDENT = 4;

    // Members keep their order (a repeated name keeps its last value) and
    // numbers keep their exact digits; line breaks are white space, as in any
    // JSON text. Blank text comes back unchanged.
    // Throws exception::CausedException "Error occurred while formatting JSON".
    static QString prettyPrintJson(const QString& text);
    // One element per line, 4 blanks per level, text trimmed with inner
    // whitespace collapsed, empty elements in the short form; the declaration
    // (version 1.0, UTF-8) only when the text starts with one.
    // Throws exception::CausedException "Error occurred while formatting XML".
    static QString prettyPrintXml(const QString& text);

private:
    static util::ExpiringCache<QString, QString>& jsonCache();
    static util::ExpiringCache<QString, QString>& xmlCache();
};

} // namespace orvanta::common::json
