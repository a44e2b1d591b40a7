// The fixed physics step: turns uneven frame times into a whole number of equal steps per frame.
#pragma once

#include <cstdint>

namespace kite::engine {

struct FixedStepperDef {
    float step = 0.02f;
    // After a long frame the simulation catches up by at most this many steps instead of spiralling.
    int maxStepsPerFrame = 8;
};

// The time not yet stepped is kept in whole microseconds, so the steps never drift from the frame clock:
// a second of frames always makes exactly fifty 0.02 s steps, however it was cut into frames.
class FixedStepper final {
public:
    explicit FixedStepper(const FixedStepperDef& def = {});

    // How many physics steps this frame runs. The part of a step left over carries to the next frame. Whole
    // steps beyond maxStepsPerFrame are dropped with the time they would have covered; the part of a step
    // left over still carries. Negative or NaN counts as 0; an hour or more (infinity included) counts as an
    // hour. The seconds are rounded to the nearest microsecond.
    int Advance(float frameSeconds);
    // The same from a frame time already in microseconds (FrameClock::DeltaMicros); negative counts as 0.
    int AdvanceMicros(int64_t frameMicros);

    float Step() const;
    int64_t StepMicros() const { return stepMicros_; }
    // Time carried to the next frame, always less than one step.
    int64_t RemainderMicros() const { return remainderMicros_; }
    // Steps dropped by the cap since construction.
    int64_t DroppedSteps() const { return droppedSteps_; }

private:
    int64_t stepMicros_ = 0;
    int maxStepsPerFrame_ = 0;
    int64_t remainderMicros_ = 0;
    int64_t droppedSteps_ = 0;
};

}  // namespace kite::engine
