#include "game/scenes/ground_placer.h"

#include "engine/scene/game_object.h"

namespace kite::game {

void GroundPlacer::OnCreate() {
    if (def_.world == nullptr || def_.runner == nullptr) {
        return;
    }
    engine::Transform& transform = def_.runner->GetTransform();
    const base::Vector3 at = transform.Position();
    // Just above the ground, so that the first physics step lets the runner settle onto it.
    const float ground = def_.world->heights.HeightAt(at.x, at.z) + 0.05f;
    if (at.y < ground) {
        transform.SetPosition({at.x, ground, at.z});
    }
}

}  // namespace kite::game
