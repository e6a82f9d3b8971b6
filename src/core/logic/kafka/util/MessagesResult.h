/*
 * Holds the outcome of a message query as a list of events and an optional cursor, put together
 * through a nested builder. A result made by the builder has a list even when none was given,
 * while a missing cursor stays absent.
 */
#pragma once

#include "model/dto/TopicMessageEventDTO.h"
#include "model/dto/TopicMessageNextPageCursorDTO.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace orvanta::logic::kafka::util {

// One page of a message query: its MESSAGE events and the next page's cursor.
class MessagesResult
{
public:
    class MessagesResultBuilder
    {
    public:
        MessagesResultBuilder& messages(QList<pt::model::TopicMessageEventDTO> messages);
        MessagesResultBuilder& cursor(std::optional<pt::model::TopicMessageNextPageCursorDTO> cursor);
        MessagesResult build() const;
        QString toString() const;

    private:
        // Optional here, though plain in the result, so that toString() can tell a list not given
        // from an empty one.
        std::optional<QList<pt::model::TopicMessageEventDTO>> m_messages;
        std::optional<pt::model::TopicMessageNextPageCursorDTO> m_cursor;
    };

    static MessagesResultBuilder builder() { return {}; }

    // A reference into this result: copy the list if it must outlive the page.
    const QList<pt::model::TopicMessageEventDTO>& getMessages() const { return m_messages; }
    const std::optional<pt::model::TopicMessageNextPageCursorDTO>& getCursor() const { return m_cursor; }

private:
    QList<pt::model::TopicMessageEventDTO> m_messages;
    std::optional<pt::model::TopicMessageNextPageCursorDTO> m_cursor;
};

} // namespace orvanta::logic::kafka::util
