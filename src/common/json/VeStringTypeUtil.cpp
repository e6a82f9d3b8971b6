#include "common/json/VeStringTypeUtil.h"

#include "common/json/VeCachedObjectMapper.h"
#include "common/json/VeCachedXmlDocumentHelper.h"

namespace orvanta::common::json {

bool VeStringTypeUtil::isValidJson(const QString& text, bool objectOrArrayOnly)
{
    try {
        const auto tree = VeCachedObjectMapper::instance().readTree(text);
        if (!objectOrArrayOnly) {
            return true;
        }
        return tree->is_object() || tree->is_array();
    } catch (...) {
        return false;
    }
}

bool VeStringTypeUtil::isValidXml(const QString& text)
{
    try {
        VeCachedXmlDocumentHelper::instance().parseText(text);
        return true;
    } catch (const XmlParseException&) {
        return false;
    }
}

namespace {

// The length of the well-formed UTF-8 sequence at i of a printable character
// outside ASCII, or 0.
int printableUtf8Length(const QByteArray& bytes, qsizetype i)
{
    const auto lead = static_cast<unsigned char>(bytes.at(i));
    int length = 0;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > bytes.size()) {
        return 0;
    }
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(bytes.at(i + k));
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (next & 0x3F);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    const QString character = QString::fromUcs4(&code, 1);
    if (character.isEmpty() || !character.at(0).isPrint()) {
        // Control and unassigned characters, and the replacement-free check of
        // surrogate pairs (isPrint is false for a lone high surrogate).
        if (length == 4 && character.size() == 2) {
            return QChar::category(code) == QChar::Other_NotAssigned ? 0 : length;
        }
        return 0;
    }
    return length;
}

} // namespace

bool VeStringTypeUtil::isStringBytes(const QByteArray& bytes)
{
    if (bytes.isEmpty()) {
        return false;
    }
    qsizetype printable = 0;
    for (qsizetype i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes.at(i));
        if ((b >= 32 && b <= 126) || b == 9 || b == 10 || b == 13) {
            ++printable;
            ++i;
            continue;
        }
        if (const int length = printableUtf8Length(bytes, i); length > 0) {
            printable += length;
            i += length;
            continue;
        }
        ++i;
    }
    return double(printable) / double(bytes.size()) > 0.9;
}

DetectedStringType VeStringTypeUtil::getDetectedType(const QByteArray& bytes)
{
    if (bytes.isEmpty()) {
        return DetectedStringType::STRING;
    }
    if (bytes.at(0) == 0) {
        return DetectedStringType::BINARY;
    }
    const QString text = QString::fromUtf8(bytes);
    if (isValidJson(text, true)) {
        return DetectedStringType::JSON;
    }
    if (isValidXml(text)) {
        return DetectedStringType::XML;
    }
    return isStringBytes(bytes) ? DetectedStringType::STRING : DetectedStringType::BINARY;
}

} // namespace orvanta::common::json
