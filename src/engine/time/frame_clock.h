// The frame clock: how long the last frame took and how long the game has run, in whole microseconds.
#pragma once

#include <cstdint>

namespace kite::engine {

struct FrameClockDef {
    // A longer frame (a hitch, a breakpoint) counts as this long, so one stall does not make everything jump.
    float maxFrameTime = 0.1f;
};

// Time is kept in whole microseconds so that a fixed frame time adds up exactly: fifty frames of 0.02 s are
// exactly one second, however many seconds have gone before.
class FrameClock final {
public:
    explicit FrameClock(const FrameClockDef& def = {});

    // Starts a frame that took rawSeconds. Negative or NaN counts as 0; longer than maxFrameTime (infinity
    // included) counts as maxFrameTime. The seconds are rounded to the nearest microsecond.
    void Advance(float rawSeconds);

    // Seconds since the previous frame, after clamping: exactly DeltaMicros() in seconds.
    float DeltaTime() const;
    int64_t DeltaMicros() const { return deltaMicros_; }
    // Seconds since the clock started: the sum of every frame's clamped time.
    double Time() const;
    int64_t TimeMicros() const { return timeMicros_; }
    // Frames started so far; the first Advance makes it 1.
    int64_t FrameCount() const { return frameCount_; }

private:
    int64_t maxFrameMicros_ = 0;
    int64_t deltaMicros_ = 0;
    int64_t timeMicros_ = 0;
    int64_t frameCount_ = 0;
};

}  // namespace kite::engine
