#pragma once

#include "pt/serdes/api/Serde.h"

#include <QtCore/QRegularExpression>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace orvanta::pt::serdes {

// Receives the report of a failed schema lookup: dialog title, content and the failure.
using SchemaErrorReporter
    = std::function<void(const QString& title, const QString& content, const std::exception_ptr& error)>;

// A serde registered under a name, optionally meant for topics matching a pattern.
// The only path by which serdes are called: failures of the questions are contained here.
class SerdeInstance
{
public:
    SerdeInstance(QString name, std::shared_ptr<api::Serde> serde, QString serdeTypeName,
        std::optional<QRegularExpression> topicKeyPattern = std::nullopt,
        std::optional<QRegularExpression> topicValuePattern = std::nullopt,
        SchemaErrorReporter schemaErrorReporter = {});

    const QString& name() const { return m_name; }
    const std::shared_ptr<api::Serde>& serde() const { return m_serde; }
    const std::optional<QRegularExpression>& topicKeyPattern() const { return m_topicKeyPattern; }
    const std::optional<QRegularExpression>& topicValuePattern() const { return m_topicValuePattern; }

    bool canDeserialize(const QString& topic, api::Serde::Target target) const;
    bool canSerialize(const QString& topic, api::Serde::Target target) const;
    std::optional<QString> description() const;
    std::optional<api::SchemaDescription> getSchema(const QString& topic, api::Serde::Target target) const;
    api::Serde::Deserializer deserializer(const QString& topic, api::Serde::Target target) const;
    api::Serde::Serializer serializer(const QString& topic, api::Serde::Target target) const;
    void close() const;

private:
    QString m_name;
    std::shared_ptr<api::Serde> m_serde;
    QString m_serdeTypeName;
    std::optional<QRegularExpression> m_topicKeyPattern;
    std::optional<QRegularExpression> m_topicValuePattern;
    SchemaErrorReporter m_schemaErrorReporter;
};

} // namespace orvanta::pt::serdes
