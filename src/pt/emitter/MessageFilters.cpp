/*
 * Builds message predicates as shared pointers to immutable functions, so that one filter can be
 * reused and combined without copying its function.
 */
#include "pt/emitter/MessageFilters.h"

namespace orvanta::pt::emitter {

using Predicate = std::function<bool(const model::TopicMessageDTO&)>;

MessageFilter MessageFilters::noop()
{
    return std::make_shared<const Predicate>([](const model::TopicMessageDTO&) { return true; });
}

MessageFilter MessageFilters::containsStringFilter(const QString& text)
{
    return std::make_shared<const Predicate>([text](const model::TopicMessageDTO& message) {
        const std::optional<QString>& key = message.getKey();
        if (key && key->contains(text, Qt::CaseSensitive))
            return true;
        // Reached when the key is absent or has no match; a message without content is then
        // rejected.
        const std::optional<QString>& content = message.getContent();
        return content && content->contains(text, Qt::CaseSensitive);
    });
}

MessageFilter MessageFilters::both(MessageFilter first, MessageFilter second)
{
    // The second filter runs only for messages the first accepts. Neither pointer may be null.
    return std::make_shared<const Predicate>(
        [first, second](const model::TopicMessageDTO& message) { return (*first)(message) && (*second)(message); });
}

} // namespace orvanta::pt::emitter
