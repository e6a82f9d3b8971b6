/*
 * Checks a schema text by running it through a real parser, nlohmann for JSON and the Protobuf
 * compiler's parser for .proto, and throws the parsed value away. check() picks the parser by
 * type. The first problem found comes back as a JsonErrorInfo with a short reason and a longer
 * text, and nullopt means that the parser took the text.
 */
#include "logic/registry/SchemaTextCheck.h"

#include <QtCore/QRegularExpression>
#include <google/protobuf/compiler/parser.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <nlohmann/json.hpp>

namespace orvanta::logic::registry {

using common::json::JsonErrorInfo;

namespace {

const QString kEmpty = QStringLiteral("The schema text is empty");

JsonErrorInfo emptyText()
{
    return JsonErrorInfo(1, 1, kEmpty, kEmpty);
}

// Line and column (from 1) of a byte offset into the UTF-8 text.
std::pair<int, int> locate(const std::string& text, std::size_t offset)
{
    // Bytes of the form 10xxxxxx continue a UTF-8 character and do not move the column. In {"é":x}
    // the x is at byte offset 6, but é takes two bytes, so the column is 6, not 7.
    int line = 1;
    int column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return { line, column };
}

// Keeps the first error reported and drops the later ones, which often only follow from it.
// Protobuf counts lines and columns from 0, hence the added 1.
class CollectingErrors : public google::protobuf::io::ErrorCollector
{
public:
    void AddError(int line, int column, const std::string& message) override
    {
        if (!first) {
            first = JsonErrorInfo(line + 1, column + 1, QString::fromStdString(message),
                QString::fromStdString(message)
                    + QStringLiteral(" at line %1, column %2").arg(line + 1).arg(column + 1));
        }
    }
    std::optional<JsonErrorInfo> first;
};

} // namespace

std::optional<JsonErrorInfo> SchemaTextCheck::check(const QString& text, pt::sr::model::SchemaType type)
{
    // Any type but PROTOBUF is read as JSON, so a new type with another syntax needs its own
    // branch here.
    return type == pt::sr::model::SchemaType::PROTOBUF ? checkProtobuf(text) : checkJson(text);
}

std::optional<JsonErrorInfo> SchemaTextCheck::checkJson(const QString& text)
{
    if (text.trimmed().isEmpty()) {
        return emptyText();
    }
    const std::string utf8 = text.toStdString();
    try {
        // Strict: one value, then only white space.
        const auto parsed = nlohmann::json::parse(utf8);
        (void)parsed;
        return std::nullopt;
    } catch (const nlohmann::json::parse_error& error) {
        // The parser counts bytes from 1 and locate() from 0; a count of 0 stays 0 instead of
        // wrapping round.
        const std::size_t offset = error.byte > 0 ? error.byte - 1 : 0;
        const auto [line, column] = locate(utf8, offset);
        QString message = QString::fromUtf8(error.what());
        // "[json.exception.parse_error.101] parse error at line 3, column 5: <why>" -> "<why>".
        static const QRegularExpression prefix(QStringLiteral("^\\[json\\.exception\\.[^\\]]*\\]\\s*"));
        message.remove(prefix);
        // Cuts the parser's own position, up to the first ": ", since the one from locate() is
        // added below. Without a colon the whole message is the reason.
        const qsizetype colon = message.indexOf(QStringLiteral(": "));
        const QString reason = colon >= 0 ? message.mid(colon + 2) : message;
        return JsonErrorInfo(
            line, column, reason, reason + QStringLiteral(" at line %1, column %2").arg(line).arg(column));
    } catch (const nlohmann::json::exception& error) {
        return JsonErrorInfo(0, 0, QStringLiteral("Unexpected error occurred"), QString::fromUtf8(error.what()));
    }
}

std::optional<JsonErrorInfo> SchemaTextCheck::checkProtobuf(const QString& text)
{
    if (text.trimmed().isEmpty()) {
        return emptyText();
    }
    const std::string utf8 = text.toStdString();
    // The stream reads utf8 in place and the tokenizer keeps pointers to the stream and the
    // collector, so all three are declared before it.
    google::protobuf::io::ArrayInputStream input(utf8.data(), int(utf8.size()));
    CollectingErrors errors;
    google::protobuf::io::Tokenizer tokenizer(&input, &errors);
    google::protobuf::compiler::Parser parser;
    parser.RecordErrorsTo(&errors);
    google::protobuf::FileDescriptorProto proto;
    // The tokenizer reports to the collector directly, so a true result from Parse is not enough.
    // Parsing covers syntax: imports are not loaded and type names not resolved.
    if (parser.Parse(&tokenizer, &proto) && !errors.first) {
        return std::nullopt;
    }
    if (errors.first) {
        return errors.first;
    }
    return JsonErrorInfo(0, 0, QStringLiteral("Unexpected error occurred"), QStringLiteral("Invalid Protobuf schema"));
}

} // namespace orvanta::logic::registry
