// The physics of one scene: rigid bodies, solid colliders and trigger volumes, stepped at the fixed step.
#pragma once

#include <memory>
#include <optional>

#include "base/vector3.h"

namespace kite::engine {

class Collider;
class Component;
class Scene;

// Bodies stay within this many metres of the origin along each axis; the largest map is a kilometre across.
inline constexpr float physicsWorldLimit = 100000.0f;

// Where a ray first meets a solid collider.
struct RaycastHit {
    base::Vector3 point;
    // The surface normal at the point, unit length, facing the ray's origin.
    base::Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
};

class PhysicsWorld {
public:
    virtual ~PhysicsWorld() = default;

    // Every component added to or removed from the scene's objects passes through here; the world keeps
    // the rigid bodies and colliders among them.
    virtual void ComponentAdded(Component& component) = 0;
    virtual void ComponentRemoved(Component& component) = 0;

    // One fixed step: bodies and colliders follow their objects' transforms, the simulation runs, objects
    // follow their bodies, then trigger enter and exit events go to the behaviours of both objects. All exits
    // come before all enters; within each, pairs go in the order of the trigger's object id (then the order in
    // which its colliders were added), then likewise the other collider's. Each event reaches the created, active
    // behaviours on the trigger's object first, then those on the other collider's object.
    virtual void Step(float step) = 0;

    // The first solid collider along the ray within maxDistance; triggers are not hit. Colliders and static
    // objects are taken as they stand now, bodies where the last step left them. A zero direction, a NaN or a
    // negative distance finds nothing.
    virtual std::optional<RaycastHit> Raycast(base::Vector3 origin, base::Vector3 direction, float maxDistance) = 0;

    // The acceleration of every body that uses gravity, in metres per second squared.
    virtual base::Vector3 Gravity() const = 0;
};

// The world the engine runs on; defined by the physics back end linked in.
std::unique_ptr<PhysicsWorld> CreatePhysicsWorld(Scene& scene);

}  // namespace kite::engine
