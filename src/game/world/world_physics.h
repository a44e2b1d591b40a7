// The physics of a generated world: the ground, what the runner cannot pass (tree trunks, boulders, cliffs,
// buildings, the mapped area's edge, deep water, with the bridges over it) and, when asked, the speed zones.
#pragma once

#include "content/world/world.h"

namespace kite::engine {
class Scene;
}

namespace kite::game {

class WorldPhysics final {
public:
    WorldPhysics() = delete;
    // Adds objects named "Ground", "Obstacles" (its trunks and boulders on children of a few dozen colliders each)
    // and, with speed zones, "Speed zones": one trigger over them all and the grid of the zones' boxes.
    static void Add(engine::Scene& scene, const content::World& world, bool withSpeedZones);
};

}  // namespace kite::game
