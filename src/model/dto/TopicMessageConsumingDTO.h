/*
 * Carries a query's byte, time, message and filter-error totals with a cancelled flag, in a class
 * body made from the field list.
 */
#pragma once

#include "model/support/ModelShapes.h"

#include <cstdint>
#include <optional>

namespace orvanta::pt::model {

// The running totals of a message query.
class TopicMessageConsumingDTO
{
// Each total is optional, so an unreported one differs from 0. Bytes and milliseconds are 64-bit,
// while the two counts are 32-bit and end at 2147483647.
#define ORVANTA_CONSUMING_FIELDS(F)                                                                                    \
    F(bytesConsumed, BytesConsumed, std::optional<std::int64_t>)                                                       \
    F(elapsedMs, ElapsedMs, std::optional<std::int64_t>)                                                               \
    F(isCancelled, IsCancelled, std::optional<bool>)                                                                   \
    F(messagesConsumed, MessagesConsumed, std::optional<std::int32_t>)                                                 \
    F(filterApplyErrors, FilterApplyErrors, std::optional<std::int32_t>)
    ORVANTA_DTO(TopicMessageConsumingDTO, ORVANTA_CONSUMING_FIELDS)
#undef ORVANTA_CONSUMING_FIELDS
};

} // namespace orvanta::pt::model
