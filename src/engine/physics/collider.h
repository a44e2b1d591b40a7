// The base of every collider: a shape on an object, solid or a trigger volume, static or moving with a Rigidbody.
//
// A collider with no Rigidbody on its object or an ancestor is static: it follows its object's transform when a
// script moves it, and it never raises trigger events with another static collider. A collider under a Rigidbody
// moves with that body. A solid collider blocks bodies; a trigger blocks nothing and reports, for each other
// collider it overlaps (at least one of the two moving with a Rigidbody), one OnTriggerEnter when the overlap
// begins, one OnTriggerStay every step after while it lasts and one OnTriggerExit when it ends, to the behaviours
// of both objects. An overlap also ends when either object is deactivated or destroyed, or the trigger turns solid;
// if the other collider has left the scene by then, the exit names a stand-in: an inactive copy outside the scene
// with the gone object's name and id. Sizes scale with the object's lossy scale. Changes made during a frame take
// effect at the next physics step.
#pragma once

#include <string>

#include "base/vector3.h"
#include "engine/scene/component.h"

namespace kite::engine {

class Rigidbody;

enum class ColliderShape { Box, Sphere, Capsule, Cylinder, Heightfield, Mesh };

// The smallest size, in metres, a collider takes: zero or negative sizes are raised to it.
inline constexpr float minColliderSize = 0.01f;

class Collider : public Component {
public:
    ColliderShape Shape() const { return shape_; }
    // The shape's centre in the object's own axes, before scaling.
    base::Vector3 Center() const { return center_; }

    bool IsTrigger() const { return isTrigger_; }
    // Switches between solid and trigger; overlapping pairs that stop counting get their exit at the next step.
    void SetTrigger(bool trigger);

    // The Rigidbody on this object or its nearest ancestor that has one; nullptr for a static collider.
    Rigidbody* AttachedRigidbody() const;

    // What the constructor had to replace in its def because it was unusable (empty when nothing); the physics
    // world writes it to the developer log once, when it takes the collider in.
    const std::string& DefProblem() const { return defProblem_; }

protected:
    Collider(ColliderShape shape, base::Vector3 center, bool isTrigger);

    // Notes one replaced value for DefProblem.
    void AddDefProblem(const std::string& problem);
    // A size that must be positive: NaN or infinity give fallback, anything below minimum gives minimum.
    float CheckedSize(float value, float fallback, float minimum, const char* what);

private:
    ColliderShape shape_ = ColliderShape::Box;
    base::Vector3 center_;
    bool isTrigger_ = false;
    std::string defProblem_;
};

}  // namespace kite::engine
