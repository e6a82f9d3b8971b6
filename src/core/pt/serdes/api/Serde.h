#pragma once

#include "pt/serdes/api/DeserializeResult.h"
#include "pt/serdes/api/RecordHeaders.h"
#include "pt/serdes/api/SchemaDescription.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <functional>
#include <optional>

namespace orvanta::pt::serdes::api {

// Turns a topic's record keys or values into text and text into bytes. Every
// operation and every returned function may be called from several threads at once.
class Serde
{
public:
    enum class Target { KEY, VALUE };

    // Encodes one text into the bytes of a record key or value.
    using Serializer = std::function<QByteArray(const QString& input)>;
    // Decodes the bytes of a key or value (never absent) with the headers the caller chose.
    using Deserializer = std::function<DeserializeResult(const RecordHeaders& headers, const QByteArray& data)>;

    virtual ~Serde() = default;

    virtual void close() { }
    virtual bool canDeserialize(const QString& topic, Target target) = 0;
    virtual bool canSerialize(const QString& topic, Target target) = 0;
    virtual Deserializer deserializer(const QString& topic, Target target) = 0;
    virtual std::optional<QString> getDescription() = 0;
    virtual std::optional<SchemaDescription> getSchema(const QString& topic, Target target) = 0;
    virtual Serializer serializer(const QString& topic, Target target) = 0;

    static QString targetName(Target target)
    {
        return target == Target::KEY ? QStringLiteral("KEY") : QStringLiteral("VALUE");
    }
};

} // namespace orvanta::pt::serdes::api
