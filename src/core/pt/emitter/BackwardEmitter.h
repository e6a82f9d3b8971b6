#pragma once

#include "pt/emitter/RangePollingEmitter.h"

namespace orvanta::pt::emitter {

// Reads a page newest first, from the seek offsets down to the first offsets.
class BackwardEmitter : public RangePollingEmitter
{
public:
    using RangePollingEmitter::RangePollingEmitter;
    PollingRange nextPollingRange(const PollingRange* previous, const SeekOperations& seekOperations) const override;
};

} // namespace orvanta::pt::emitter
