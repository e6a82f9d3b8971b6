#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace orvanta::pt::sr::model {

// Shared pieces of the registry records: their "class X {" text form, their
// hash (h = 31 * h + field hash, from 1) and the reading of JSON members.
class SrRecordText
{
public:
    using Json = nlohmann::ordered_json;

    explicit SrRecordText(const char* recordName);

    // Adds one "    name: value" line; "\n" in the value is indented.
    template <typename T> SrRecordText& field(const char* name, const T& value) { return line(name, textOf(value)); }

    QString text() const;

    // The text of a field value, "null" when absent.
    static QString textOf(const QString& value) { return value; }
    static QString textOf(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
    static QString textOf(std::int32_t value) { return QString::number(value); }
    template <typename T> static QString textOf(const std::optional<T>& value)
    {
        return value ? textOf(*value) : QStringLiteral("null");
    }
    template <typename T> static QString textOf(const QList<T>& values)
    {
        QStringList parts;
        for (const T& value : values)
            parts.append(textOf(value));
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    template <typename T>
    requires requires(const T& value) { value.toString(); }
    static QString textOf(const T& value) { return value.toString(); }
    // Enumerations: their JSON value, found as getValue(constant).
    template <typename E>
    requires std::is_enum_v<E>
    static QString textOf(E value) { return getValue(value); }

    // Java-compatible hash codes of field values (0 when absent).
    static std::int32_t hashOf(const QString& value);
    static std::int32_t hashOf(bool value) { return value ? 1231 : 1237; }
    static std::int32_t hashOf(std::int32_t value) { return value; }
    template <typename T> static std::int32_t hashOf(const std::optional<T>& value)
    {
        return value ? hashOf(*value) : 0;
    }
    template <typename T> static std::int32_t hashOf(const QList<T>& values)
    {
        std::uint32_t h = 1;
        for (const T& value : values)
            h = 31u * h + std::uint32_t(hashOf(value));
        return std::int32_t(h);
    }
    template <typename T>
    requires requires(const T& value) { value.hashCode(); }
    static std::int32_t hashOf(const T& value) { return value.hashCode(); }
    template <typename E>
    requires std::is_enum_v<E>
    static std::int32_t hashOf(E value) { return hashOf(getValue(value)); }

    // h = 31 * h + hash, from 1, over the given field values.
    template <typename... Fields> static std::int32_t combine(const Fields&... fields)
    {
        std::uint32_t h = 1;
        ((h = 31u * h + std::uint32_t(hashOf(fields))), ...);
        return std::int32_t(h);
    }

    // JSON writing: absent values are written as null.
    static Json toJson(const QString& value) { return value.toStdString(); }
    static Json toJson(bool value) { return value; }
    static Json toJson(std::int32_t value) { return value; }
    template <typename T> static Json toJson(const std::optional<T>& value)
    {
        return value ? toJson(*value) : Json(nullptr);
    }
    template <typename T> static Json toJson(const QList<T>& values)
    {
        Json array = Json::array();
        for (const T& value : values)
            array.push_back(toJson(value));
        return array;
    }
    template <typename T>
    requires requires(const T& value) { value.toJson(); }
    static Json toJson(const T& value) { return value.toJson(); }
    template <typename E>
    requires std::is_enum_v<E>
    static Json toJson(E value) { return getValue(value).toStdString(); }

    // JSON reading of one member; throws std::invalid_argument naming the member
    // when its value has the wrong kind. A missing member or null gives absent.
    static std::optional<QString> readText(const Json& object, const char* name);
    static std::optional<bool> readBool(const Json& object, const char* name);
    static std::optional<std::int32_t> readInt(const Json& object, const char* name);
    // A number or a text, kept as text (a number as its decimal text).
    static std::optional<QString> readTextOrNumber(const Json& object, const char* name);
    static const Json* member(const Json& object, const char* name);
    // A list member read item by item with Item::fromJson: a missing member leaves
    // the target as it is, null makes it absent, any other non-list throws.
    template <typename Item>
    static void readList(const Json& object, const char* name, std::optional<QList<Item>>& target)
    {
        const auto it = object.find(name);
        if (it == object.end())
            return;
        if (it->is_null()) {
            target.reset();
        } else if (it->is_array()) {
            QList<Item> items;
            for (const Json& item : *it)
                items.append(Item::fromJson(item));
            target = items;
        } else {
            throw std::invalid_argument(std::string("Property \"") + name + "\" is not a list");
        }
    }
    static void requireObject(const Json& value, const char* recordName);

    // Registry answers: JSON nested at most kMaxAnswerDepth levels. Deeper
    // fails with std::invalid_argument as it is read, before a value is
    // built; text that is no JSON fails with Json::parse_error.
    static constexpr int kMaxAnswerDepth = 512;
    static Json parseAnswer(const char* begin, const char* end);
    // The same, none for text that is no JSON or nests too deep.
    static std::optional<Json> tryParseAnswer(const char* begin, const char* end);
    // A value as its compact JSON text, cut after maxChars characters with
    // "..."; written level by level without recursion, whatever the nesting.
    static QString boundedText(const Json& value, qsizetype maxChars = kBoundedTextChars);
    static constexpr qsizetype kBoundedTextChars = 2000;

private:
    SrRecordText& line(const char* name, const QString& value);

    QString m_text;
};

} // namespace orvanta::pt::sr::model
