#pragma once

#include "common/json/JsonErrorInfo.h"
#include "model/sr/SchemaType.h"

#include <QtCore/QString>
#include <optional>

namespace orvanta::logic::registry {

// Whether a schema text is well formed for its type, before the registry
// sees it: Avro and JSON Schema texts are one complete JSON value and nothing
// after it but blanks; Protobuf texts are a .proto file the parser accepts.
// An empty or blank text is refused for every type.
class SchemaTextCheck
{
public:
    // None when well formed; else where and why (lines and columns from 1).
    static std::optional<common::json::JsonErrorInfo> check(const QString& text, pt::sr::model::SchemaType type);
    static std::optional<common::json::JsonErrorInfo> checkJson(const QString& text);
    static std::optional<common::json::JsonErrorInfo> checkProtobuf(const QString& text);
};

} // namespace orvanta::logic::registry
