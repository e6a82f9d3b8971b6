/*
 * Converts schema types to and from their text through a single table, so both directions and the
 * list of values agree. A new type needs one row there.
 */
#include "pt/sr/model/SchemaType.h"

#include <stdexcept>
#include <utility>

namespace orvanta::pt::sr::model {

namespace {

constexpr std::pair<SchemaType, const char*> kValues[] = {
    {SchemaType::AVRO, "AVRO"},
    {SchemaType::JSON, "JSON"},
    {SchemaType::PROTOBUF, "PROTOBUF"},
};

} // namespace

QString getValue(SchemaType value)
{
    for (const auto& [constant, name] : kValues) {
        if (constant == value)
            return QString::fromLatin1(name);
    }
    // An enum value without a row gives a null string, not an exception.
    return {};
}

QString toString(SchemaType value)
{
    return getValue(value);
}

SchemaType schemaTypeFromValue(const std::optional<QString>& text)
{
    if (text) {
        for (const auto& [constant, name] : kValues) {
            // Case counts: "AVRO" matches, "avro" is refused.
            if (*text == QLatin1String(name))
                return constant;
        }
    }
    // An absent text gets no default type; it throws like an unknown one, shown as 'null'.
    const QString shown = text ? *text : QStringLiteral("null");
    throw std::invalid_argument("Unexpected value '" + shown.toStdString() + "'");
}

QList<SchemaType> schemaTypeValues()
{
    QList<SchemaType> values;
    for (const auto& entry : kValues)
        values.append(entry.first);
    return values;
}

} // namespace orvanta::pt::sr::model
