/*
 * Decodes the binary keys and values of one internal Kafka topic into compact JSON text. The
 * deserializer functions call decodeKey() or decodeValue(), which read a two-byte version, pick a
 * field table from schemas() and walk it with readStruct() and readField() while a Reader moves
 * through the bytes. Layouts are data: a record format is a list of fields in wire order, and
 * array fields point at the table of their elements. Bad input ends in an exception, and
 * decodeValue() also uses such a failure to tell its two record kinds apart.
 */
#include "pt/serdes/builtin/ConsumerOffsetsSerde.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvanta::pt::serdes::builtin {

namespace {

using Json = nlohmann::ordered_json;

// Wire encodings of a field. The plain kinds carry a fixed-width length (two bytes for strings,
// four for bytes and arrays); the Compact kinds carry an unsigned varint holding the length plus
// one, which leaves zero to mean null.
enum class FieldType {
    Int32,
    Int64,
    String,
    NullableString,
    CompactString,
    CompactNullableString,
    Bytes,
    CompactBytes,
    Array,
    CompactArray,
    TaggedFields,
};

struct Schema;

struct Field
{
    const char* name;
    FieldType type;
    // Layout of one array element. readField() dereferences it for Array and CompactArray, so
    // those must set it. Not owned: the table it points to has to live as long as this field.
    const Schema* element = nullptr;
};

struct Schema
{
    std::vector<Field> fields;
};

// Reads Kafka protocol primitives from untrusted bytes; every length is checked
// against what is left before anything is read or allocated.
class Reader
{
public:
    // Keeps a reference to data, so the array must outlive the reader.
    explicit Reader(const QByteArray& data, qsizetype position = 0)
        : m_data(data)
        , m_position(position)
    { }

    qsizetype position() const { return m_position; }
    qsizetype remaining() const { return m_data.size() - m_position; }

    // The unsigned value is cast to the signed width: bytes FF FF are read as 65535 and come out
    // as -1, the null marker of a NullableString.
    std::int16_t readInt16() { return std::int16_t(readBigEndian(2)); }
    std::int32_t readInt32() { return std::int32_t(readBigEndian(4)); }
    std::int64_t readInt64() { return std::int64_t(readBigEndian(8)); }

    // Seven bits per byte, lowest group first, with the high bit set while more follow: AC 02
    // gives 44 + (2 << 7) = 300. Throws if the fifth byte still announces another.
    std::uint32_t readUnsignedVarint()
    {
        std::uint32_t value = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            const std::uint8_t byte = std::uint8_t(take(1)[0]);
            value |= std::uint32_t(byte & 0x7F) << shift;
            if (!(byte & 0x80))
                return value;
        }
        throw std::runtime_error("Varint is too long");
    }

    // The other reads all consume their bytes through here, so these two checks cover them too. A
    // failure leaves the position unchanged. Comparing with what is left, not with position plus
    // count, keeps a huge count from overflowing a sum.
    QByteArray take(qsizetype count)
    {
        if (count < 0)
            throw std::runtime_error("Negative length " + std::to_string(count));
        if (count > remaining())
            throw std::runtime_error("Buffer underflow: " + std::to_string(count) + " bytes needed, "
                + std::to_string(remaining()) + " left");
        QByteArray out = m_data.mid(m_position, count);
        m_position += count;
        return out;
    }

private:
    std::uint64_t readBigEndian(int width)
    {
        const QByteArray bytes = take(width);
        std::uint64_t value = 0;
        for (char c : bytes)
            value = (value << 8) | std::uint8_t(c);
        return value;
    }

    const QByteArray& m_data;
    qsizetype m_position;
};

Json readStruct(Reader& reader, const Schema& schema);

std::string utf8(const QByteArray& bytes)
{
    return bytes.toStdString();
}

