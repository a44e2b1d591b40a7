/*
 * Clamps each frame's raw seconds, rounds them to whole microseconds and adds them to a running
 * total. The getters convert from those integers on demand, so floating-point error never feeds
 * back into the total.
 */
#include "engine/time/frame_clock.h"

#include <cmath>

#include "base/assert.h"

namespace kite::engine {

FrameClock::FrameClock(const FrameClockDef& def) {
    KITE_ASSERT(std::isfinite(def.maxFrameTime) && def.maxFrameTime > 0.0f);
    maxFrameMicros_ = std::llround(static_cast<double>(def.maxFrameTime) * 1e6);
    KITE_ASSERT(maxFrameMicros_ > 0);
}

void FrameClock::Advance(float rawSeconds) {
    int64_t micros = 0;
    // Written so that NaN fails the test and counts as 0.
    if (rawSeconds > 0.0f) {
        const double maxSeconds = static_cast<double>(maxFrameMicros_) / 1e6;
        const double seconds = static_cast<double>(rawSeconds);
        // Comparing before rounding keeps infinity away from llround, which has no defined result
        // for it. With a 0.1 s maximum, a 0.25 s frame counts as 100000.
        micros = seconds >= maxSeconds ? maxFrameMicros_ : std::llround(seconds * 1e6);
        if (micros > maxFrameMicros_) {
            micros = maxFrameMicros_;
        }
    }
    deltaMicros_ = micros;
    timeMicros_ += micros;
    ++frameCount_;
}

float FrameClock::DeltaTime() const {
    return static_cast<float>(static_cast<double>(deltaMicros_) / 1e6);
}

double FrameClock::Time() const {
    return static_cast<double>(timeMicros_) / 1e6;
}

}  // namespace kite::engine
