/*
 * Converts record fields between C++ values and JSON, choosing the form at compile time from the
 * field's type. The macros at the end expand a record's field list into toJson and fromJson, which
 * call writeJsonField and readJsonField. Those two deal with omission, masking, missing members
 * and null, then hand over to toJsonValue and readJsonValue. The latter recurse through optionals
 * and lists, and the read side carries a path such as items[2].name for its errors. A type added
 * to one of them needs a matching branch in the other to be read back.
 */
#pragma once

#include "model/support/EnumNames.h"
#include "model/support/JsonFieldError.h"
#include "model/support/JsonRecord.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>

// Reading and writing model records as JSON field by field.
namespace orvanta::model::support {

QString jsonKindName(const Json& value);
QString joinPath(const QString& path, const char* name);
[[noreturn]] void throwWrongKind(const QString& path, const char* expected, const Json& value);
[[noreturn]] void throwNonNull(const char* name);

// Recognizes std::optional fields, the ones that may hold JSON null.
template <typename T> struct IsJsonOptional : std::false_type
{
};
template <typename T> struct IsJsonOptional<std::optional<T>> : std::true_type
{
};

template <typename T> struct IsJsonList : std::false_type
{
};
template <typename T> struct IsJsonList<QList<T>> : std::true_type
{
};

// A type that converts itself: toJson takes the write options so that masking reaches nested
// records, and fromJson takes the path so that errors name the full position.
template <typename T>
concept JsonRecord = requires(const T& value, const Json& json, const QString& path, const JsonWriteOptions& options)
{
    {
        value.toJson(options)
        } -> std::convertible_to<Json>;
    {
        T::fromJson(json, path)
        } -> std::convertible_to<T>;
};

template <typename T> Json toJsonValue(const T& value, const JsonWriteOptions& options)
{
    // The order of the branches matters: bool is also an integral type, so it must be tested
    // before the integers or it would be written as 0 or 1.
    if constexpr (std::is_same_v<T, QString>) {
        return value.toStdString();
    } else if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<std::int64_t>(value);
    } else if constexpr (NamedEnum<T>) {
        return enumName(value).toStdString();
    } else if constexpr (IsJsonOptional<T>::value) {
        // An absent value becomes JSON null, as a default-built Json is null. Inside a list this
        // keeps the positions of the other items.
        return value ? toJsonValue(*value, options) : Json();
    } else if constexpr (IsJsonList<T>::value) {
        Json array = Json::array();
        for (const auto& item : value)
            array.push_back(toJsonValue(item, options));
        return array;
    } else if constexpr (JsonRecord<T>) {
        return value.toJson(options);
    } else {
        // The condition depends on T, so it fails only when the template is used with an
        // unsupported type, not when the header is read.
        static_assert(sizeof(T) == 0, "no JSON form for this type");
    }
}

// True for the values a record leaves out of its file form: absent values
// and empty texts.
template <typename T> bool isEmptyForFile(const T& value)
{
    // An optional holding an empty text counts as empty too. False, 0 and an empty list do not and
    // are still written.
    if constexpr (IsJsonOptional<T>::value)
        return !value || isEmptyForFile(*value);
    else if constexpr (std::is_same_v<T, QString>)
        return value.isEmpty();
    else
        return false;
}

// Writes one field. omitEmpty leaves out absent values and empty texts;
// a sensitive field is masked when the options ask for it.
template <typename T>
void writeJsonField(
    Json& object, const char* name, const T& value, bool omitEmpty, bool sensitive, const JsonWriteOptions& options)
{
    // Masking comes before the omission check, so a masked field is always written: an absent
    // optional as null, anything else as the mask, even an empty text.
    if (sensitive && options.maskSensitive) {
        if constexpr (IsJsonOptional<T>::value)
            object[name] = value ? Json(kMaskedValue) : Json();
        else
            object[name] = kMaskedValue;
        return;
    }
    // A field left out here keeps the record's default when the JSON is read back.
    if (omitEmpty && isEmptyForFile(value))
        return;
    object[name] = toJsonValue(value, options);
}

