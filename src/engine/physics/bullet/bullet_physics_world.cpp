#include "engine/physics/physics_world.h"

namespace kite::engine {

namespace {

class EmptyWorld final : public PhysicsWorld {
public:
    void ComponentAdded(Component& /*component*/) override {}
    void ComponentRemoved(Component& /*component*/) override {}
    void Step(float /*step*/) override {}
};

}  // namespace

std::unique_ptr<PhysicsWorld> CreatePhysicsWorld(Scene& /*scene*/) { return std::make_unique<EmptyWorld>(); }

}  // namespace kite::engine
