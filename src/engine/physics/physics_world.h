// The physics of one scene: rigid bodies, solid colliders and trigger volumes, stepped at the fixed step.
#pragma once

#include <memory>

namespace kite::engine {

class Component;
class Scene;

class PhysicsWorld {
public:
    virtual ~PhysicsWorld() = default;

    // Every component added to or removed from the scene's objects passes through here; the world keeps
    // the rigid bodies and colliders among them.
    virtual void ComponentAdded(Component& component) = 0;
    virtual void ComponentRemoved(Component& component) = 0;

    // One fixed step: bodies and colliders follow their objects' transforms, the simulation runs, objects
    // follow their bodies, then trigger enter and exit events go to the behaviours of both objects.
    virtual void Step(float step) = 0;
};

// The world the engine runs on; defined by the physics back end linked in.
std::unique_ptr<PhysicsWorld> CreatePhysicsWorld(Scene& scene);

}  // namespace kite::engine
