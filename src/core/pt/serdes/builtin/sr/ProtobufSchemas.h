#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace google::protobuf {
class Descriptor;
class DescriptorPool;
class DynamicMessageFactory;
class FileDescriptor;
} // namespace google::protobuf

namespace orvanta::pt::serdes::builtin::sr {

struct ParsedSchema;

// A registered Protobuf schema built from its .proto text and its references.
class ProtobufSchema
{
public:
    // Throws std::invalid_argument with the parser's errors.
    static std::shared_ptr<const ProtobufSchema> parse(
        const std::string& text, const std::vector<std::pair<std::string, std::string>>& dependencies);
    ~ProtobufSchema();

    const google::protobuf::FileDescriptor* file() const { return m_file; }
    // The first message type the schema defines.
    const google::protobuf::Descriptor* firstMessage() const;
    google::protobuf::DynamicMessageFactory& factory() const { return *m_factory; }

private:
    ProtobufSchema();
    std::unique_ptr<google::protobuf::DescriptorPool> m_pool;
    std::unique_ptr<google::protobuf::DynamicMessageFactory> m_factory;
    const google::protobuf::FileDescriptor* m_file = nullptr;
};

class ProtobufSchemas
{
public:
    // Decodes a framed message (header, message indexes, payload) and prints it as
    // compact JSON: default values included, declared field names, fields by number.
    static QString toJson(const ParsedSchema& schema, const QByteArray& framed);
    // Encodes JSON text into the first message type: header, index byte 0, payload.
    static QByteArray serialize(const ParsedSchema& schema, const QString& json);
    // Reads the message-index list at *position; [0] is written as one zero byte.
    static std::vector<int> readMessageIndexes(const QByteArray& data, qsizetype* position);
};

} // namespace orvanta::pt::serdes::builtin::sr
