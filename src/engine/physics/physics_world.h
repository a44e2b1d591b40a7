// The physics of one scene: rigid bodies, solid colliders and trigger volumes, stepped at the fixed step. A back end
// implements it; the platform hands the engine the factory of the one it links.
#pragma once

#include <memory>
#include <optional>
#include <vector>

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

// Two colliders overlapping after a step, at least one of them a trigger as the world last took them in: trigger is
// one. When other is one too, the engine decides which side counts as the trigger.
struct TriggerOverlap {
    Collider* trigger = nullptr;
    Collider* other = nullptr;
    bool bothTriggers = false;
};

class PhysicsWorld {
public:
    virtual ~PhysicsWorld() = default;

    // Every component added to or removed from the scene's objects passes through here; the world keeps
    // the rigid bodies and colliders among them.
    virtual void ComponentAdded(Component& component) = 0;
    virtual void ComponentRemoved(Component& component) = 0;

    // One fixed step: bodies and colliders follow their objects' transforms, the simulation runs, objects
    // follow their bodies. Returns every overlap of a trigger with another collider that stands after the step, each
    // pair at least once, in no particular order; the engine turns them into the behaviours' trigger hooks. Calls no
    // behaviour.
    virtual std::vector<TriggerOverlap> Step(float step) = 0;

    // The first solid collider along the ray within maxDistance; triggers are not hit. Colliders and static
    // objects are taken as they stand now, bodies where the last step left them. A zero direction, a NaN or a
    // negative distance finds nothing.
    virtual std::optional<RaycastHit> Raycast(base::Vector3 origin, base::Vector3 direction, float maxDistance) = 0;

    // The acceleration of every body that uses gravity, in metres per second squared.
    virtual base::Vector3 Gravity() const = 0;
};

// Makes the world of each scene; the scene lives longer than its world.
using PhysicsWorldFactory = std::unique_ptr<PhysicsWorld> (*)(Scene& scene);

}  // namespace kite::engine
