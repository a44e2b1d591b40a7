// A rigid body: makes its object move under physics, with the colliders on it and below it as its shape.
//
// A dynamic body (not kinematic) falls under gravity, is pushed by forces and by the other bodies it meets, and
// rests on the ground. MovePosition walks it: at the next physics step it goes to the target unless solid
// colliders stand in the way, sliding along them, climbing ground up to SlopeLimit degrees, stepping onto bumps up
// to StepHeight, keeping to the ground when it goes down and falling where there is none. In such a step the walk
// decides the motion, the body's own velocity keeps only its fall. A kinematic body goes exactly where
// MovePosition puts it, through anything, and pushes dynamic bodies aside; forces do not move it.
//
// Requests made during a frame wait for the next physics step; Position and Rotation read back the latest request
// until then. A script that sets the object's transform teleports the body there at the next step; a teleport made
// after a MovePosition replaces that move, a turn of the transform does not.
#pragma once

#include <string>

#include "base/quaternion.h"
#include "base/vector3.h"
#include "engine/scene/component.h"

namespace kite::engine {

enum class ForceMode {
    // Newtons, acting for one physics step: the speed changes by force / mass * step.
    Force,
    // Newton seconds, at once: the speed changes by impulse / mass.
    Impulse,
    // Metres per second squared for one step, whatever the mass.
    Acceleration,
    // Metres per second, at once, whatever the mass.
    VelocityChange,
};

struct RigidbodyDef {
    // Kilograms; a mass that is not a positive number becomes 70.
    float mass = 70.0f;
    bool useGravity = true;
    bool isKinematic = false;
    // Keeps the body upright: contacts never turn it. A runner needs this.
    bool freezeRotation = false;
    // Metres a walk steps up onto; NaN or negative becomes 0.3.
    float stepHeight = 0.3f;
    // Steepest ground, in degrees, a walk climbs; clamped to 0..89, NaN becomes 45.
    float slopeLimit = 45.0f;
};

class Rigidbody final : public Component {
public:
    explicit Rigidbody(const RigidbodyDef& def = {});

    // Moves the body at the next physics step (see the top of this file); a later call before the step replaces
    // the target. A target that is not finite is ignored and one beyond 100 km from the origin is pulled back to it,
    // each with a developer-log line.
    void MovePosition(base::Vector3 position);
    // Turns the body at the next physics step; a rotation that is not finite is ignored with a log line.
    void MoveRotation(base::Quaternion rotation);
    // The target of a pending MovePosition, else where the object is.
    base::Vector3 Position() const;
    base::Quaternion Rotation() const;

    // In world axes. Forces add up until the next step; kinematic bodies ignore them. A force that is not finite
    // is ignored with a log line.
    void AddForce(base::Vector3 force, ForceMode mode = ForceMode::Force);
    // In the body's own axes as it is turned now.
    void AddRelativeForce(base::Vector3 force, ForceMode mode = ForceMode::Force);

    // Metres per second, as the last step left it or as SetVelocity set it since.
    base::Vector3 Velocity() const { return velocity_; }
    void SetVelocity(base::Vector3 velocity);

    float Mass() const { return def_.mass; }
    void SetMass(float mass);
    bool IsKinematic() const { return def_.isKinematic; }
    void SetKinematic(bool kinematic) { def_.isKinematic = kinematic; }
    bool UseGravity() const { return def_.useGravity; }
    void SetUseGravity(bool useGravity) { def_.useGravity = useGravity; }
    bool FreezeRotation() const { return def_.freezeRotation; }
    float StepHeight() const { return def_.stepHeight; }
    float SlopeLimit() const { return def_.slopeLimit; }

    // After the last step the body stood on walkable ground (no steeper than SlopeLimit).
    bool IsGrounded() const { return grounded_; }

    // What the constructor had to replace in its def (empty when nothing); the physics world logs it once.
    const std::string& DefProblem() const { return defProblem_; }

private:
    friend class BulletBodies;

    void AddWorldForce(base::Vector3 force, ForceMode mode, const char* what);
    void LogRejected(const std::string& what) const;

    RigidbodyDef def_;
    std::string defProblem_;
    base::Vector3 velocity_;
    bool grounded_ = false;

    // Requests since the last step. Each remembers where the object's transform stood when it was made, so that a
    // script moving (or turning) the transform after it wins over it, while turning it does not cancel a move.
    bool hasMove_ = false;
    base::Vector3 moveTarget_;
    base::Vector3 moveFrom_;
    bool hasRotation_ = false;
    base::Quaternion rotationTarget_;
    base::Quaternion rotationFrom_;
    bool hasVelocity_ = false;
    base::Vector3 force_;
    base::Vector3 impulse_;
};

}  // namespace kite::engine
