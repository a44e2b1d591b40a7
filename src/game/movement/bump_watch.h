// Tells when the runner runs into something: a trunk, a fence, a bank too steep to climb. Each frame it compares
// the walk the runner was sent on with the way it went; a walk that gets less than a third of its way along for a
// tenth of a second is a bump. One bump is counted per contact: the next needs the runner to get going first.
#pragma once

#include "base/vector3.h"

namespace kite::game {

class BumpWatch final {
public:
    // The walk sent in the last frame (from where the runner stood to where it was sent) and where the runner
    // stands now, frameSeconds later. A walk that has not been made yet (no physics step in between) tells nothing.
    // Returns whether this frame found a new bump.
    bool Feed(base::Vector3 from, base::Vector3 to, base::Vector3 now, float frameSeconds);
    // No walk was sent: the runner stood still of its own accord.
    void Rest();

    int Bumps() const { return bumps_; }

private:
    float blockedSeconds_ = 0.0f;
    bool bumped_ = false;
    int bumps_ = 0;
};

}  // namespace kite::game
