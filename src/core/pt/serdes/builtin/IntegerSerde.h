/*
 * Supplies the common base for serdes of fixed-width integers. Typed text goes through parse() and
 * encode() to big-endian bytes, and record bytes go through decode() back to decimal text; a
 * subclass adds the JSON Schema. The returned functions capture nothing, so they share no state.
 */
#pragma once

#include "pt/serdes/BuiltInSerde.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace orvanta::pt::serdes::builtin {

namespace integer_codec {

// Parses a strict base-10 integer: one optional sign, then digits only.
// Unsigned types accept only "+" as sign. Throws std::invalid_argument naming the text.
template <typename T> T parse(const QString& text);

// Most significant byte first: a 32-bit 258 becomes 00 00 01 02. The shifts work on the unsigned
// form, so a negative value is written as its two's complement bits.
template <typename T> QByteArray encode(T value)
{
    using U = std::make_unsigned_t<T>;
    const U bits = static_cast<U>(value);
    QByteArray out(int(sizeof(T)), Qt::Uninitialized);
    for (size_t i = 0; i < sizeof(T); ++i)
        out[int(i)] = char((bits >> (8 * (sizeof(T) - 1 - i))) & 0xFF);
    return out;
}

// Reads the first sizeof(T) bytes and ignores those after them; shorter data, empty included,
// throws. For a signed 32-bit type FF FF FF FE gives -2.
template <typename T> T decode(const QByteArray& data)
{
    if (size_t(data.size()) < sizeof(T))
        throw std::invalid_argument("Size of data received by deserializer is " + std::to_string(data.size())
            + " bytes, at least " + std::to_string(sizeof(T)) + " are needed");
    using U = std::make_unsigned_t<T>;
    U bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        bits = U(bits << 8) | U(std::uint8_t(data[int(i)]));
    return static_cast<T>(bits);
}

} // namespace integer_codec

// A fixed-width big-endian integer, shown and typed as decimal text.
template <typename T> class IntegerSerde : public BuiltInSerde
{
public:
    bool canDeserialize(const QString&, Target) override { return true; }
    bool canSerialize(const QString&, Target) override { return true; }

    Deserializer deserializer(const QString&, Target) override
    {
        return [](const api::RecordHeaders&, const QByteArray& data) {
            // Typed as JSON because a plain decimal number is already a valid JSON document.
            return api::DeserializeResult(
                QString::number(integer_codec::decode<T>(data)), api::DeserializeResult::Type::JSON);
        };
    }

    std::optional<QString> getDescription() override { return std::nullopt; }

    std::optional<api::SchemaDescription> getSchema(const QString&, Target) override
    {
        return api::SchemaDescription { jsonSchema(), {} };
    }

    Serializer serializer(const QString&, Target) override
    {
        return [](const QString& input) { return integer_codec::encode<T>(integer_codec::parse<T>(input)); };
    }

protected:
    // The schema text that getSchema() hands out for every topic and target.
    virtual QString jsonSchema() const = 0;
};

} // namespace orvanta::pt::serdes::builtin
