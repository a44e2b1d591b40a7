#include "game/movement/bump_watch.h"

#include <cmath>

namespace kite::game {

namespace {

// Shorter walks are standing about, not running.
constexpr float leastWalk = 0.005f;
constexpr float blockedShare = 1.0f / 3.0f;
constexpr float bumpSeconds = 0.1f;
// Frame times summed in floats fall a hair short of the sum they stand for.
constexpr float sumSlack = 1e-4f;

}  // namespace

bool BumpWatch::Feed(base::Vector3 from, base::Vector3 to, base::Vector3 now, float frameSeconds) {
    if (now == to) {
        return false;
    }
    const float sentX = to.x - from.x;
    const float sentZ = to.z - from.z;
    const float sent = std::sqrt(sentX * sentX + sentZ * sentZ);
    if (!(sent >= leastWalk)) {
        Rest();
        return false;
    }
    const float along = ((now.x - from.x) * sentX + (now.z - from.z) * sentZ) / sent;
    if (along >= sent * blockedShare) {
        Rest();
        return false;
    }
    blockedSeconds_ += frameSeconds;
    if (bumped_ || blockedSeconds_ + sumSlack < bumpSeconds) {
        return false;
    }
    bumped_ = true;
    ++bumps_;
    return true;
}

void BumpWatch::Rest() {
    blockedSeconds_ = 0.0f;
    bumped_ = false;
}

}  // namespace kite::game
