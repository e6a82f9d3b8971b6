#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>
#include <type_traits>

namespace orvanta::model::support {

// The constant names of one enumeration, parsed once from the stringized list
// of its constants ("A, B, C"). Constants are numbered from 0 in that order.
class EnumNames
{
public:
    explicit EnumNames(const char* commaSeparatedNames);

    const QStringList& names() const { return m_names; }

private:
    QStringList m_names;
};

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E e)
{
    enumNamesOf(e);
};

// The constant's name as written in the code ("FROM_OFFSET").
template <NamedEnum E> QString enumName(E value)
{
    const QStringList& names = enumNamesOf(value).names();
    const auto index = static_cast<qsizetype>(value);
    return index >= 0 && index < names.size() ? names.at(index) : QString::number(index);
}

// Every constant, in declaration order.
template <NamedEnum E> QList<E> enumValues()
{
    QList<E> values;
    const qsizetype count = enumNamesOf(E {}).names().size();
    values.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        values.append(static_cast<E>(i));
    return values;
}

// The constant with exactly this name, if any.
template <NamedEnum E> std::optional<E> enumFromName(const QString& name)
{
    const qsizetype index = enumNamesOf(E {}).names().indexOf(name);
    if (index < 0)
        return std::nullopt;
    return static_cast<E>(index);
}

} // namespace orvanta::model::support

// An enumeration at namespace scope whose constant names are known at run time.
#define ORVANTA_ENUM(Name, ...)                                                                                        \
    enum class Name { __VA_ARGS__ };                                                                                   \
    inline const ::orvanta::model::support::EnumNames& enumNamesOf(Name)                                               \
    {                                                                                                                  \
        static const ::orvanta::model::support::EnumNames names(#__VA_ARGS__);                                         \
        return names;                                                                                                  \
    }

// The same for an enumeration declared inside a class.
#define ORVANTA_NESTED_ENUM(Name, ...)                                                                                 \
    enum class Name { __VA_ARGS__ };                                                                                   \
    friend const ::orvanta::model::support::EnumNames& enumNamesOf(Name)                                               \
    {                                                                                                                  \
        static const ::orvanta::model::support::EnumNames names(#__VA_ARGS__);                                         \
        return names;                                                                                                  \
    }
