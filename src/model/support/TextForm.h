#pragma once

#include "model/support/EnumNames.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <concepts>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <vector>

// The text forms, equality and hash shapes shared by every model type:
//   transfer object  "class X {\n    a: 1\n    b: null\n}" (nested values indented)
//   value type       "X(a=1, b=null)"
//   record           "X[a=1, b=null]"
// with "null" for absent values, "[a, b]" for lists and "{k=v}" for maps.
namespace orvanta::model::support {

template <typename T> struct IsOptional : std::false_type
{
};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type
{
};

template <typename T> struct IsSharedPtr : std::false_type
{
};
template <typename T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type
{
};

template <typename T> struct IsSequence : std::false_type
{
};
template <typename T> struct IsSequence<QList<T>> : std::true_type
{
};
template <typename T> struct IsSequence<std::vector<T>> : std::true_type
{
};

template <typename T> struct IsSet : std::false_type
{
};
template <typename T> struct IsSet<QSet<T>> : std::true_type
{
};

template <typename T> struct IsMap : std::false_type
{
};
template <typename K, typename V> struct IsMap<QMap<K, V>> : std::true_type
{
};
template <typename K, typename V> struct IsMap<QHash<K, V>> : std::true_type
{
};
template <typename K, typename V, typename C, typename A> struct IsMap<std::map<K, V, C, A>> : std::true_type
{
};

template <typename T>
concept HasToString = requires(const T& value)
{
    {
        value.toString()
        } -> std::convertible_to<QString>;
};

// An enumeration may give a text form of its own (a display text, a value text)
// with a free function enumText found next to it; otherwise its name is used.
template <typename T>
concept HasEnumText = std::is_enum_v<T> && requires(T value)
{
    {
        enumText(value)
        } -> std::convertible_to<QString>;
};

// A type may also give its text form as a free function toString found next
// to it (for types declared without a member toString).
template <typename T>
concept HasFreeToString = requires(const T& value)
{
    {
        toString(value)
        } -> std::convertible_to<QString>;
};

// Or as a free function modelText found next to it (a name that stays clear
// of the toString hook of Qt Test).
template <typename T>
concept HasModelText = requires(const T& value)
{
    {
        modelText(value)
        } -> std::convertible_to<QString>;
};

template <typename T>
concept HasHashValue = requires(const T& value)
{
    {
        value.hashValue()
        } -> std::convertible_to<size_t>;
};

// Java's way of writing a double: at least one decimal ("16.0"), else the
// shortest form that reads back the same.
QString doubleText(double value);

// The readable name of a C++ type ("orvanta::pt::exception::NotFoundException").
QString typeName(const std::type_info& type);

// The text form of an exception object ("type: message"); "null" when empty.
QString exceptionText(const std::exception_ptr& error);

// "Type@address": the text form of an object without one of its own.
QString identityText(const char* typeName, const void* object);

// Puts four spaces after every line feed, so that a nested transfer object
// indents one level further.
QString indentNested(const QString& text);

template <typename T> QString toText(const T& value);

template <typename K, typename V, typename M> QString mapText(const M& map)
{
    QString out = QStringLiteral("{");
    bool first = true;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (!first)
            out += QStringLiteral(", ");
        first = false;
        if constexpr (requires { it.key(); }) {
            out += toText(it.key());
            out += QLatin1Char('=');
            out += toText(it.value());
        } else {
            out += toText(it->first);
            out += QLatin1Char('=');
            out += toText(it->second);
        }
    }
    out += QLatin1Char('}');
    return out;
}

template <typename C> QString sequenceText(const C& items)
{
    QString out = QStringLiteral("[");
    bool first = true;
    for (const auto& item : items) {
        if (!first)
            out += QStringLiteral(", ");
        first = false;
        out += toText(item);
    }
    out += QLatin1Char(']');
    return out;
}

QString variantText(const QVariant& value);

