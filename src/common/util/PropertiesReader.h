#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>

namespace orvanta::common::util {

// Reads text in the properties format: "key=value" (or "key:value", "key value")
// one entry a line, "#" and "!" comment lines, backslash escapes (\n, \t, \r, \f,
// \uXXXX, any other character taken literally) and lines continued with a
// trailing backslash. The text is decoded as UTF-8.
class PropertiesReader
{
public:
    static QHash<QString, QString> parse(const QByteArray& utf8);
    static QHash<QString, QString> parse(const QString& text);
};

} // namespace orvanta::common::util
