#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <optional>

namespace orvanta::pt::serdes::api {

// A decoded key or value: the text shown, how to read it, and facts about the decoding.
class DeserializeResult {
public:
    enum class Type { STRING, JSON };

    DeserializeResult(std::optional<QString> result, Type type, QVariantMap additionalProperties = {})
        : m_result(std::move(result))
        , m_type(type)
        , m_additionalProperties(std::move(additionalProperties))
    {
    }

    const std::optional<QString>& result() const { return m_result; }
    Type type() const { return m_type; }
    const QVariantMap& additionalProperties() const { return m_additionalProperties; }

    bool operator==(const DeserializeResult&) const = default;
    QString toString() const;

    static QString typeName(Type type);

private:
    std::optional<QString> m_result;
    Type m_type;
    QVariantMap m_additionalProperties;
};

size_t qHash(const DeserializeResult& result, size_t seed = 0);

} // namespace orvanta::pt::serdes::api
