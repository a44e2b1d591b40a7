/*
 * Stores only local values and works out world ones on each call by recursing up the parents.
 * World setters convert to local values and end in the local setters, whose Changed() raises
 * version_ and marks the owner. With nothing cached, a parent's move shows in its children at
 * once, while their own versions stay as they were.
 */
#include "engine/scene/transform.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace kite::engine {

using base::Quaternion;
using base::Vector3;

namespace {

// Division that leaves a component alone where the scale is zero, rather than making infinities.
Vector3 DivideScale(Vector3 v, Vector3 scale) {
    return {scale.x != 0.0f ? v.x / scale.x : v.x, scale.y != 0.0f ? v.y / scale.y : v.y,
            scale.z != 0.0f ? v.z / scale.z : v.z};
}

}  // namespace

void Transform::Changed() {
    ++version_;
    owner_->MarkChanged();
}

void Transform::SetLocalPosition(Vector3 position) {
    localPosition_ = position;
    Changed();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    // Normalized on every store, so repeated Rotate calls don't let rounding errors build up in
    // the length.
    localRotation_ = rotation.Normalized();
    Changed();
}

void Transform::SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    Changed();
}

Vector3 Transform::Position() const {
    // An unrotated parent at x = 10 with scale 2 puts a local x of 1 at 12.
    return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::Rotation() const {
    return parent_ != nullptr ? parent_->Rotation() * localRotation_ : localRotation_;
}

Vector3 Transform::LossyScale() const {
    return parent_ != nullptr ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
    // World rotation is parent * local, so the parent's inverse must multiply from the left.
    SetLocalRotation(parent_ != nullptr ? parent_->Rotation().Inverse() * rotation : rotation);
}

Vector3 Transform::Forward() const {
    return Rotation() * Vector3::Forward();
}
Vector3 Transform::Right() const {
    return Rotation() * Vector3::Right();
}
Vector3 Transform::Up() const {
    return Rotation() * Vector3::Up();
}

void Transform::Rotate(Vector3 degrees) {
    SetLocalRotation(localRotation_ * Quaternion::Euler(degrees));
}

void Transform::Translate(Vector3 offset) {
    TranslateWorld(Rotation() * offset);
}

void Transform::TranslateWorld(Vector3 offset) {
    // Goes through world space, so a parent's scale is compensated: under scale 2, an offset of 1
    // changes the local position by 0.5.
    SetPosition(Position() + offset);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return Position() + Rotation() * Vector3::Scale(LossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes TransformPoint's steps in reverse order. On an axis of zero scale the result is the
    // unrotated offset, not the original local value.
    return DivideScale(Rotation().Inverse() * (world - Position()), LossyScale());
}

Transform* Transform::GetChild(int index) const {
    // Tested as a signed int, because a negative index would become a huge size_t in the cast
    // below.
    if (index < 0 || index >= ChildCount()) {
        owner_->GetScene().GetEngine().GetLog().Write("No child " + std::to_string(index) + " under \"" +
                                                      owner_->Name() + "\"");
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

}  // namespace kite::engine
