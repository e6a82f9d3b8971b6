/*
 * Appends text to a buffer as a quoted JSON string: a first pass classifies the bytes, and its
 * result picks a straight copy, escaping byte by byte, or nlohmann's writer.
 */
#include "common/json/JsonStringWriter.h"

#include <QtCore/QByteArrayView>
#include <nlohmann/json.hpp>

namespace orvanta::common::json {

void JsonStringWriter::append(std::string& out, std::string_view text)
{
    bool plain = true;
    bool ascii = true;
    for (const char ch : text) {
        // Where char is signed, a byte such as 0xC3 would be negative without the cast and pass
        // for a control character.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == '"' || c == '\\')
            plain = false;
        else if (c >= 0x80)
            ascii = false;
    }
    // Pure ASCII is valid UTF-8, so only texts with a byte from 0x80 up are checked. The dump
    // brings its own quotes, hence the return before one is added.
    if (!ascii && !QByteArrayView(text.data(), qsizetype(text.size())).isValidUtf8()) {
        out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    out += '"';
    if (plain) {
        out += text;
        out += '"';
        return;
    }
    static constexpr char hex[] = "0123456789abcdef";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

} // namespace orvanta::common::json