// Leaves the reader just behind the value, where the next field starts. Byte fields become Base64
// because JSON has no binary type.
Json readField(Reader& reader, const Field& field)
{
    switch (field.type) {
    case FieldType::Int32:
        return reader.readInt32();
    case FieldType::Int64:
        return reader.readInt64();
    case FieldType::String: {
        const std::int16_t length = reader.readInt16();
        if (length < 0)
            throw std::runtime_error("String length " + std::to_string(length) + " cannot be negative");
        return utf8(reader.take(length));
    }
    case FieldType::NullableString: {
        const std::int16_t length = reader.readInt16();
        // Only -1 means null; a lower length goes on to take(), which throws.
        if (length == -1)
            return nullptr;
        return utf8(reader.take(length));
    }
    case FieldType::CompactString: {
        const std::uint32_t length = reader.readUnsignedVarint();
        if (length == 0)
            throw std::runtime_error("String length cannot be negative");
        // A stored 6 means five bytes, and a stored 1 an empty string.
        return utf8(reader.take(qsizetype(length) - 1));
    }
    case FieldType::CompactNullableString: {
        const std::uint32_t length = reader.readUnsignedVarint();
        if (length == 0)
            return nullptr;
        return utf8(reader.take(qsizetype(length) - 1));
    }
    case FieldType::Bytes: {
        const std::int32_t length = reader.readInt32();
        return reader.take(length).toBase64().toStdString();
    }
    case FieldType::CompactBytes: {
        const std::uint32_t length = reader.readUnsignedVarint();
        if (length == 0)
            throw std::runtime_error("Bytes length cannot be negative");
        return reader.take(qsizetype(length) - 1).toBase64().toStdString();
    }
    case FieldType::Array:
    case FieldType::CompactArray: {
        qint64 count = 0;
        if (field.type == FieldType::Array) {
            count = reader.readInt32();
        } else {
            // Widened before the subtraction, so a stored 0 becomes -1 and is refused below
            // instead of wrapping to a huge count.
            count = qint64(reader.readUnsignedVarint()) - 1;
        }
        if (count < 0)
            throw std::runtime_error("Array size " + std::to_string(count) + " cannot be negative");
        // Every element takes at least one byte.
        if (count > reader.remaining())
            throw std::runtime_error("Error reading array of size " + std::to_string(count) + ", only "
                + std::to_string(reader.remaining()) + " bytes available");
        Json array = Json::array();
        for (qint64 i = 0; i < count; ++i)
            array.push_back(readStruct(reader, *field.element));
        return array;
    }
    case FieldType::TaggedFields: {
        Json tagged = Json::object();
        const std::uint32_t count = reader.readUnsignedVarint();
        if (qint64(count) > reader.remaining())
            throw std::runtime_error("Too many tagged fields: " + std::to_string(count));
        // Starts below the lowest tag so that tag 0 passes. After that tags must strictly rise,
        // which also rules out duplicates that would overwrite each other in the object.
        qint64 lastTag = -1;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint32_t tag = reader.readUnsignedVarint();
            if (qint64(tag) <= lastTag)
                throw std::runtime_error("Invalid or out-of-order tag " + std::to_string(tag));
            lastTag = tag;
            const std::uint32_t size = reader.readUnsignedVarint();
            tagged[std::to_string(tag)] = reader.take(qsizetype(size)).toBase64().toStdString();
        }
        return tagged;
    }
    }
    throw std::logic_error("unknown field type");
}

Json readStruct(Reader& reader, const Schema& schema)
{
    Json object = Json::object();
    for (const Field& field : schema.fields) {
        try {
            object[field.name] = readField(reader, field);
        } catch (const std::exception& e) {
            // Each level adds its field name, so a failure inside an array names the path, such as
            // 'members' and then 'client_id'.
            throw std::runtime_error(std::string("Error reading field '") + field.name + "': " + e.what());
        }
    }
    return object;
}

// The record formats, version by version.
struct Schemas
{
    Schema offsetCommitKey { { { "group", FieldType::String }, { "topic", FieldType::String },
        { "partition", FieldType::Int32 } } };
    Schema groupMetadataKey { { { "group", FieldType::String } } };

