#pragma once

namespace orvanta::common::task {

// Work done so far and the whole amount; replaced as a whole.
struct BackgroundProgress
{
    double workDone = 0;
    double max = 0;

    // The fraction done: 0 when max is 0, else workDone / max.
    double fraction() const { return max == 0 ? 0.0 : workDone / max; }
    bool operator==(const BackgroundProgress&) const = default;
};

} // namespace orvanta::common::task
