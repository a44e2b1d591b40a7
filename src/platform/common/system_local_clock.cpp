#include "platform/common/system_local_clock.h"

#include <chrono>
#include <ctime>

namespace kite::platform {

engine::LocalDateTime SystemLocalClock::Now() const {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    // The thread-safe form; the game reads the clock on the main thread only, but the C library is shared.
    localtime_r(&seconds, &local);
    const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(sinceSecond).count();
    engine::LocalDateTime dt;
    dt.year = local.tm_year + 1900;
    dt.month = local.tm_mon + 1;
    dt.day = local.tm_mday;
    dt.hour = local.tm_hour;
    dt.minute = local.tm_min;
    // A leap second reads as the 61st second and carries into the next minute when counted.
    dt.second = local.tm_sec;
    dt.microsecond = micros >= 0 && micros < 1000000 ? static_cast<int32_t>(micros) : 0;
    return dt;
}

}  // namespace kite::platform
