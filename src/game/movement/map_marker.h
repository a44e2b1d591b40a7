// The runner's blinking position marker on the map image. The marker's place in the scene layout is the map
// point of the world origin; one world metre along x and z is one local unit of the map image along x and y.
#pragma once

#include "base/vector3.h"
#include "engine/scene/game_object.h"

namespace kite::game {

class MapMarker final {
public:
    // Remembers where the marker stands now: the map point of the world origin.
    void Capture(engine::GameObject& marker);
    // Toggles the marker between shown and hidden once more than a second has passed since the last toggle.
    void Blink(float deltaTime);
    // Puts the marker on the map point of a world position; the first time, it also shows a marker that waited hidden.
    void Place(base::Vector3 world);
    void Hide();
    // Shows the marker and starts its blink afresh.
    void ShowAgain();

private:
    engine::GameObject* plaerPosition = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    // Seconds since the last toggle.
    float t = 0.0f;
    bool placed_ = false;
};

}  // namespace kite::game
