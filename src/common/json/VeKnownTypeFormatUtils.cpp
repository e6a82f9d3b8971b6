#include "common/json/VeKnownTypeFormatUtils.h"

#include "common/exception/CausedException.h"
#include "common/json/JsonProcessingException.h"
#include "common/json/JsonStringWriter.h"
#include "common/json/VeCachedObjectMapper.h"
#include "common/util/VeStringUtils.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QXmlStreamReader>
#include <charconv>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace orvanta::common::json {

using exception::CausedException;
using util::VeStringUtils;

util::ExpiringCache<QString, QString>& VeKnownTypeFormatUtils::jsonCache()
{
    static auto* cache = new util::ExpiringCache<QString, QString>(100);
    return *cache;
}

util::ExpiringCache<QString, QString>& VeKnownTypeFormatUtils::xmlCache()
{
    static auto* cache = new util::ExpiringCache<QString, QString>(100);
    return *cache;
}

namespace {

// ---- JSON: a tree that keeps the text of every number ----

constexpr std::size_t kMaxJsonDepth = 512;
constexpr std::size_t kMaxXmlDepth = 512;

struct Member;

struct Node
{
    enum class Kind { Scalar, Object, Array };
    Kind kind = Kind::Scalar;
    std::string scalar; // JSON text of a scalar value
    // A vector of an incomplete type is fine; a pair of one is not.
    std::vector<Member> members;
    std::vector<Node> items;
};

struct Member
{
    std::string first;
    Node second;
};

class TreeBuilder : public nlohmann::json_sax<nlohmann::ordered_json>
{
public:
    Node root;
    std::string error;

