// Drags the map picture with a finger, pinches it with two, and passes a tap on it to the tap area behind.
//
// A press remembers where the finger and the map stood, so the map moves by the drag distance instead of jumping
// its pivot under the finger. A finger that moves less than the tap slop before it lifts is a tap, not a drag: the
// map does not move, and the release reaches the tap area's rule as a tap anywhere else on the screen would.
#pragma once

#include <map>

#include "base/vector2.h"
#include "base/vector3.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"

namespace kite::game {

class CanvasClick;
class MapFollower;

struct RotateControllerDef {
    // The map picture.
    engine::GameObject* map = nullptr;
    // The tap area that a tap on the map counts as, and the map's follower that a pinch zooms; either may be absent.
    CanvasClick* tapArea = nullptr;
    MapFollower* follower = nullptr;
    // How far, in screen pixels, a finger may move and still tap.
    float tapSlop = 48.0f;
};

class RotateController final : public engine::Behaviour {
public:
    explicit RotateController(const RotateControllerDef& def) : def_(def) {}

    void OnCreate() override;
    void OnPress(const engine::PointerEvent& event) override;
    void OnRelease(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;

private:
    // The two fingers of a pinch, apart in screen pixels.
    float Spread() const;

    RotateControllerDef def_;
    // Where the finger went down, and where the map stood then.
    base::Vector3 pos;
    base::Vector2 posS;
    // Fingers down on the map, by pointer, where each is now.
    std::map<int, base::Vector2> fingers_;
    // The finger that drags, once it has moved past the tap slop.
    int dragger_ = 0;
    bool dragging_ = false;
    // A pinch happened since the first finger went down: no tap, no drag until all fingers are up.
    bool pinched_ = false;
};

}  // namespace kite::game
