#pragma once

#include "pt/serdes/builtin/sr/SchemaRegistryClient.h"

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <memory>

namespace orvanta::pt::serdes::builtin::sr {

// Turns a registry-framed key or value into compact JSON text (UTF-8), one formatter per schema type.
class MessageFormatter
{
public:
    virtual ~MessageFormatter() = default;
    // Looks the writer schema up by the id in the bytes.
    virtual QByteArray format(const QString& topic, bool isKey, const QByteArray& bytes) const = 0;
    // With the writer schema the caller already holds (the one of the id in the bytes).
    virtual QByteArray format(
        const ParsedSchema& schema, const QString& topic, bool isKey, const QByteArray& bytes) const = 0;

    static QMap<SchemaType, std::shared_ptr<const MessageFormatter>> createMap(
        const std::shared_ptr<const SchemaRegistryClient>& client);
};

} // namespace orvanta::pt::serdes::builtin::sr
