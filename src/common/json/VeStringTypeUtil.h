#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace orvanta::common::json {

enum class DetectedStringType { JSON, XML, STRING, BINARY };

// Tells what some bytes hold.
class VeStringTypeUtil
{
public:
    // Empty: STRING; first byte 0: BINARY; then a JSON object or array, XML,
    // text (more than 90% printable), else BINARY.
    static DetectedStringType getDetectedType(const QByteArray& bytes);
    static bool isValidJson(const QString& text, bool objectOrArrayOnly);
    static bool isValidXml(const QString& text);
    // More than 90% of the bytes belong to printable characters: ASCII 32 to
    // 126, tab, line feed, carriage return, and well-formed UTF-8 sequences of
    // printable characters outside ASCII.
    static bool isStringBytes(const QByteArray& bytes);
};

} // namespace orvanta::common::json
