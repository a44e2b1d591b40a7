// The device's clock as the player has set it: the local date and time, with no time zone attached.
#pragma once

#include <cstdint>

namespace kite::engine {

// A local calendar date and time of day. Fields outside their usual ranges carry into the next larger field when
// the time is counted (a 61st second is the first of the next minute).
struct LocalDateTime {
    int32_t year = 2019;
    int32_t month = 1;
    int32_t day = 1;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    int32_t microsecond = 0;
};

class LocalClock {
public:
    virtual ~LocalClock() = default;

    // Now, in the device's local time; the player may set the clock back or forward at any moment.
    virtual LocalDateTime Now() const = 0;

protected:
    LocalClock() = default;
    LocalClock(const LocalClock&) = default;
    LocalClock& operator=(const LocalClock&) = default;
};

}  // namespace kite::engine
