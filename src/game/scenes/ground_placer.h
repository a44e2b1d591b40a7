// Stands the runner on the ground once the course setup has placed it: a course's runner position may lie a little
// under the generated ground or over it, and a runner under the ground would see only the underside of the world.
#pragma once

#include "content/world/world.h"
#include "engine/scene/behaviour.h"

namespace kite::game {

struct GroundPlacerDef {
    const content::World* world = nullptr;
    engine::GameObject* runner = nullptr;
};

class GroundPlacer final : public engine::Behaviour {
public:
    explicit GroundPlacer(const GroundPlacerDef& def) : def_(def) {}

    // Must be created after the course setup, so that it runs after it.
    void OnCreate() override;

private:
    GroundPlacerDef def_;
};

}  // namespace kite::game