template <typename T> QString toText(const T& value)
{
    if constexpr (std::is_same_v<T, QString>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? QStringLiteral("true") : QStringLiteral("false");
    } else if constexpr (std::is_integral_v<T>) {
        return QString::number(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return doubleText(static_cast<double>(value));
    } else if constexpr (IsOptional<T>::value) {
        return value ? toText(*value) : QStringLiteral("null");
    } else if constexpr (IsSharedPtr<T>::value) {
        return value ? toText(*value) : QStringLiteral("null");
    } else if constexpr (std::is_same_v<T, std::exception_ptr>) {
        return exceptionText(value);
    } else if constexpr (HasEnumText<T>) {
        return enumText(value);
    } else if constexpr (std::is_enum_v<T> && HasFreeToString<T>) {
        return toString(value);
    } else if constexpr (NamedEnum<T>) {
        return enumName(value);
    } else if constexpr (std::is_same_v<T, QByteArray>) {
        return QString::fromLatin1(value.toHex(' '));
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        return value.isValid() ? value.toString(Qt::ISODateWithMs) : QStringLiteral("null");
    } else if constexpr (std::is_same_v<T, QVariant>) {
        return variantText(value);
    } else if constexpr (HasToString<T>) {
        return value.toString();
    } else if constexpr (HasModelText<T>) {
        return modelText(value);
    } else if constexpr (HasFreeToString<T>) {
        return toString(value);
    } else if constexpr (IsMap<T>::value) {
        return mapText<typename T::key_type, typename T::mapped_type>(value);
    } else if constexpr (IsSequence<T>::value || IsSet<T>::value) {
        return sequenceText(value);
    } else {
        static_assert(sizeof(T) == 0, "no text form for this type");
    }
}

template <typename T> size_t hashOf(const T& value);

template <typename T> size_t hashOf(const T& value)
{
    if constexpr (std::is_same_v<T, bool>) {
        return value ? 79 : 97;
    } else if constexpr (IsOptional<T>::value) {
        return value ? hashOf(*value) : 43;
    } else if constexpr (IsSharedPtr<T>::value) {
        return std::hash<const void*> {}(value.get());
    } else if constexpr (std::is_same_v<T, std::exception_ptr>) {
        return value ? 1 : 0;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<size_t>(value) + 1;
    } else if constexpr (std::is_floating_point_v<T>) {
        return ::qHash(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, QVariant>) {
        return ::qHash(variantText(value));
    } else if constexpr (HasHashValue<T>) {
        return value.hashValue();
    } else if constexpr (IsMap<T>::value) {
        // Independent of the order of the entries, like the maps it models.
        size_t sum = 0;
        for (auto it = value.cbegin(); it != value.cend(); ++it) {
            if constexpr (requires { it.key(); })
                sum += hashOf(it.key()) ^ hashOf(it.value());
            else
                sum += hashOf(it->first) ^ hashOf(it->second);
        }
        return sum;
    } else if constexpr (IsSet<T>::value) {
        size_t sum = 0;
        for (const auto& item : value)
            sum += hashOf(item);
        return sum;
    } else if constexpr (IsSequence<T>::value) {
        size_t h = 1;
        for (const auto& item : value)
            h = 31 * h + hashOf(item);
        return h;
    } else {
        using ::qHash;
        return qHash(value);
    }
}

// Folds field hashes: start with 1, multiply by 59 and add each field's hash.
class HashBuilder
{
public:
    template <typename T> HashBuilder& add(const T& value)
    {
        m_hash = m_hash * 59 + hashOf(value);
        return *this;
    }
    size_t result() const { return m_hash; }

private:
    size_t m_hash = 1;
};

// Writes "X(a=1, b=null)" or, with other brackets, "X[a=1, b=null]".
class ValueTextWriter
{
public:
    ValueTextWriter(const QString& typeName, QChar open, QChar close);

    template <typename T> ValueTextWriter& field(const char* name, const T& value)
    {
        appendRaw(name, toText(value));
        return *this;
    }
    ValueTextWriter& appendRaw(const char* name, const QString& text);
    QString result() const;

private:
    QString m_text;
    QChar m_close;
    bool m_first = true;
};

// Writes the transfer-object form "class X {\n    a: 1\n}".
class DtoTextWriter
{
public:
    explicit DtoTextWriter(const QString& typeName);

    template <typename T> DtoTextWriter& field(const char* name, const T& value)
    {
        appendRaw(name, toText(value));
        return *this;
    }
    DtoTextWriter& appendRaw(const char* name, const QString& text);
    QString result() const;

private:
    QString m_text;
};

} // namespace orvanta::model::support
