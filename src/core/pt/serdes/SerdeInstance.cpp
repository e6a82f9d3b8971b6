#include "pt/serdes/SerdeInstance.h"

#include "common/event/VeEventBus.h"
#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "common/service/VeDialogServiceEvent.h"
#include "pt/util/ErrorText.h"

namespace orvanta::pt::serdes {

namespace {

// Shows the failure in an error dialog through the application's event bus.
void postErrorDialog(const QString& title, const QString& content, const std::exception_ptr& error)
{
    common::event::VeEventBus::post(common::service::VeDialogServiceEvent(
        common::service::VeDialogServiceEvent::EventType::ERROR, title, content, error));
}

} // namespace

SerdeInstance::SerdeInstance(QString name, std::shared_ptr<api::Serde> serde, QString serdeTypeName,
    std::optional<QRegularExpression> topicKeyPattern, std::optional<QRegularExpression> topicValuePattern,
    SchemaErrorReporter schemaErrorReporter)
    : m_name(std::move(name))
    , m_serde(std::move(serde))
    , m_serdeTypeName(std::move(serdeTypeName))
    , m_schemaErrorReporter(schemaErrorReporter ? std::move(schemaErrorReporter) : SchemaErrorReporter(postErrorDialog))
{
    // A pattern must match the whole topic name.
    const auto anchored = [](const std::optional<QRegularExpression>& pattern) -> std::optional<QRegularExpression> {
        if (!pattern)
            return std::nullopt;
        return QRegularExpression(QRegularExpression::anchoredPattern(pattern->pattern()), pattern->patternOptions());
    };
    m_topicKeyPattern = anchored(topicKeyPattern);
    m_topicValuePattern = anchored(topicValuePattern);
}

bool SerdeInstance::canDeserialize(const QString& topic, api::Serde::Target target) const
{
    try {
        return m_serde->canDeserialize(topic, target);
    } catch (...) {
        log()->warn("Error calling canDeserialize for '{}'({}) with serde '{}': {}", topic,
            api::Serde::targetName(target), m_name, util::errorMessageOrNull(std::current_exception()));
        return false;
    }
}

bool SerdeInstance::canSerialize(const QString& topic, api::Serde::Target target) const
{
    try {
        return m_serde->canSerialize(topic, target);
    } catch (...) {
        log()->warn("Error calling canSerialize for '{}'({}) with serde '{}': {}", topic,
            api::Serde::targetName(target), m_name, util::errorMessageOrNull(std::current_exception()));
        return false;
    }
}

std::optional<QString> SerdeInstance::description() const
{
    try {
        return m_serde->getDescription();
    } catch (...) {
        log()->warn(
            "Error getting description serde '{}': {}", m_name, util::errorMessageOrNull(std::current_exception()));
        return std::nullopt;
    }
}

std::optional<api::SchemaDescription> SerdeInstance::getSchema(const QString& topic, api::Serde::Target target) const
{
    try {
        return m_serde->getSchema(topic, target);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        using common::localization::Localization;
        const QString title = Localization::lang(QStringLiteral("Error getting schema"));
        const QString content
            = Localization::lang(QStringLiteral("Could not create a %0 serializer/deserializer using type %1"),
                  api::Serde::targetName(target), m_serdeTypeName)
            + QStringLiteral("; this may have also a performance impact. Error: ") + util::errorMessageOrNull(error);
        if (m_schemaErrorReporter)
            m_schemaErrorReporter(title, content, error);
        log()->warn("Error getting schema for '{}'({}) with serde '{}': {}", topic, api::Serde::targetName(target),
            m_name, util::errorMessageOrNull(error));
        return std::nullopt;
    }
}

api::Serde::Deserializer SerdeInstance::deserializer(const QString& topic, api::Serde::Target target) const
{
    return m_serde->deserializer(topic, target);
}

api::Serde::Serializer SerdeInstance::serializer(const QString& topic, api::Serde::Target target) const
{
    return m_serde->serializer(topic, target);
}

void SerdeInstance::close() const
{
    try {
        m_serde->close();
    } catch (...) {
        log()->error("Error closing serde {}: {}", m_name, util::errorMessageOrNull(std::current_exception()));
    }
}

} // namespace orvanta::pt::serdes