    bool null() override { return scalar("null"); }
    bool boolean(bool value) override { return scalar(value ? "true" : "false"); }
    bool number_integer(number_integer_t value) override { return scalar(std::to_string(value)); }
    bool number_unsigned(number_unsigned_t value) override { return scalar(std::to_string(value)); }
    bool number_float(number_float_t, const string_t& text) override { return scalar(text); }
    bool string(string_t& value) override { return scalar(nlohmann::ordered_json(value).dump()); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override
    {
        if (tooDeep()) {
            return false;
        }
        Node node;
        node.kind = Node::Kind::Object;
        return push(std::move(node));
    }
    bool key(string_t& value) override
    {
        m_keys.back() = value;
        return true;
    }
    bool end_object() override { return pop(); }
    bool start_array(std::size_t) override
    {
        if (tooDeep()) {
            return false;
        }
        Node node;
        node.kind = Node::Kind::Array;
        return push(std::move(node));
    }
    bool end_array() override { return pop(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override
    {
        error = ex.what();
        return false;
    }

private:
    std::vector<Node> m_stack;
    std::vector<std::string> m_keys;

    // The layout recurses over the tree: deeper texts are refused, not crashed on.
    bool tooDeep()
    {
        if (m_stack.size() >= kMaxJsonDepth) {
            error = "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels";
            return true;
        }
        return false;
    }

    void add(Node node)
    {
        if (m_stack.empty()) {
            root = std::move(node);
            return;
        }
        Node& parent = m_stack.back();
        if (parent.kind == Node::Kind::Array) {
            parent.items.push_back(std::move(node));
            return;
        }
        const std::string& name = m_keys.back();
        for (auto& member : parent.members) {
            if (member.first == name) {
                // A repeated name keeps its first place and its last value.
                member.second = std::move(node);
                return;
            }
        }
        parent.members.push_back(Member { name, std::move(node) });
    }
    bool scalar(std::string text)
    {
        Node node;
        node.scalar = std::move(text);
        add(std::move(node));
        return true;
    }
    bool push(Node node)
    {
        m_stack.push_back(std::move(node));
        m_keys.emplace_back();
        return true;
    }
    bool pop()
    {
        Node node = std::move(m_stack.back());
        m_stack.pop_back();
        m_keys.pop_back();
        add(std::move(node));
        return true;
    }
};

void writeJson(const Node& node, int depth, std::string& out)
{
    const std::string indent(std::size_t(depth + 1) * 2, ' ');
    const std::string closing(std::size_t(depth) * 2, ' ');
    switch (node.kind) {
    case Node::Kind::Scalar:
        out += node.scalar;
        return;
    case Node::Kind::Object:
        if (node.members.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        for (std::size_t i = 0; i < node.members.size(); ++i) {
            out += indent + nlohmann::ordered_json(node.members[i].first).dump() + ": ";
            writeJson(node.members[i].second, depth + 1, out);
            out += i + 1 < node.members.size() ? ",\n" : "\n";
        }
        out += closing + "}";
        return;
    case Node::Kind::Array:
        if (node.items.empty()) {
            out += "[]";
            return;
        }
        out += "[\n";
        for (std::size_t i = 0; i < node.items.size(); ++i) {
            out += indent;
            writeJson(node.items[i], depth + 1, out);
            out += i + 1 < node.items.size() ? ",\n" : "\n";
        }
        out += closing + "]";
        return;
    }
}

// Lays the text out while it is parsed, with no tree. An object that repeats a
// member name stops it (such an object needs the tree); the caller then builds one.
class StreamingLayout : public nlohmann::json_sax<nlohmann::ordered_json>
{
public:
    std::string out;
    std::string error;
    bool repeatedName = false;

    bool null() override { return scalar("null"); }
    bool boolean(bool value) override { return scalar(value ? "true" : "false"); }
    bool number_integer(number_integer_t value) override
    {
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return scalar(std::string_view(buffer, std::size_t(result.ptr - buffer)));
    }
    bool number_unsigned(number_unsigned_t value) override
    {
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return scalar(std::string_view(buffer, std::size_t(result.ptr - buffer)));
    }
    bool number_float(number_float_t, const string_t& text) override { return scalar(text); }
    bool string(string_t& value) override
    {
        beforeValue();
        JsonStringWriter::append(out, value);
        return true;
    }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open('{'); }
    bool key(string_t& value) override
    {
        Level& level = m_levels[m_depth - 1];
        separator(level);
        // Names are compared as written: equal names have equal JSON texts.
        const std::size_t at = out.size();
        JsonStringWriter::append(out, value);
        const std::string_view name(out.data() + at, out.size() - at);
        if (level.seen(out, name, at)) {
            repeatedName = true;
            return false;
        }
        out += ": ";
        m_afterKey = true;
        return true;
    }
    bool end_object() override { return close('}'); }
    bool start_array(std::size_t) override { return open('['); }
    bool end_array() override { return close(']'); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override
    {
        error = ex.what();
        return false;
    }

private:
    // One open object or array. An object's member names are found in the output by
    // their place; past a few, a set of them is kept as well.
    struct Level
    {
        std::size_t count = 0;
        std::vector<std::pair<std::size_t, std::size_t>> places;
        std::unordered_set<std::string> names;

        void reset()
        {
            count = 0;
            places.clear();
            names.clear();
        }
        // Whether the name (just written at `at`) came before; remembers it.
        bool seen(const std::string& text, std::string_view name, std::size_t at)
        {
            constexpr std::size_t kLinear = 16;
            if (places.size() < kLinear) {
                for (const auto& [offset, length] : places)
                    if (std::string_view(text.data() + offset, length) == name)
                        return true;
                places.emplace_back(at, name.size());
                if (places.size() == kLinear)
                    for (const auto& [offset, length] : places)
                        names.emplace(text.data() + offset, length);
                return false;
            }
            return !names.emplace(name).second;
        }
    };

    void indent(std::size_t depth) { out.append(depth * 2, ' '); }
    void separator(Level& level)
    {
        out += level.count++ == 0 ? "\n" : ",\n";
        indent(m_depth);
    }
    void beforeValue()
    {
        if (m_afterKey) {
            m_afterKey = false;
            return;
        }
        if (m_depth > 0)
            separator(m_levels[m_depth - 1]);
    }
    bool scalar(std::string_view text)
    {
        beforeValue();
        out += text;
        return true;
    }
    bool open(char bracket)
    {
        if (m_depth >= kMaxJsonDepth) {
            error = "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels";
            return false;
        }
        beforeValue();
        out += bracket;
        // Levels are kept and reused, with what they hold.
        if (m_depth == m_levels.size())
            m_levels.emplace_back();
        m_levels[m_depth++].reset();
        return true;
    }
    bool close(char bracket)
    {
        const bool empty = m_levels[--m_depth].count == 0;
        if (!empty) {
            out += '\n';
            indent(m_depth);
        }
        out += bracket;
        return true;
    }

    std::vector<Level> m_levels;
    std::size_t m_depth = 0;
    bool m_afterKey = false;
};

// ---- XML ----

QString escapeText(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    out.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    out.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return out;
}

QString escapeAttribute(const QString& text)
{
    QString out = escapeText(text);
    out.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    return out;
}

QString collapse(const QString& text)
{
    return text.simplified();
}

struct XmlNode
{
    enum class Kind { Element, Text, Comment, CData, Instruction, EntityReference };
    Kind kind = Kind::Element;
    QString name;
    QString text;
    QXmlStreamAttributes attributes;
    std::vector<XmlNode> children;
};

void writeXml(const XmlNode& node, int depth, QString& out)
{
    const QString indent(depth * VeKnownTypeFormatUtils::XML_INDENT, QLatin1Char(' '));
    switch (node.kind) {
    case XmlNode::Kind::Text:
        out += indent + escapeText(collapse(node.text)) + QLatin1Char('\n');
        return;
    case XmlNode::Kind::Comment:
        out += indent + QStringLiteral("<!--") + node.text + QStringLiteral("-->\n");
        return;
    case XmlNode::Kind::CData:
        out += indent + QStringLiteral("<![CDATA[") + node.text + QStringLiteral("]]>\n");
        return;
    case XmlNode::Kind::Instruction:
        out += indent + QStringLiteral("<?") + node.name
            + (node.text.isEmpty() ? QString() : QLatin1Char(' ') + node.text) + QStringLiteral("?>\n");
        return;
    case XmlNode::Kind::EntityReference:
        out += indent + QLatin1Char('&') + node.name + QStringLiteral(";\n");
        return;
    case XmlNode::Kind::Element:
        break;
    }
    QString open = indent + QLatin1Char('<') + node.name;
    for (const QXmlStreamAttribute& attribute : node.attributes) {
        open += QLatin1Char(' ') + attribute.qualifiedName().toString() + QStringLiteral("=\"")
            + escapeAttribute(attribute.value().toString()) + QLatin1Char('"');
    }
    if (node.children.empty()) {
        out += open + QStringLiteral("/>\n");
        return;
    }
    if (node.children.size() == 1 && node.children.front().kind == XmlNode::Kind::Text) {
        out += open + QLatin1Char('>') + escapeText(collapse(node.children.front().text)) + QStringLiteral("</")
            + node.name + QStringLiteral(">\n");
        return;
    }
    out += open + QStringLiteral(">\n");
    for (const XmlNode& child : node.children) {
        writeXml(child, depth + 1, out);
    }
    out += indent + QStringLiteral("</") + node.name + QStringLiteral(">\n");
}

QString layOutXml(const QString& text, bool withDeclaration)
{
    QXmlStreamReader reader(text);
    reader.setNamespaceProcessing(false);
    std::vector<XmlNode> stack;
    std::vector<XmlNode> topLevel;
    QString doctype;
    const auto add = [&](XmlNode node) {
        if (stack.empty()) {
            topLevel.push_back(std::move(node));
        } else {
            stack.back().children.push_back(std::move(node));
        }
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (stack.size() >= kMaxXmlDepth) {
                throw XmlParseException(QStringLiteral("Nesting deeper than %1 levels").arg(kMaxXmlDepth),
                    int(reader.lineNumber()), int(reader.columnNumber()));
            }
            XmlNode node;
            node.name = reader.qualifiedName().toString();
            node.attributes = reader.attributes();
            stack.push_back(std::move(node));
            break;
        }
        case QXmlStreamReader::EndElement: {
            XmlNode node = std::move(stack.back());
            stack.pop_back();
            add(std::move(node));
            break;
        }
        case QXmlStreamReader::Characters: {
            if (reader.isCDATA()) {
                add({ XmlNode::Kind::CData, {}, reader.text().toString(), {}, {} });
            } else if (!reader.isWhitespace() && !stack.empty()) {
                // Adjacent text pieces (split by entities) join into one.
                auto& siblings = stack.back().children;
                if (!siblings.empty() && siblings.back().kind == XmlNode::Kind::Text) {
                    siblings.back().text += reader.text().toString();
                } else {
                    add({ XmlNode::Kind::Text, {}, reader.text().toString(), {}, {} });
                }
            }
            break;
        }
        case QXmlStreamReader::Comment:
            add({ XmlNode::Kind::Comment, {}, reader.text().toString(), {}, {} });
            break;
        case QXmlStreamReader::ProcessingInstruction:
            add({ XmlNode::Kind::Instruction, reader.processingInstructionTarget().toString(),
                reader.processingInstructionData().toString(), {}, {} });
            break;
        case QXmlStreamReader::EntityReference:
            if (!stack.empty()) {
                add({ XmlNode::Kind::EntityReference, reader.name().toString(), {}, {}, {} });
            }
            break;
        case QXmlStreamReader::DTD:
            doctype = reader.text().toString();
            break;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        throw XmlParseException(reader.errorString(), int(reader.lineNumber()), int(reader.columnNumber()));
    }
    QString out;
    if (withDeclaration) {
        out += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    }
    if (!doctype.isEmpty()) {
        out += doctype + QLatin1Char('\n');
    }
    for (const XmlNode& node : topLevel) {
        writeXml(node, 0, out);
    }
    return out;
}

} // namespace

QString VeKnownTypeFormatUtils::prettyPrintJson(const QString& text)
{
    if (auto cached = jsonCache().getIfPresent(text)) {
        return *cached;
    }
    // Line breaks are JSON white space and are kept for the parser: removing
    // them would join "12\n34" into the number 1234.
    const QString cleaned = VeStringUtils::trimControl(text);
    if (cleaned.isEmpty()) {
        return text;
    }
    return jsonCache().get(text, [&] {
        const QByteArray utf8 = cleaned.toUtf8();
        StreamingLayout layout;
        layout.out.reserve(std::size_t(utf8.size()) * 2);
        bool laidOut = false;
        try {
            laidOut = nlohmann::ordered_json::sax_parse(utf8.constBegin(), utf8.constEnd(), &layout);
        } catch (const nlohmann::json::exception& e) {
            layout.error = e.what();
        }
        if (laidOut)
            return QString::fromUtf8(layout.out.data(), qsizetype(layout.out.size()));
        if (!layout.repeatedName) {
            throw CausedException(QStringLiteral("Error occurred while formatting JSON"),
                std::make_exception_ptr(JsonProcessingException(QString::fromStdString(layout.error), 0, 0)));
        }
        TreeBuilder builder;
        bool ok = false;
        try {
            ok = nlohmann::ordered_json::sax_parse(utf8.constBegin(), utf8.constEnd(), &builder);
        } catch (const nlohmann::json::exception& e) {
            builder.error = e.what();
        }
        if (!ok) {
            throw CausedException(QStringLiteral("Error occurred while formatting JSON"),
                std::make_exception_ptr(JsonProcessingException(QString::fromStdString(builder.error), 0, 0)));
        }
        std::string out;
        writeJson(builder.root, 0, out);
        return QString::fromStdString(out);
    });
}

QString VeKnownTypeFormatUtils::prettyPrintXml(const QString& text)
{
    if (auto cached = xmlCache().getIfPresent(text)) {
        return *cached;
    }
    if (text.isEmpty()) {
        return text;
    }
    // Line breaks are not removed before parsing: inside text they are
    // whitespace that the layout collapses, so "a\nb" becomes "a b", not "ab".
    const QString cleaned = VeStringUtils::trimControl(text);
    return xmlCache().get(text, [&] {
        try {
            const bool declaration = cleaned.startsWith(QStringLiteral("<?xml "));
            return VeStringUtils::removeEmptyLines(layOutXml(cleaned, declaration));
        } catch (...) {
            throw CausedException(QStringLiteral("Error occurred while formatting XML"), std::current_exception());
        }
    });
}

} // namespace orvanta::common::json