    // The position in the list is the version number. Only version 1 has expire_timestamp,
    // leader_epoch starts with version 3, and version 4 has compact metadata and tagged fields.
    // decodeValue() indexes both value lists with 0 to 4, so each needs five entries.
    std::vector<Schema> offsetCommitValues {
        Schema { { { "offset", FieldType::Int64 }, { "metadata", FieldType::String },
            { "commit_timestamp", FieldType::Int64 } } },
        Schema { { { "offset", FieldType::Int64 }, { "metadata", FieldType::String },
            { "commit_timestamp", FieldType::Int64 }, { "expire_timestamp", FieldType::Int64 } } },
        Schema { { { "offset", FieldType::Int64 }, { "metadata", FieldType::String },
            { "commit_timestamp", FieldType::Int64 } } },
        Schema { { { "offset", FieldType::Int64 }, { "leader_epoch", FieldType::Int32 },
            { "metadata", FieldType::String }, { "commit_timestamp", FieldType::Int64 } } },
        Schema { { { "offset", FieldType::Int64 }, { "leader_epoch", FieldType::Int32 },
            { "metadata", FieldType::CompactString }, { "commit_timestamp", FieldType::Int64 },
            { "_tagged_fields", FieldType::TaggedFields } } },
    };

    Schema member0 { { { "member_id", FieldType::String }, { "client_id", FieldType::String },
        { "client_host", FieldType::String }, { "session_timeout", FieldType::Int32 },
        { "subscription", FieldType::Bytes }, { "assignment", FieldType::Bytes } } };
    Schema member1 { { { "member_id", FieldType::String }, { "client_id", FieldType::String },
        { "client_host", FieldType::String }, { "rebalance_timeout", FieldType::Int32 },
        { "session_timeout", FieldType::Int32 }, { "subscription", FieldType::Bytes },
        { "assignment", FieldType::Bytes } } };
    Schema member3 { { { "member_id", FieldType::String }, { "group_instance_id", FieldType::NullableString },
        { "client_id", FieldType::String }, { "client_host", FieldType::String },
        { "rebalance_timeout", FieldType::Int32 }, { "session_timeout", FieldType::Int32 },
        { "subscription", FieldType::Bytes }, { "assignment", FieldType::Bytes } } };
    Schema member4 { { { "member_id", FieldType::CompactString },
        { "group_instance_id", FieldType::CompactNullableString }, { "client_id", FieldType::CompactString },
        { "client_host", FieldType::CompactString }, { "rebalance_timeout", FieldType::Int32 },
        { "session_timeout", FieldType::Int32 }, { "subscription", FieldType::CompactBytes },
        { "assignment", FieldType::CompactBytes }, { "_tagged_fields", FieldType::TaggedFields } } };

    // Also indexed by version. Versions 1 and 2 share member1 and differ only in
    // current_state_timestamp. The entries hold the addresses of member tables in this same
    // object.
    std::vector<Schema> groupMetadataValues {
        Schema { { { "protocol_type", FieldType::String }, { "generation", FieldType::Int32 },
            { "protocol", FieldType::NullableString }, { "leader", FieldType::NullableString },
            { "members", FieldType::Array, &member0 } } },
        Schema { { { "protocol_type", FieldType::String }, { "generation", FieldType::Int32 },
            { "protocol", FieldType::NullableString }, { "leader", FieldType::NullableString },
            { "members", FieldType::Array, &member1 } } },
        Schema { { { "protocol_type", FieldType::String }, { "generation", FieldType::Int32 },
            { "protocol", FieldType::NullableString }, { "leader", FieldType::NullableString },
            { "current_state_timestamp", FieldType::Int64 }, { "members", FieldType::Array, &member1 } } },
        Schema { { { "protocol_type", FieldType::String }, { "generation", FieldType::Int32 },
            { "protocol", FieldType::NullableString }, { "leader", FieldType::NullableString },
            { "current_state_timestamp", FieldType::Int64 }, { "members", FieldType::Array, &member3 } } },
        Schema { { { "protocol_type", FieldType::CompactString }, { "generation", FieldType::Int32 },
            { "protocol", FieldType::CompactNullableString }, { "leader", FieldType::CompactNullableString },
            { "current_state_timestamp", FieldType::Int64 }, { "members", FieldType::CompactArray, &member4 },
            { "_tagged_fields", FieldType::TaggedFields } } },
    };

