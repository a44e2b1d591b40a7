/*
 * Converts frame time to whole microseconds, adds it to a carried remainder and divides by the
 * step length to get a step count. Advance hands over to AdvanceMicros, so both share one
 * remainder and one cap.
 */
#include "engine/time/fixed_stepper.h"

#include <cmath>

#include "base/assert.h"

namespace kite::engine {

namespace {

constexpr int64_t longestFrameMicros = 3600LL * 1000000LL;

}  // namespace

FixedStepper::FixedStepper(const FixedStepperDef& def) : maxStepsPerFrame_(def.maxStepsPerFrame) {
    KITE_ASSERT(std::isfinite(def.step) && def.step > 0.0f);
    KITE_ASSERT(def.maxStepsPerFrame > 0);
    stepMicros_ = std::llround(static_cast<double>(def.step) * 1e6);
    // A positive step under half a microsecond rounds to 0 and would make AdvanceMicros divide by
    // zero.
    KITE_ASSERT(stepMicros_ > 0);
}

int FixedStepper::Advance(float frameSeconds) {
    int64_t micros = 0;
    // Written so that NaN fails the test and counts as 0.
    if (frameSeconds > 0.0f) {
        const double seconds = static_cast<double>(frameSeconds);
        micros =
            seconds * 1e6 >= static_cast<double>(longestFrameMicros) ? longestFrameMicros : std::llround(seconds * 1e6);
    }
    return AdvanceMicros(micros);
}

int FixedStepper::AdvanceMicros(int64_t frameMicros) {
    if (frameMicros < 0) {
        frameMicros = 0;
    }
    if (frameMicros > longestFrameMicros) {
        frameMicros = longestFrameMicros;
    }
    remainderMicros_ += frameMicros;
    const int64_t steps = remainderMicros_ / stepMicros_;
    // All whole steps leave the remainder before the cap applies, so dropped ones are not retried.
    // With 20000 per step, a cap of 8 and 195000 accumulated, 9 steps come out, 15000 carries, 8
    // are returned and 1 is dropped.
    remainderMicros_ -= steps * stepMicros_;
    if (steps > maxStepsPerFrame_) {
        droppedSteps_ += steps - maxStepsPerFrame_;
        return maxStepsPerFrame_;
    }
    return static_cast<int>(steps);
}

float FixedStepper::Step() const {
    return static_cast<float>(static_cast<double>(stepMicros_) / 1e6);
}

}  // namespace kite::engine
