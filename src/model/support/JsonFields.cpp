/*
 * Supplies the field paths and the JsonFieldError messages that the templates in JsonFields.h use
 * when a value does not fit.
 */
#include "model/support/JsonFields.h"

namespace orvanta::model::support {

QString jsonKindName(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::null:
        return QStringLiteral("null");
    case Json::value_t::object:
        return QStringLiteral("an object");
    case Json::value_t::array:
        return QStringLiteral("a list");
    case Json::value_t::string:
        return QStringLiteral("a text");
    case Json::value_t::boolean:
        return QStringLiteral("true or false");
    // Signed and unsigned are only storage forms of the same kind, so the message does not tell
    // them apart.
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return QStringLiteral("a whole number");
    case Json::value_t::number_float:
        return QStringLiteral("a decimal number");
    default:
        return QStringLiteral("another kind of value");
    }
}

// An empty path stands for the root: "" and "id" give "id", while "items[2]" and "id" give
// "items[2].id".
QString joinPath(const QString& path, const char* name)
{
    return path.isEmpty() ? QString::fromLatin1(name) : path + QLatin1Char('.') + QLatin1String(name);
}

void throwWrongKind(const QString& path, const char* expected, const Json& value)
{
    // One arg call fills all places in a single pass, so a "%1" inside the path is not replaced
    // again.
    throw JsonFieldError(
        QStringLiteral("Invalid value for \"%1\": expected %2, found %3")
            .arg(path.isEmpty() ? QStringLiteral("(root)") : path, QLatin1String(expected), jsonKindName(value)));
}

// Takes the bare field name, not the full path.
void throwNonNull(const char* name)
{
    throw JsonFieldError(QLatin1String(name) + QStringLiteral(" is marked non-null but is null"));
}

void requireJsonObject(const Json& json, const QString& path)
{
    if (!json.is_object())
        throwWrongKind(path, "an object", json);
}

} // namespace orvanta::model::support
