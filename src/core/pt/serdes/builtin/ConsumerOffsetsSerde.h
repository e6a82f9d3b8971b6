#pragma once

#include "pt/serdes/BuiltInSerde.h"

namespace orvanta::pt::serdes::builtin {

// Shows the records of the internal topic "__consumer_offsets" (committed offsets
// and group metadata) as JSON. Decodes only.
class ConsumerOffsetsSerde final : public BuiltInSerde
{
public:
    static QString name() { return QStringLiteral("__consumer_offsets"); }
    static QString topic() { return QStringLiteral("__consumer_offsets"); }

    bool canDeserialize(const QString& topic, Target target) override;
    bool canSerialize(const QString& topic, Target target) override;
    Deserializer deserializer(const QString& topic, Target target) override;
    std::optional<QString> getDescription() override;
    std::optional<api::SchemaDescription> getSchema(const QString& topic, Target target) override;
    Serializer serializer(const QString& topic, Target target) override;

    // The JSON text of one key or value; throws on bytes that are not such a record.
    static QString decodeKey(const QByteArray& data);
    static QString decodeValue(const QByteArray& data);
};

} // namespace orvanta::pt::serdes::builtin
