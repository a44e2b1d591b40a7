/*
 * Writes the caption once, when the button is created, from the best time stored under the
 * course's own key.
 */
#include "game/menus/course_best_time.h"

#include "base/assert.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/text.h"
#include "game/movement/run_clock.h"
#include "game/state/pref_keys.h"

namespace kite::game {

std::string CourseBestTime::Caption(int32_t bestSeconds) {
    // A missing key reads as 10000 and gives an empty caption; 0 to 9999 give a time.
    if (bestSeconds < 0 || bestSeconds >= noBestTime) {
        return "";
    }
    return "Best " + RunClock::ElapsedText(bestSeconds);
}

void CourseBestTime::OnCreate() {
    KITE_ASSERT(def_.label != nullptr);
    if (def_.label != nullptr) {
        def_.label->SetText(Caption(Prefs().GetInt(keys::DistTimeKey(def_.courseNumber), noBestTime)));
    }
}

}  // namespace kite::game
