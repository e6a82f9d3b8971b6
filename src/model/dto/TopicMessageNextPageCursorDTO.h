#pragma once

#include "model/support/ModelShapes.h"

#include <QtCore/QString>
#include <optional>

namespace orvanta::pt::model {

// The id under which the position of a query's next page is stored.
class TopicMessageNextPageCursorDTO
{
#define ORVANTA_CURSOR_FIELDS(F) F(id, Id, std::optional<QString>)
    ORVANTA_DTO(TopicMessageNextPageCursorDTO, ORVANTA_CURSOR_FIELDS)
#undef ORVANTA_CURSOR_FIELDS
};

} // namespace orvanta::pt::model
