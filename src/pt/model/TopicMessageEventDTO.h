#pragma once

#include "model/support/EnumNames.h"
#include "model/support/ModelShapes.h"
#include "pt/model/TopicMessageConsumingDTO.h"
#include "pt/model/TopicMessageDTO.h"
#include "pt/model/TopicMessageNextPageCursorDTO.h"
#include "pt/model/TopicMessagePhaseDTO.h"

#include <optional>

namespace orvanta::pt::model {

// One event of a message query's stream.
class TopicMessageEventDTO
{
public:
    ORVANTA_NESTED_ENUM(TypeEnum, PHASE, MESSAGE, CONSUMING, DONE)

#define ORVANTA_EVENT_FIELDS(F)                                                                                        \
    F(type, Type, std::optional<TypeEnum>)                                                                            \
    F(message, Message, std::optional<TopicMessageDTO>)                                                               \
    F(phase, Phase, std::optional<TopicMessagePhaseDTO>)                                                              \
    F(consuming, Consuming, std::optional<TopicMessageConsumingDTO>)                                                  \
    F(cursor, Cursor, std::optional<TopicMessageNextPageCursorDTO>)
    ORVANTA_DTO(TopicMessageEventDTO, ORVANTA_EVENT_FIELDS)
#undef ORVANTA_EVENT_FIELDS
};

} // namespace orvanta::pt::model
