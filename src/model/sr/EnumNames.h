#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <utility>

namespace orvanta::pt::sr::model::enum_names {

// Lookups over a table of (constant, JSON value) pairs in declaration order.

template <typename Enum, std::size_t N> QString nameOf(const std::pair<Enum, const char*> (&table)[N], Enum value)
{
    for (const auto& [constant, name] : table) {
        if (constant == value)
            return QString::fromLatin1(name);
    }
    return {};
}

// The constant whose JSON value equals the text exactly; otherwise
// std::invalid_argument "Unexpected value '<text>'" ("null" for an absent text).
template <typename Enum, std::size_t N>
Enum fromName(const std::pair<Enum, const char*> (&table)[N], const std::optional<QString>& text)
{
    if (text) {
        for (const auto& [constant, name] : table) {
            if (*text == QLatin1String(name))
                return constant;
        }
    }
    const QString shown = text ? *text : QStringLiteral("null");
    throw std::invalid_argument("Unexpected value '" + shown.toStdString() + "'");
}

template <typename Enum, std::size_t N> QList<Enum> constants(const std::pair<Enum, const char*> (&table)[N])
{
    QList<Enum> values;
    for (const auto& entry : table)
        values.append(entry.first);
    return values;
}

} // namespace orvanta::pt::sr::model::enum_names
