#pragma once

#include "model/support/JsonFields.h"

#include <QtCore/QString>

namespace orvanta::model::support {

// Writes a model record as JSON with every sensitive field (passwords, JAAS
// text, "user:password") as "******"; a sensitive field without a value is
// null. Everything else is written as the record's JSON form writes it.
// Reading is not affected: use the record's own fromJson.
class SensitiveObjectMapper
{
public:
    template <JsonRecord T> Json valueToTree(const T& value) const
    {
        return value.toJson(JsonWriteOptions { .maskSensitive = true });
    }

    template <JsonRecord T> QString writeValueAsString(const T& value) const
    {
        return QString::fromStdString(valueToTree(value).dump());
    }
};

} // namespace orvanta::model::support
