/*
 * Checks a body's settings and gathers what scripts ask of it until the next physics step. Each
 * accepted request is held in fields: a move or turn as a target plus the pose it was made from,
 * pushes as two running sums, one for forces and one for impulses. Nothing here moves the object
 * or clears those fields. A request that is not finite is logged and leaves the earlier state as
 * it was.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/log.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"

namespace kite::engine {

namespace {}  // namespace

Rigidbody::Rigidbody(const RigidbodyDef& def) : def_(def) {
    // Written as a negated comparison because NaN fails every comparison: it lands here along with
    // zero and negatives, while isfinite catches infinity.
    if (!(def.mass > 0.0f) || !std::isfinite(def.mass)) {
        defProblem_ += "mass " + base::FormatNumber(def.mass) + " is not a positive number; using 70";
        def_.mass = 70.0f;
    }
    if (!(def.stepHeight >= 0.0f) || !std::isfinite(def.stepHeight)) {
        defProblem_ += std::string(defProblem_.empty() ? "" : "; ") + "step height " +
                       base::FormatNumber(def.stepHeight) + " is not a size; using 0.3";
        def_.stepHeight = 0.3f;
    }
    // NaN is tested first because neither range comparison below would catch it. An infinite limit
    // is clamped like other values outside the range, as 120 becomes 89.
    if (std::isnan(def.slopeLimit)) {
        defProblem_ += std::string(defProblem_.empty() ? "" : "; ") + "slope limit is not a number; using 45";
        def_.slopeLimit = 45.0f;
    } else if (def.slopeLimit < 0.0f || def.slopeLimit > 89.0f) {
        def_.slopeLimit = std::clamp(def.slopeLimit, 0.0f, 89.0f);
        defProblem_ += std::string(defProblem_.empty() ? "" : "; ") + "slope limit " +
                       base::FormatNumber(def.slopeLimit) + " is outside 0..89; using " +
                       base::FormatNumber(def_.slopeLimit);
    }
}

void Rigidbody::MovePosition(base::Vector3 position) {
    if (!position.IsFinite()) {
        LogRejected("MovePosition to " + position.ToString() + " ignored: not a finite position");
        return;
    }
    const base::Vector3 clamped{std::clamp(position.x, -physicsWorldLimit, physicsWorldLimit),
                                std::clamp(position.y, -physicsWorldLimit, physicsWorldLimit),
                                std::clamp(position.z, -physicsWorldLimit, physicsWorldLimit)};
    if (clamped != position) {
        LogRejected("MovePosition to " + position.ToString() + " is beyond the world's limit; using " +
                    clamped.ToString());
    }
    hasMove_ = true;
    moveTarget_ = clamped;
    moveFrom_ = GetTransform().Position();
}

void Rigidbody::MoveRotation(base::Quaternion rotation) {
    if (!rotation.IsFinite()) {
        LogRejected("MoveRotation ignored: not a finite rotation");
        return;
    }
    hasRotation_ = true;
    rotationTarget_ = rotation.Normalized();
    rotationFrom_ = GetTransform().Rotation();
}

base::Vector3 Rigidbody::Position() const {
    const base::Vector3 current = GetTransform().Position();
    // With the object at x = 0 and a move to x = 5 pending, this answers 5. Once a script sets the
    // transform to x = 2, moveFrom_ no longer matches and it answers 2.
    if (hasMove_ && moveFrom_ == current) {
        return moveTarget_;
    }
    return current;
}

base::Quaternion Rigidbody::Rotation() const {
    const base::Quaternion current = GetTransform().Rotation();
    if (hasRotation_ && rotationFrom_ == current) {
        return rotationTarget_;
    }
    return current;
}

void Rigidbody::AddForce(base::Vector3 force, ForceMode mode) {
    AddWorldForce(force, mode, "AddForce");
}

void Rigidbody::AddRelativeForce(base::Vector3 force, ForceMode mode) {
    if (!force.IsFinite()) {
        // Passed on unrotated, so the log shows the vector the caller gave.
        AddWorldForce(force, mode, "AddRelativeForce");
        return;
    }
    // Rotation() gives the target of a pending MoveRotation, so these axes can be ahead of the
    // transform's.
    AddWorldForce(Rotation() * force, mode, "AddRelativeForce");
}

void Rigidbody::AddWorldForce(base::Vector3 force, ForceMode mode, const char* what) {
    if (!force.IsFinite()) {
        LogRejected(std::string(what) + " of " + force.ToString() + " ignored: not a finite force");
        return;
    }
    if (def_.isKinematic) {
        return;
    }
    // Mass is applied at the call, so a later SetMass does not rescale these sums. At 70 kg an
    // Acceleration of 10 adds 700 to force_, and a VelocityChange of 2 adds 140 to impulse_.
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            break;
        case ForceMode::Acceleration:
            force_ += force * def_.mass;
            break;
        case ForceMode::Impulse:
            impulse_ += force;
            break;
        case ForceMode::VelocityChange:
            impulse_ += force * def_.mass;
            break;
    }
}

void Rigidbody::SetVelocity(base::Vector3 velocity) {
    if (!velocity.IsFinite()) {
        LogRejected("SetVelocity to " + velocity.ToString() + " ignored: not a finite velocity");
        return;
    }
    velocity_ = velocity;
    hasVelocity_ = true;
}

void Rigidbody::SetMass(float mass) {
    // Unlike the constructor, which falls back to 70, a bad value here leaves the current mass.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        LogRejected("SetMass(" + base::FormatNumber(mass) + ") ignored: not a positive number");
        return;
    }
    def_.mass = mass;
}

void Rigidbody::LogRejected(const std::string& what) const {
    GetEngine().GetLog().Write("Rigidbody on \"" + GetGameObject().Name() + "\": " + what);
}

}  // namespace kite::engine
