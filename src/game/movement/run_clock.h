// The run clock's texts: minutes and seconds joined by ":", each with a leading "0" below 10.
#pragma once

#include <cstdint>
#include <string>

namespace kite::game {

class RunClock final {
public:
    RunClock() = delete;

    inline static const std::string timesUp = "Time's up";

    // Whole seconds run so far: 59 -> "00:59", 545 -> "09:05", 6000 -> "100:00". Negative counts as 0.
    static std::string ElapsedText(int32_t seconds);
    // Seconds left of the time budget, r >= 0: 1199.98 -> "19:59", 65.5 -> "01:05".
    static std::string RemainingText(float seconds);
};

}  // namespace kite::game
