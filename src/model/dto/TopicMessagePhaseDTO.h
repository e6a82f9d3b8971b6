#pragma once

#include "model/support/ModelShapes.h"

#include <QtCore/QString>
#include <optional>

namespace orvanta::pt::model {

// What a message query is doing, as text.
class TopicMessagePhaseDTO
{
#define ORVANTA_PHASE_FIELDS(F) F(name, Name, std::optional<QString>)
    ORVANTA_DTO(TopicMessagePhaseDTO, ORVANTA_PHASE_FIELDS)
#undef ORVANTA_PHASE_FIELDS
};

} // namespace orvanta::pt::model
