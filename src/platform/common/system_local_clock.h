// The device's local clock on a desktop: the system time in the system's time zone.
#pragma once

#include "engine/services/local_clock.h"

namespace kite::platform {

class SystemLocalClock final : public engine::LocalClock {
public:
    engine::LocalDateTime Now() const override;
};

}  // namespace kite::platform
