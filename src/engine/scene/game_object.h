// A named object of a scene: one transform, a list of components, an active flag and children.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace kite::engine {

class Behaviour;
class Scene;

// Identifies an object for as long as the process lives; a stale id finds nothing.
using ObjectId = uint64_t;

class GameObject final {
public:
    GameObject(Scene& scene, ObjectId id, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    ObjectId Id() const { return id_; }
    Scene& GetScene() const { return *scene_; }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    // The object's own flag; it is active in the scene only if every ancestor is active too.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    // Showing an object runs OnEnable of the behaviours under it that became active.
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }

    // Re-parents the object, keeping its world position and rotation when worldPositionStays.
    void SetParent(GameObject* parent, bool worldPositionStays = true);

    // Notes that the object's transform, parent, active flag or a collider changed, for the physics world to look at
    // this object and everything under it at its next step. Transforms and the setters here call it themselves.
    void MarkChanged();

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    // The first component of type T, or nullptr.
    template <typename T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                return typed;
            }
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                found.push_back(typed);
            }
        }
        return found;
    }

    // The first component of type T on this object or below it, in depth-first order.
    template <typename T>
    T* GetComponentInChildren() {
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (int i = 0; i < transform_.ChildCount(); ++i) {
            if (T* found = transform_.children_[static_cast<size_t>(i)]->GetGameObject().GetComponentInChildren<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Scene;

    void Attach(std::unique_ptr<Component> component);
    void CollectEnabled(std::vector<Behaviour*>& out);

    Scene* scene_ = nullptr;
    ObjectId id_ = 0;
    std::string name_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    // In the scene's list of changed objects.
    bool changeQueued_ = false;
};

}  // namespace kite::engine
