#pragma once

#include "model/dto/TopicMessageDTO.h"

#include <QtCore/QString>
#include <functional>
#include <memory>

namespace orvanta::pt::emitter {

// A test on a decoded message; shared, and compared by identity.
using MessageFilter = std::shared_ptr<const std::function<bool(const model::TopicMessageDTO&)>>;

class MessageFilters
{
public:
    // One shared filter: a stream without a filter holds this one.
    static MessageFilter noop();
    // Case-sensitive substring of the key, else of the content; an absent key
    // or content never contains anything.
    static MessageFilter containsStringFilter(const QString& text);
    static MessageFilter both(MessageFilter first, MessageFilter second);
};

} // namespace orvanta::pt::emitter
