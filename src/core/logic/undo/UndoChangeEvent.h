#pragma once

#include "common/event/BusEvent.h"

namespace orvanta::logic::undo {

// The common base of the undo manager's events.
class UndoChangeEvent : public common::event::BusEvent
{
};

} // namespace orvanta::logic::undo
