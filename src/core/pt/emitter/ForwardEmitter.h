#pragma once

#include "pt/emitter/RangePollingEmitter.h"

namespace orvanta::pt::emitter {

// Reads a page oldest first, from the seek offsets up to the end offsets.
class ForwardEmitter : public RangePollingEmitter
{
public:
    using RangePollingEmitter::RangePollingEmitter;
    PollingRange nextPollingRange(const PollingRange* previous, const SeekOperations& seekOperations) const override;
};

} // namespace orvanta::pt::emitter
