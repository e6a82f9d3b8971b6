/*
 * Reads and writes plain text as UTF-8, taking no account of its arguments. No state is kept, and
 * the returned functions capture nothing, so they can outlive the object.
 */
#include "pt/serdes/builtin/StringSerde.h"

namespace orvanta::pt::serdes::builtin {

bool StringSerde::canDeserialize(const QString&, Target) { return true; }

bool StringSerde::canSerialize(const QString&, Target) { return true; }

api::Serde::Deserializer StringSerde::deserializer(const QString&, Target)
{
    return [](const api::RecordHeaders&, const QByteArray& data) {
        // Invalid sequences become U+FFFD; decoding never fails.
        return api::DeserializeResult(QString::fromUtf8(data), api::DeserializeResult::Type::STRING);
    };
}

std::optional<QString> StringSerde::getDescription() { return std::nullopt; }

std::optional<api::SchemaDescription> StringSerde::getSchema(const QString&, Target) { return std::nullopt; }

api::Serde::Serializer StringSerde::serializer(const QString&, Target)
{
    // A U+FFFD put in by decoding is written as its own bytes, EF BF BD.
    return [](const QString& input) { return input.toUtf8(); };
}

void StringSerde::configure(const QVariantMap&) {}

} // namespace orvanta::pt::serdes::builtin
