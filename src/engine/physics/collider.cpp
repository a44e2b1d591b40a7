/*
 * Holds what colliders of every shape share: replacing unusable values, switching between solid
 * and trigger, and finding the body they move with. Constructors never fail on bad input; each
 * replacement adds a note to one string.
 */
#include "engine/physics/collider.h"

#include <cmath>

#include "base/format.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace kite::engine {

Collider::Collider(ColliderShape shape, base::Vector3 center, bool isTrigger)
    : shape_(shape), center_(center), isTrigger_(isTrigger) {
    if (!center.IsFinite()) {
        center_ = base::Vector3::Zero();
        AddDefProblem("centre is not a finite point; using (0, 0, 0)");
    }
}

void Collider::SetTrigger(bool trigger) {
    if (trigger != isTrigger_) {
        isTrigger_ = trigger;
        // The physics world looks at colliders again only where something changed.
        GetGameObject().MarkChanged();
    }
}

// The walk starts at the collider's own object, so a body there wins over one on a parent. The
// result is looked up on each call, not stored.
Rigidbody* Collider::AttachedRigidbody() const {
    for (const Transform* t = &GetGameObject().GetTransform(); t != nullptr; t = t->Parent()) {
        if (Rigidbody* body = t->GetGameObject().GetComponent<Rigidbody>()) {
            return body;
        }
    }
    return nullptr;
}

void Collider::AddDefProblem(const std::string& problem) {
    if (!defProblem_.empty()) {
        defProblem_ += "; ";
    }
    defProblem_ += problem;
}

float Collider::CheckedSize(float value, float fallback, float minimum, const char* what) {
    // Must come before the minimum test, because NaN compares false with everything and would pass
    // through it.
    if (!std::isfinite(value)) {
        AddDefProblem(std::string(what) + " " + base::FormatNumber(value) + " is not a number; using " +
                      base::FormatNumber(fallback));
        return fallback;
    }
    if (value < minimum) {
        AddDefProblem(std::string(what) + " " + base::FormatNumber(value) + " is too small; using " +
                      base::FormatNumber(minimum));
        return minimum;
    }
    return value;
}

}  // namespace kite::engine
