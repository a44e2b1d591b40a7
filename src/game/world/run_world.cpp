/*
 * Ties a world to a run scene: its colliders and view are added together, footsteps look up its
 * ground by reference at each call, and the map area comes from the name alone.
 */
#include "game/world/run_world.h"

#include "content/map/map_frame.h"
#include "content/sound/ground_sound.h"
#include "content/world/world.h"
#include "game/world/world_physics.h"
#include "game/world/world_view.h"

namespace kite::game {

void AddRunWorld(engine::Scene& scene, const content::World* world, bool withSpeedZones) {
    if (world == nullptr) {
        return;
    }
    WorldPhysics::Add(scene, *world, withSpeedZones);
    AddWorldView(scene, *world);
}

GroundAtFn GroundSoundsOf(const content::World& world) {
    return [&world](float x, float z) { return content::GroundSoundOf(world.ground.ClassAt(x, z)); };
}

MapArea MapAreaOf(const std::string& worldName, base::Log& log) {
    content::MapFrame frame = content::FrameOfWorld(worldName);
    if (frame.width <= 0 || frame.height <= 0) {
        log.Write("Run scene \"" + worldName + "\": no map frame; the map is a 600 m square");
        frame.origin = {-300.0f, -300.0f};
        // Width counts pixels, so the metres are multiplied by the frame's own scale: at 2 pixels
        // a metre, 600 m makes 1200.
        frame.width = static_cast<int>(600.0f * frame.pixelsPerMetre);
        frame.height = frame.width;
    }
    return {frame.origin, frame.MetresWide(), frame.MetresHigh(), frame.pixelsPerMetre};
}

}  // namespace kite::game
