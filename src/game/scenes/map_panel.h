// The run screen's map panel: the map picture "MAP" in a clipping panel, with the runner's hand and position marker
// on it, followed as the runner moves and dragged and pinched by a finger.
#pragma once

#include <string>

#include "game/scenes/ui_kit.h"

namespace kite::engine {
class GameObject;
class Image;
}  // namespace kite::engine

namespace kite::game {

class CanvasClick;

struct MapPanel {
    engine::GameObject* panel = nullptr;
    engine::GameObject* map = nullptr;
    engine::Image* mapImage = nullptr;
    engine::GameObject* hand = nullptr;
    engine::GameObject* marker = nullptr;
    // Screen pixels per metre at the panel's reading scale.
    float scale = 1.0f;
};

// The map panel and in it the map picture "MAP", laid out in world metres so that the markers' rules hold: local
// (x, y) of "MAP" is world (x, z), with the world origin at its pivot. Where the pivot stands and the object's scale
// (the screen pixels one metre takes) are the map follower's.
MapPanel AddMapPanel(UiKit& kit, const std::string& worldName);

// The map follows the runner, a finger drags and pinches it, and a tap on it is a tap on the screen.
void FollowAndHandle(const MapPanel& panel, UiKit& kit, engine::GameObject& runner, CanvasClick& tapArea);

}  // namespace kite::game
