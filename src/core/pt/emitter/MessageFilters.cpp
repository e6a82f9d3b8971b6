/*
 * Builds immutable, shared predicates over the decoded key and content of a message, and joins two
 * of them into one.
 */
#include "pt/emitter/MessageFilters.h"

namespace orvanta::pt::emitter {

using Predicate = std::function<bool(const model::TopicMessageDTO&)>;

MessageFilter MessageFilters::noop()
{
    // Created once, so that repeated calls return the same pointer; a new object per call would
    // break the comparison by identity.
    static const MessageFilter passAll
        = std::make_shared<const Predicate>([](const model::TopicMessageDTO&) { return true; });
    return passAll;
}

// The text is converted once, when the filter is built, not per message. An empty text matches a
// message that has a key or content.
MessageFilter MessageFilters::containsStringFilter(const QString& text)
{
    // Decoded texts are valid UTF-8, so a match of the bytes is a match of the characters.
    return std::make_shared<const Predicate>([needle = text.toUtf8()](const model::TopicMessageDTO& message) {
        const QByteArray* key = message.keyUtf8();
        if (key && key->contains(needle))
            return true;
        const QByteArray* content = message.contentUtf8();
        return content && content->contains(needle);
    });
}

MessageFilter MessageFilters::both(MessageFilter first, MessageFilter second)
{
    // The second filter does not run when the first rejects. Both pointers are dereferenced
    // without a test, so neither may be null.
    return std::make_shared<const Predicate>(
        [first, second](const model::TopicMessageDTO& message) { return (*first)(message) && (*second)(message); });
}

} // namespace orvanta::pt::emitter
