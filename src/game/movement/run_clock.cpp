#include "game/movement/run_clock.h"

#include <algorithm>
#include <cmath>

namespace kite::game {

namespace {

std::string TwoDigits(int64_t value, bool padded) {
    return padded ? "0" + std::to_string(value) : std::to_string(value);
}

}  // namespace

std::string RunClock::ElapsedText(int32_t seconds) {
    const int32_t n = std::max(seconds, 0);
    const int32_t minutes = n / 60;
    const int32_t rest = n % 60;
    return TwoDigits(minutes, n < 600) + ":" + TwoDigits(rest, rest < 10);
}

std::string RunClock::RemainingText(float seconds) {
    // Beyond a million minutes the digits stop meaning anything; keeping below that keeps the casts defined.
    const float r = std::clamp(seconds, 0.0f, 6.0e7f);
    const auto minutes = static_cast<int64_t>(r / 60.0f);
    const auto rest = static_cast<int64_t>(std::fmod(r, 60.0f));
    return TwoDigits(minutes, minutes <= 9) + ":" + TwoDigits(rest, rest <= 9);
}

}  // namespace kite::game
