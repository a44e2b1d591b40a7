#include "game/movement/run_clock.h"

#include <algorithm>
#include <cmath>

namespace kite::game {

namespace {

// "mm:ss", each part at least two digits; minutes beyond 99 take as many digits as they need.
std::string MinutesAndSeconds(int64_t minutes, int64_t seconds) {
    const auto twoDigits = [](int64_t value) {
        return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
    };
    return twoDigits(minutes) + ":" + twoDigits(seconds);
}

}  // namespace

std::string RunClock::ElapsedText(int32_t seconds) {
    const int32_t n = std::max(seconds, 0);
    const int32_t minutes = n / 60;
    const int32_t rest = n % 60;
    return MinutesAndSeconds(minutes, rest);
}

std::string RunClock::RemainingText(float seconds) {
    // Beyond a million minutes the digits stop meaning anything; keeping below that keeps the casts defined.
    const float r = std::clamp(seconds, 0.0f, 6.0e7f);
    const auto minutes = static_cast<int64_t>(r / 60.0f);
    const auto rest = static_cast<int64_t>(std::fmod(r, 60.0f));
    return MinutesAndSeconds(minutes, rest);
}

}  // namespace kite::game
