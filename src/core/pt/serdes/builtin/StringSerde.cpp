#include "pt/serdes/builtin/StringSerde.h"

namespace orvanta::pt::serdes::builtin {

bool StringSerde::canDeserialize(const QString&, Target)
{
    return true;
}

bool StringSerde::canSerialize(const QString&, Target)
{
    return true;
}

api::Serde::Deserializer StringSerde::deserializer(const QString&, Target)
{
    return [](const api::RecordHeaders&, const QByteArray& data) {
        // Valid UTF-8 is kept as it is (the record's own bytes, shared). Otherwise the bytes
        // are decoded: invalid sequences become U+FFFD (decoding never fails) and a leading
        // byte order mark is dropped.
        if (data.isValidUtf8() && !data.startsWith("\xEF\xBB\xBF"))
            return api::DeserializeResult::fromUtf8(data, api::DeserializeResult::Type::STRING);
        return api::DeserializeResult::fromUtf8(QString::fromUtf8(data).toUtf8(), api::DeserializeResult::Type::STRING);
    };
}

std::optional<QString> StringSerde::getDescription()
{
    return std::nullopt;
}

std::optional<api::SchemaDescription> StringSerde::getSchema(const QString&, Target)
{
    return std::nullopt;
}

api::Serde::Serializer StringSerde::serializer(const QString&, Target)
{
    return [](const QString& input) { return input.toUtf8(); };
}

void StringSerde::configure(const QVariantMap&) { }

} // namespace orvanta::pt::serdes::builtin
