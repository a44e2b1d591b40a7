// Turns raw pointer changes into press, release, click and drag events on the topmost UI element under the pointer.
//
// The element a pointer lands on is the last raycast-target UiRect containing it in drawing order (roots in
// creation order, each followed by its children in order); under an element with a UiClip only the part inside
// the clip's rectangle counts, as only that part is drawn. Each event goes to the nearest object, from that
// element up through its parents, with a component that handles the event. A click is a release over the
// same element the pointer was pressed on. Drag events go to the pressed element while the pointer moves.
#pragma once

#include <map>
#include <vector>

#include "base/vector2.h"
#include "engine/input/input_state.h"
#include "engine/scene/game_object.h"

namespace kite::engine {

class Scene;

class PointerDispatcher final {
public:
    void Dispatch(Scene& scene, const std::vector<PointerInput>& pointers);
    // Forgets pressed pointers, as when a scene is replaced.
    void Reset() { pressed_.clear(); }

    // The element a pointer at this position would land on, or nullptr.
    static GameObject* HitTest(const Scene& scene, base::Vector2 position);

private:
    struct Pressed {
        ObjectId element = 0;
        base::Vector2 pressPosition;
        base::Vector2 lastPosition;
    };

    std::map<int, Pressed> pressed_;
};

}  // namespace kite::engine
