/*
 * Places a map marker at a captured origin offset by a world position's x and z, and blinks it by
 * toggling its active state. Capture must come first, because the other methods assert on the
 * marker it stores.
 */
#include "game/movement/map_marker.h"

#include "base/assert.h"

namespace kite::game {

void MapMarker::Capture(engine::GameObject& marker) {
    plaerPosition = &marker;
    const base::Vector3 local = marker.GetTransform().LocalPosition();
    x = local.x;
    y = local.y;
}

void MapMarker::Blink(float deltaTime) {
    KITE_ASSERT(plaerPosition != nullptr);
    if (t > 1.0f) {
        plaerPosition->SetActive(!plaerPosition->ActiveSelf());
        t = 0.0f;
    }
    t += deltaTime;
}

void MapMarker::Place(base::Vector3 world) {
    KITE_ASSERT(plaerPosition != nullptr);
    // A marker that waited hidden for its first place shows from there, and blinks from there.
    if (!placed_) {
        placed_ = true;
        if (!plaerPosition->ActiveSelf()) {
            ShowAgain();
        }
    }
    // With x at 10 and y at 20, world (3, 7, 5) gives local (13, 25, 0); height is dropped.
    plaerPosition->GetTransform().SetLocalPosition({world.x + x, world.z + y, 0.0f});
}

void MapMarker::Hide() {
    KITE_ASSERT(plaerPosition != nullptr);
    plaerPosition->SetActive(false);
}

void MapMarker::ShowAgain() {
    KITE_ASSERT(plaerPosition != nullptr);
    plaerPosition->SetActive(true);
    t = 0.0f;
}

}  // namespace kite::game
