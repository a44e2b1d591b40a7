// Position, rotation and scale of a game object, local to its parent and in the world.
#pragma once

#include <cstdint>
#include <vector>

#include "base/quaternion.h"
#include "base/vector3.h"

namespace kite::engine {

class GameObject;

class Transform final {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *owner_; }

    base::Vector3 LocalPosition() const { return localPosition_; }
    base::Quaternion LocalRotation() const { return localRotation_; }
    base::Vector3 LocalScale() const { return localScale_; }
    void SetLocalPosition(base::Vector3 position);
    void SetLocalRotation(base::Quaternion rotation);
    void SetLocalScale(base::Vector3 scale);

    base::Vector3 Position() const;
    base::Quaternion Rotation() const;
    // The product of the scales up the parent chain, ignoring rotation.
    base::Vector3 LossyScale() const;
    void SetPosition(base::Vector3 position);
    void SetRotation(base::Quaternion rotation);

    // Euler angles in degrees, each in 0..360.
    base::Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    base::Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetEulerAngles(base::Vector3 degrees) { SetRotation(base::Quaternion::Euler(degrees)); }
    void SetLocalEulerAngles(base::Vector3 degrees) { SetLocalRotation(base::Quaternion::Euler(degrees)); }

    base::Vector3 Forward() const;
    base::Vector3 Right() const;
    base::Vector3 Up() const;

    // Turns about the object's own axes: rotation = rotation * Euler(degrees).
    void Rotate(base::Vector3 degrees);
    // Moves along the object's own axes, scaled by nothing but the rotation.
    void Translate(base::Vector3 offset);
    // Moves along world axes.
    void TranslateWorld(base::Vector3 offset);

    // From this object's local space to world space and back.
    base::Vector3 TransformPoint(base::Vector3 local) const;
    base::Vector3 InverseTransformPoint(base::Vector3 world) const;

    Transform* Parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    // The child at index, or nullptr (with a developer-log line) when there is none.
    Transform* GetChild(int index) const;

    // Changes whenever this transform is set; lets physics tell a teleport from its own moves.
    uint64_t Version() const { return version_; }

private:
    friend class GameObject;
    friend class Scene;

    void Changed();

    GameObject* owner_ = nullptr;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    base::Vector3 localPosition_;
    base::Quaternion localRotation_;
    base::Vector3 localScale_{1.0f, 1.0f, 1.0f};
    uint64_t version_ = 0;
};

}  // namespace kite::engine
