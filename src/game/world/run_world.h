// The world under a run scene or the symbol demonstration, as the scene needs it: its ground and obstacles for the
// physics and its look for the renderer, the ground a footstep sounds on, and the area its map picture covers.
#pragma once

#include <string>

#include "base/log.h"
#include "base/vector2.h"
#include "game/movement/footsteps.h"

namespace kite::content {
struct World;
}

namespace kite::engine {
class Scene;
}

namespace kite::game {

// Adds the world's physics and its view; nothing for a world that did not generate (nullptr).
void AddRunWorld(engine::Scene& scene, const content::World* world, bool withSpeedZones);

// The ground a footstep at world (x, z) sounds on. The world must outlive the function.
GroundAtFn GroundSoundsOf(const content::World& world);

// The world's map picture: its bottom-left corner's world (x, z), its size in metres and its print scale.
struct MapArea {
    base::Vector2 origin;
    float metresWide = 0.0f;
    float metresHigh = 0.0f;
    float pixelsPerMetre = 1.0f;
};

// The area of the world's map; a world with no map frame gets a 600 m square about the origin, with one log line.
MapArea MapAreaOf(const std::string& worldName, base::Log& log);

}  // namespace kite::game