// Each branch checks the kind before converting, and the target is assigned only after its value
// was read in full, so a failure leaves it unchanged.
template <typename T> void readJsonValue(const Json& json, T& target, const QString& path)
{
    if constexpr (IsJsonOptional<T>::value) {
        if (json.is_null()) {
            target.reset();
        } else {
            // The value is read into a default-built inner object first, so the contained type
            // must be default-constructible.
            typename T::value_type inner {};
            readJsonValue(json, inner, path);
            target = std::move(inner);
        }
    } else if constexpr (std::is_same_v<T, QString>) {
        if (!json.is_string())
            throwWrongKind(path, "a text", json);
        target = QString::fromStdString(json.get<std::string>());
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean())
            throwWrongKind(path, "true or false", json);
        target = json.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        // A number with a fraction part is refused even when it is whole, such as 3.0, because the
        // parser stores it as floating point.
        if (!json.is_number_integer())
            throwWrongKind(path, "a whole number", json);
        // Large unsigned values would turn negative if read as signed, so they are compared as
        // unsigned. For a 32-bit int, 3000000000 exceeds 2147483647 and is refused.
        if (json.is_number_unsigned()) {
            const auto value = json.get<std::uint64_t>();
            if (value > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                throwWrongKind(path, "a whole number in range", json);
            target = static_cast<T>(value);
        } else {
            const auto value = json.get<std::int64_t>();
            // For an unsigned target the minimum is 0, so -1 is refused here rather than wrapping
            // to a large number.
            if (value < static_cast<std::int64_t>(std::numeric_limits<T>::min())
                || value > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
                throwWrongKind(path, "a whole number in range", json);
            target = static_cast<T>(value);
        }
    } else if constexpr (NamedEnum<T>) {
        if (!json.is_string())
            throwWrongKind(path, "a constant name", json);
        const QString name = QString::fromStdString(json.get<std::string>());
        // The match is exact, including case; on failure the message lists the names that are
        // accepted.
        const std::optional<T> value = enumFromName<T>(name);
        if (!value) {
            throw JsonFieldError(QStringLiteral("Invalid value \"%1\" for \"%2\": expected one of %3")
                                     .arg(name, path, enumNamesOf(T {}).names().join(QStringLiteral(", "))));
        }
        target = *value;
    } else if constexpr (IsJsonList<T>::value) {
        if (!json.is_array())
            throwWrongKind(path, "a list", json);
        // Items gather in a local list that replaces the target, so default items are not mixed
        // with the ones read.
        T list;
        qsizetype index = 0;
        for (const Json& item : json) {
            typename T::value_type element {};
            // The index joins the path, so an error in the third item of "items" names "items[2]".
            readJsonValue(item, element, path + QLatin1Char('[') + QString::number(index++) + QLatin1Char(']'));
            list.append(std::move(element));
        }
        target = std::move(list);
    } else if constexpr (JsonRecord<T>) {
        target = T::fromJson(json, path);
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this type");
    }
}

// Reads one field of an object when it is present; a missing field keeps the
// target's value. A required (non-optional) field refuses JSON null.
template <typename T> void readJsonField(const Json& object, const char* name, T& target, const QString& path)
{
    const auto it = object.find(name);
    // This is what lets older or partial documents load: the caller's default stays in place.
    if (it == object.end())
        return;
    // An optional field lets null through to readJsonValue, which makes it absent.
    if constexpr (!IsJsonOptional<T>::value) {
        if (it->is_null())
            throwNonNull(name);
    }
    readJsonValue(*it, target, joinPath(path, name));
}

// Refuses anything but a JSON object for a record.
void requireJsonObject(const Json& json, const QString& path);

} // namespace orvanta::model::support

// The JSON half of ORVANTA_JSON_RECORD, written once at namespace scope in the
// record's source file: toJson writes the stored fields (secrets masked on
// request), fromJson starts from the defaults, reads the stored fields
// present and ignores the rest.
#define ORVANTA_RECORD_JSON_WRITE(name, Name, ...)                                                                     \
    ::orvanta::model::support::writeJsonField(json, #name, m_##name, true, false, options);
// Differs from the plain form only in the sensitive flag; the value is still written in clear
// unless the options ask for masking. Reading uses one macro for both kinds.
#define ORVANTA_RECORD_JSON_WRITE_SECRET(name, Name, ...)                                                              \
    ::orvanta::model::support::writeJsonField(json, #name, m_##name, true, true, options);
#define ORVANTA_RECORD_JSON_READ(name, Name, ...)                                                                      \
    ::orvanta::model::support::readJsonField(json, #name, record.m_##name, path);

// FIELDS is a macro taking three others, for plain, secret and not stored fields, and applies one
// to each field. Both functions expand the same list, so a stored field is written and read under
// the same name. The field macros use the local names json, options, record and path, so these
// must stay as they are. Type must be default-constructible, since fromJson fills a fresh record.
#define ORVANTA_JSON_RECORD_DEFINE(Type, FIELDS)                                                                       \
    ::orvanta::model::support::Json Type::toJson(const ::orvanta::model::support::JsonWriteOptions& options) const     \
    {                                                                                                                  \
        ::orvanta::model::support::Json json = ::orvanta::model::support::Json::object();                              \
        FIELDS(ORVANTA_RECORD_JSON_WRITE, ORVANTA_RECORD_JSON_WRITE_SECRET, ORVANTA_RECORD_IGNORE)                     \
        return json;                                                                                                   \
    }                                                                                                                  \
    Type Type::fromJson(const ::orvanta::model::support::Json& json, const QString& path)                              \
    {                                                                                                                  \
        ::orvanta::model::support::requireJsonObject(json, path);                                                      \
        Type record;                                                                                                   \
        FIELDS(ORVANTA_RECORD_JSON_READ, ORVANTA_RECORD_JSON_READ, ORVANTA_RECORD_IGNORE)                              \
        return record;                                                                                                 \
    }
