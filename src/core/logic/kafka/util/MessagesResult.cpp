/*
 * Builds a page of messages from the parts given to the builder and renders the builder as text.
 * The setters store their argument as present, build() turns parts into a result, and toString()
 * still shows which parts were not given.
 */
#include "logic/kafka/util/MessagesResult.h"

#include <QtCore/QStringList>

namespace orvanta::logic::kafka::util {

namespace {

// A missing type prints as null; the message body is added for MESSAGE events alone, its inner
// lines indented by four more blanks to sit under the field.
QString eventText(const pt::model::TopicMessageEventDTO& event)
{
    using Type = pt::model::TopicMessageEventDTO::TypeEnum;
    QString text
        = QStringLiteral("class TopicMessageEventDTO {\n    type: %1\n")
              .arg(event.getType() ? ::orvanta::model::support::enumName(*event.getType()) : QStringLiteral("null"));
    if (event.getType() == Type::MESSAGE && event.getMessage())
        text += QStringLiteral("    message: ")
            + event.getMessage()->toString().replace(QLatin1Char('\n'), QStringLiteral("\n    ")) + QLatin1Char('\n');
    return text + QLatin1Char('}');
}

} // namespace

MessagesResult::MessagesResultBuilder& MessagesResult::MessagesResultBuilder::messages(
    QList<pt::model::TopicMessageEventDTO> messages)
{
    m_messages = std::move(messages);
    return *this;
}

MessagesResult::MessagesResultBuilder& MessagesResult::MessagesResultBuilder::cursor(
    std::optional<pt::model::TopicMessageNextPageCursorDTO> cursor)
{
    m_cursor = std::move(cursor);
    return *this;
}

MessagesResult MessagesResult::MessagesResultBuilder::build() const
{
    // Messages that were not set become an empty list, so the result does not tell the two apart,
    // whereas toString() prints null for one and [] for the other.
    MessagesResult result;
    if (m_messages)
        result.m_messages = *m_messages;
    result.m_cursor = m_cursor;
    return result;
}

QString MessagesResult::MessagesResultBuilder::toString() const
{
    QString messages = QStringLiteral("null");
    if (m_messages) {
        QStringList parts;
        for (const auto& event : *m_messages)
            parts.append(eventText(event));
        messages = QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    const QString cursor = m_cursor ? m_cursor->toString() : QStringLiteral("null");
    // Both texts go into one arg call: with chained calls, a "%2" inside a message would be taken
    // for the cursor's place.
    return QStringLiteral("MessagesResult.MessagesResultBuilder(messages=%1, cursor=%2)").arg(messages, cursor);
}

} // namespace orvanta::logic::kafka::util
