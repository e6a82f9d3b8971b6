#pragma once

#include "pt/serdes/BuiltInSerde.h"

namespace orvanta::pt::serdes::builtin {

// Raw text: the bytes of a key or value as UTF-8, both ways.
class StringSerde final : public BuiltInSerde
{
public:
    static QString name() { return QStringLiteral("String (raw)"); }

    bool canDeserialize(const QString& topic, Target target) override;
    bool canSerialize(const QString& topic, Target target) override;
    Deserializer deserializer(const QString& topic, Target target) override;
    std::optional<QString> getDescription() override;
    std::optional<api::SchemaDescription> getSchema(const QString& topic, Target target) override;
    Serializer serializer(const QString& topic, Target target) override;
    // Reads nothing: the encoding stays UTF-8.
    void configure(const QVariantMap& properties) override;
};

} // namespace orvanta::pt::serdes::builtin
