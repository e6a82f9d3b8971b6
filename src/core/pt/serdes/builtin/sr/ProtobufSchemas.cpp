/*
 * Builds Protobuf schemas at run time from registered text and uses them to convert framed
 * messages to JSON and back. A schema's text and its references become descriptors in a pool of
 * its own, and a factory over that pool creates the messages. Decoding reads the message indexes
 * after the header, walks them to a message type, parses the payload, prints it and reorders the
 * members by field number. Encoding goes the other way, with the first message type only.
 * References must be supplied before the files that import them.
 */
#include "pt/serdes/builtin/sr/ProtobufSchemas.h"

#include "model/exception/ValidationException.h"
#include "pt/serdes/builtin/sr/SchemaRegistryClient.h"
#include "pt/util/JsonNode.h"

#include <google/protobuf/any.pb.h>
#include <google/protobuf/compiler/parser.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/duration.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/empty.pb.h>
#include <google/protobuf/field_mask.pb.h>
#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/struct.pb.h>
#include <google/protobuf/timestamp.pb.h>
#include <google/protobuf/util/json_util.h>
#include <google/protobuf/wrappers.pb.h>
#include <optional>
#include <stdexcept>

namespace orvanta::pt::serdes::builtin::sr {

namespace gp = google::protobuf;

namespace {

class CollectingErrors : public gp::io::ErrorCollector
{
public:
    void AddError(int line, gp::io::ColumnNumber column, const std::string& message) override
    {
        text += std::to_string(line + 1) + ":" + std::to_string(column + 1) + ": " + message + "\n";
    }
    std::string text;
};

// Gathers the errors of linking a file into the pool, such as an unresolved type, for the
// exception thrown when the build returns null.
class PoolErrors : public gp::DescriptorPool::ErrorCollector
{
public:
    void AddError(const std::string& filename, const std::string& element, const gp::Message*, ErrorLocation,
        const std::string& message) override
    {
        text += filename + " " + element + ": " + message + "\n";
    }
    std::string text;
};

// Deeper nesting than any real schema; libprotoc's parser recurses per level
// with no bound of its own.
constexpr int kMaxProtoNesting = 100;

// Walks the tokens in a flat loop, so its own stack use does not grow with the nesting, and must
// run before the recursive parser. One counter serves all four bracket kinds, and mismatched pairs
// are left for the parser to report. 100 open brackets pass, the 101st throws.
void checkNesting(const std::string& text)
{
    gp::io::ArrayInputStream input(text.data(), int(text.size()));
    CollectingErrors ignored; // the parser reports them below
    gp::io::Tokenizer tokenizer(&input, &ignored);
    int depth = 0;
    while (tokenizer.Next()) {
        const std::string& token = tokenizer.current().text;
        // Brackets inside string literals belong to string tokens and comments yield no tokens
        // here, so neither affects the depth.
        if (tokenizer.current().type != gp::io::Tokenizer::TYPE_SYMBOL)
            continue;
        if (token == "{" || token == "<" || token == "[" || token == "(")
            ++depth;
        else if (token == "}" || token == ">" || token == "]" || token == ")")
            --depth;
        if (depth > kMaxProtoNesting)
            throw std::invalid_argument(
                "Invalid Protobuf schema: nested deeper than " + std::to_string(kMaxProtoNesting) + " levels");
    }
}

// The registry clients of other tools register a schema as the base64 text
// of its serialized file descriptor instead of ".proto" text.
std::optional<gp::FileDescriptorProto> fromDescriptorText(const std::string& text)
{
    // Ordinary .proto text has spaces, quotes, semicolons or braces, none of which are in this
    // set, so it is turned away before any decoding is tried.
    if (text.empty()
        || text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=\r\n")
            != std::string::npos)
        return std::nullopt;
    const auto decoded
        = QByteArray::fromBase64Encoding(QByteArray::fromStdString(text), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    gp::FileDescriptorProto proto;
    // Text that happens to decode as base64 but is not a descriptor gives no result, and the
    // caller then parses it as source.
    if (!proto.ParseFromArray(decoded.decoded.constData(), int(decoded.decoded.size())))
        return std::nullopt;
    return proto;
}

// Accepts either form of schema text, trying the serialized descriptor first and the .proto source
// second.
gp::FileDescriptorProto parseProto(const std::string& text, const std::string& name)
{
    if (auto descriptor = fromDescriptorText(text)) {
        // Imports are looked up in the pool by file name, so the reference name replaces whatever
        // name the descriptor was serialized with.
        descriptor->set_name(name);
        return *descriptor;
    }
    checkNesting(text);
    gp::io::ArrayInputStream input(text.data(), int(text.size()));
    CollectingErrors errors;
    gp::io::Tokenizer tokenizer(&input, &errors);
    gp::compiler::Parser parser;
    parser.RecordErrorsTo(&errors);
    gp::FileDescriptorProto proto;
    if (!parser.Parse(&tokenizer, &proto))
        throw std::invalid_argument("Invalid Protobuf schema: " + errors.text);
    // The parser leaves the file name unset, and the pool needs it to resolve imports of this
    // file.
    proto.set_name(name);
    return proto;
}

// Makes sure the well-known types are in the generated pool that new pools build on.
void linkWellKnownTypes()
{
    (void)gp::Timestamp::descriptor();
    (void)gp::Duration::descriptor();
    (void)gp::Any::descriptor();
    (void)gp::Struct::descriptor();
    (void)gp::FieldMask::descriptor();
    (void)gp::Empty::descriptor();
    (void)gp::Int32Value::descriptor();
}

// Orders every object's members by field number (the printer writes declaration order).
util::JsonNode reorder(const util::JsonNode& node, const gp::Descriptor* descriptor, int depth)
{
    // Anything that is not an object has no members to order. Below 100 levels a subtree is
    // returned as printed, which bounds the recursion.
    if (depth > 100 || !descriptor || node.kind() != util::JsonNode::Kind::OBJECT)
        return node;
    // Well-known types have JSON forms of their own. A Struct, for example, prints the user's
    // keys, which are not field names, so their order is left alone.
    if (descriptor->well_known_type() != gp::Descriptor::WELLKNOWNTYPE_UNSPECIFIED)
        return node;
    std::vector<std::pair<int, std::pair<std::string, util::JsonNode>>> ordered;
    for (const auto& [name, value] : node.members()) {
        const gp::FieldDescriptor* field = descriptor->FindFieldByName(name);
        if (!field) {
            // A member without a matching field gets the largest number and so ends up last; the
            // stable sort keeps several of them in their printed order.
            ordered.push_back({ std::numeric_limits<int>::max(), { name, value } });
            continue;
        }
        util::JsonNode child = value;
        // Maps must be tested before repeated fields: a map field is also repeated, but it prints
        // as an object, not an array. Entry keys are data and keep their order; only message
        // values are reordered inside.
        if (field->is_map()) {
            const gp::FieldDescriptor* mapValue = field->message_type()->map_value();
            if (mapValue->cpp_type() == gp::FieldDescriptor::CPPTYPE_MESSAGE) {
                util::JsonNode rebuilt = util::JsonNode::object();
                for (const auto& [key, entry] : value.members())
                    rebuilt.set(key, reorder(entry, mapValue->message_type(), depth + 1));
                child = rebuilt;
            }
        } else if (field->cpp_type() == gp::FieldDescriptor::CPPTYPE_MESSAGE) {
            if (field->is_repeated()) {
                util::JsonNode rebuilt = util::JsonNode::array();
                for (const auto& element : value.elements())
                    rebuilt.append(reorder(element, field->message_type(), depth + 1));
                child = rebuilt;
            } else {
                child = reorder(value, field->message_type(), depth + 1);
            }
        }
        ordered.push_back({ field->number(), { name, child } });
    }
    // With b = 2 declared before a = 1, the printer writes {"b":..,"a":..} and this turns it into
    // {"a":..,"b":..}.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    util::JsonNode out = util::JsonNode::object();
    for (auto& [number, member] : ordered)
        out.set(member.first, std::move(member.second));
    return out;
}

// Reads one zigzag varint and leaves *position after its last byte. Each byte carries seven bits,
// lowest group first, and the high bit says that more follow. The byte 04 gives 4 and so 2, 03
// gives 3 and so -2, and 80 02 gives 2 << 7 = 256 and so 128.
std::int64_t readZigZag(const QByteArray& data, qsizetype* position)
{
    std::uint64_t value = 0;
    // Shifts 0 to 63 allow ten bytes, the most a 64-bit varint takes; a tenth byte that still asks
    // for more ends in the throw below.
    for (int shift = 0; shift < 64; shift += 7) {
        if (*position >= data.size())
            throw std::invalid_argument("Message indexes run past the data");
        const std::uint8_t byte = std::uint8_t(data[(*position)++]);
        value |= std::uint64_t(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return std::int64_t(value >> 1) ^ -std::int64_t(value & 1);
    }
    throw std::invalid_argument("Invalid varint in message indexes");
}

} // namespace

// Defined here because the header only forward-declares the pool and the factory, and
// std::unique_ptr needs the complete types to delete them.
ProtobufSchema::ProtobufSchema() = default;
ProtobufSchema::~ProtobufSchema() = default;

std::shared_ptr<const ProtobufSchema> ProtobufSchema::parse(
    const std::string& text, const std::vector<std::pair<std::string, std::string>>& dependencies)
{
    linkWellKnownTypes();
    std::shared_ptr<ProtobufSchema> schema(new ProtobufSchema());
    // The generated pool lies underneath, so a schema can import files such as
    // google/protobuf/timestamp.proto without the registry sending them.
    schema->m_pool = std::make_unique<gp::DescriptorPool>(gp::DescriptorPool::generated_pool());
    PoolErrors errors;
    for (const auto& [name, dependencyText] : dependencies) {
        // The lookup also covers the generated pool, so a reference that repeats a well-known file
        // is skipped, and of two references with one name the first wins.
        if (schema->m_pool->FindFileByName(name))
            continue;
        // The pool resolves imports as each file is built, so this loop relies on the list having
        // dependencies first.
        if (!schema->m_pool->BuildFileCollectingErrors(parseProto(dependencyText, name), &errors))
            throw std::invalid_argument("Invalid Protobuf schema reference " + name + ": " + errors.text);
    }
    schema->m_file = schema->m_pool->BuildFileCollectingErrors(parseProto(text, "schema.proto"), &errors);
    if (!schema->m_file)
        throw std::invalid_argument("Invalid Protobuf schema: " + errors.text);
    // The factory's prototypes refer to descriptors owned by the pool. m_factory is declared after
    // m_pool and is therefore destroyed before it.
    schema->m_factory = std::make_unique<gp::DynamicMessageFactory>(schema->m_pool.get());
    return schema;
}

const gp::Descriptor* ProtobufSchema::firstMessage() const
{
    if (!m_file || m_file->message_type_count() == 0)
        throw std::invalid_argument("The Protobuf schema defines no message type");
    return m_file->message_type(0);
}

// The list is a count followed by that many indexes, a path from a top-level message into nested
// ones. The bytes 04 02 00 read as count 2 and indexes 1 and 0: the first message nested in the
// second top-level one. The result has at least one element, which toJson relies on.
std::vector<int> ProtobufSchemas::readMessageIndexes(const QByteArray& data, qsizetype* position)
{
    const std::int64_t count = readZigZag(data, position);
    if (count == 0)
        return { 0 };
    // Every index takes at least one byte, so a count above the bytes left cannot be met and is
    // refused before the loop starts.
    if (count < 0 || count > data.size() - *position)
        throw std::invalid_argument("Invalid message index count " + std::to_string(count));
    std::vector<int> indexes;
    for (std::int64_t i = 0; i < count; ++i)
        indexes.push_back(int(readZigZag(data, position)));
    return indexes;
}

QString ProtobufSchemas::toJson(const ParsedSchema& schema, const QByteArray& framed)
{
    if (!schema.protobuf)
        throw std::invalid_argument("The schema is not a Protobuf schema");
    // The header is skipped, not checked. If nothing follows it, reading the first index throws.
    qsizetype position = 5;
    const std::vector<int> indexes = readMessageIndexes(framed, &position);
    const gp::Descriptor* descriptor = nullptr;
    // The first index picks a top-level message and each later one a message nested in the
    // previous pick. The range check comes before each lookup because the descriptor accessors
    // expect a valid index.
    for (size_t i = 0; i < indexes.size(); ++i) {
        const int index = indexes[i];
        const int count = i == 0 ? schema.protobuf->file()->message_type_count() : descriptor->nested_type_count();
        if (index < 0 || index >= count)
            throw std::invalid_argument("Invalid message index " + std::to_string(index));
        descriptor = i == 0 ? schema.protobuf->file()->message_type(index) : descriptor->nested_type(index);
    }
    std::unique_ptr<gp::Message> message(schema.protobuf->factory().GetPrototype(descriptor)->New());
    // By now position is past the indexes, so the rest of the frame is the message itself.
    if (!message->ParseFromArray(framed.constData() + position, int(framed.size() - position)))
        throw std::invalid_argument("Invalid Protobuf payload");
    gp::util::JsonPrintOptions options;
    options.always_print_primitive_fields = true;
    // reorder finds fields by their declared names; with the default lowerCamelCase names, a field
    // such as user_id would not be found and would sort last.
    options.preserve_proto_field_names = true;
    options.add_whitespace = false;
    std::string json;
    const auto status = gp::util::MessageToJsonString(*message, &json, options);
    if (!status.ok())
        throw std::invalid_argument(std::string(status.message()));
    return reorder(util::JsonNode::parse(json, false), descriptor, 0).toQString();
}

QByteArray ProtobufSchemas::serialize(const ParsedSchema& schema, const QString& json)
{
    if (!schema.protobuf)
        throw std::invalid_argument("The schema is not a Protobuf schema");
    const gp::Descriptor* descriptor = schema.protobuf->firstMessage();
    std::unique_ptr<gp::Message> message(schema.protobuf->factory().GetPrototype(descriptor)->New());
    gp::util::JsonParseOptions options;
    // A member the message type does not define is an error rather than silently dropped from the
    // encoded record.
    options.ignore_unknown_fields = false;
    const auto status = gp::util::JsonStringToMessage(json.toStdString(), message.get(), options);
    // Text that does not fit the schema is reported as a validation error, unlike the
    // std::invalid_argument thrown for a schema of the wrong type.
    if (!status.ok())
        throw exception::ValidationException(QString::fromStdString(std::string(status.message())));
    std::string payload;
    if (!message->SerializeToString(&payload))
        throw std::invalid_argument("The message could not be encoded");
    QByteArray out;
    // Writes the header that schemaIdOf reads back: a zero byte, then the id from its highest byte
    // down. Id 258 gives 00 00 00 01 02.
    out.append('\0');
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((std::uint32_t(schema.id) >> shift) & 0xFF));
    out.append('\0'); // message indexes [0]
    out.append(payload.data(), qsizetype(payload.size()));
    return out;
}

} // namespace orvanta::pt::serdes::builtin::sr
