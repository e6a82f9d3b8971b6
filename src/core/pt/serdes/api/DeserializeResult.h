#pragma once

#include "model/support/Utf8Text.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <optional>

namespace orvanta::pt::serdes::api {

// A decoded key or value: the text shown, how to read it, and facts about the decoding.
// The text is kept as UTF-8; result() makes the UTF-16 form on each call.
class DeserializeResult
{
public:
    enum class Type { STRING, JSON };

    DeserializeResult(const std::optional<QString>& result, Type type, QVariantMap additionalProperties = {})
        : m_result(result ? std::optional<QByteArray>(result->toUtf8()) : std::nullopt)
        , m_type(type)
        , m_additionalProperties(std::move(additionalProperties))
    { }

    // From text already in UTF-8 (valid UTF-8: the caller checks or makes it so).
    static DeserializeResult fromUtf8(std::optional<QByteArray> utf8, Type type, QVariantMap additionalProperties = {})
    {
        DeserializeResult result(std::nullopt, type, std::move(additionalProperties));
        result.m_result = std::move(utf8);
        return result;
    }

    std::optional<QString> result() const
    {
        return m_result ? std::optional<QString>(::orvanta::model::support::utf8ToText(*m_result)) : std::nullopt;
    }
    const std::optional<QByteArray>& utf8Result() const { return m_result; }
    // Move the parts out of a result that is done with.
    std::optional<QByteArray> takeUtf8Result() && { return std::move(m_result); }
    QVariantMap takeAdditionalProperties() && { return std::move(m_additionalProperties); }
    Type type() const { return m_type; }
    const QVariantMap& additionalProperties() const { return m_additionalProperties; }

    bool operator==(const DeserializeResult&) const = default;
    QString toString() const;

    static QString typeName(Type type);

private:
    std::optional<QByteArray> m_result;
    Type m_type;
    QVariantMap m_additionalProperties;
};

size_t qHash(const DeserializeResult& result, size_t seed = 0);

} // namespace orvanta::pt::serdes::api
