// What one finish did, as the finish card tells it: the time, the course's best time where it is kept, and the
// distance the finish opened.
#pragma once

#include <cstdint>
#include <string>

namespace kite::game {

struct FinishResult {
    int32_t seconds = 0;
    // Best times are kept only at the elite level; the best-time fields mean something only then.
    bool keepsBestTime = false;
    // The course's best time before this run, and after it; noBestTime while none was kept.
    int32_t bestBefore = 0;
    int32_t bestAfter = 0;
    // The distance of the map this finish opened, such as "Distance 3"; empty when it opened none.
    std::string unlocked;

    bool BeatTheBest() const { return keepsBestTime && bestAfter < bestBefore; }
};

}  // namespace kite::game