    // A copy would keep element pointers into the object it was copied from, so copying is off.
    // Declaring the copy constructor removes the implicit default one, hence this line.
    Schemas() = default;
    Schemas(const Schemas&) = delete;
    Schemas& operator=(const Schemas&) = delete;
};

// Built on first use and const afterwards. Initialisation of a local static is thread-safe, so
// deserializers running at once can share the tables without a lock.
const Schemas& schemas()
{
    static const Schemas tables;
    return tables;
}

// Indent -1 gives a single line, and false keeps non-ASCII characters unescaped. String fields
// hold unvalidated record bytes: the replace handler turns invalid UTF-8 into U+FFFD, where the
// default handler would throw.
QString text(const Json& json)
{
    return QString::fromStdString(json.dump(-1, ' ', false, Json::error_handler_t::replace));
}

} // namespace

// The parameter is not called topic as in the header, since that name would hide the static
// topic() called here.
bool ConsumerOffsetsSerde::canDeserialize(const QString& topicName, Target)
{
    return topicName == topic();
}

bool ConsumerOffsetsSerde::canSerialize(const QString&, Target)
{
    return false;
}

// The returned functions capture nothing and call only static decoders, so they do not depend on
// this object staying alive.
api::Serde::Deserializer ConsumerOffsetsSerde::deserializer(const QString&, Target target)
{
    if (target == Target::KEY)
        return [](const api::RecordHeaders&, const QByteArray& data) {
            return api::DeserializeResult(decodeKey(data), api::DeserializeResult::Type::JSON);
        };
    return [](const api::RecordHeaders&, const QByteArray& data) {
        return api::DeserializeResult(decodeValue(data), api::DeserializeResult::Type::JSON);
    };
}

std::optional<QString> ConsumerOffsetsSerde::getDescription()
{
    return std::nullopt;
}

std::optional<api::SchemaDescription> ConsumerOffsetsSerde::getSchema(const QString&, Target)
{
    return std::nullopt;
}

api::Serde::Serializer ConsumerOffsetsSerde::serializer(const QString&, Target)
{
    throw std::logic_error("");
}

// The version picks the record kind: 0 and 1 are a committed offset, 2 is group metadata, and
// others throw. For example 00 01, 00 01 67, 00 01 74, 00 00 00 05 gives group "g", topic "t" and
// partition 5.
QString ConsumerOffsetsSerde::decodeKey(const QByteArray& data)
{
    Reader reader(data);
    const std::int16_t version = reader.readInt16();
    if (version == 0 || version == 1)
        return text(readStruct(reader, schemas().offsetCommitKey));
    if (version == 2)
        return text(readStruct(reader, schemas().groupMetadataKey));
    throw std::logic_error("Unknown group metadata message version: " + std::to_string(version));
}

// A value does not say which kind of record it is, and its key is not passed in. Versions 0 to 4
// exist for both kinds, so the group layout is tried first and the offset layout only when that
// fails.
QString ConsumerOffsetsSerde::decodeValue(const QByteArray& data)
{
    Reader versionReader(data);
    const std::int16_t version = versionReader.readInt16();
    std::optional<QString> result;
    qsizetype end = 0;
    if (version >= 0 && version <= 4) {
        try {
            // Starts behind the version. Each attempt gets its own reader, because a failed one
            // stops somewhere inside the data.
            Reader reader(data, 2);
            result = text(readStruct(reader, schemas().groupMetadataValues[size_t(version)]));
            end = reader.position();
        } catch (const std::exception&) {
            result.reset();
        }
    }
    if (!result) {
        if (version < 0 || version > 4)
            throw std::invalid_argument("Unrecognized version: " + std::to_string(version));
        Reader reader(data, 2);
        result = text(readStruct(reader, schemas().offsetCommitValues[size_t(version)]));
        end = reader.position();
    }
    // A layout can happen to fit the first bytes of something else, so the accepted parse must
    // also use up the whole value.
    if (end != data.size())
        throw std::invalid_argument(
            "Message buffer is not read to the end, which is likely means message is unrecognized");
    return *result;
}

} // namespace orvanta::pt::serdes::builtin
