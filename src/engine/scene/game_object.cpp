/*
 * Keeps an object's links, active state and components, and tells its scene when they change.
 * Being active is not stored but worked out by walking up the parents, while showing an object
 * walks down to collect the behaviours to enable. The changeQueued_ flag keeps an object from
 * entering the scene's change list twice.
 */
#include "engine/scene/game_object.h"

#include <algorithm>

#include "base/assert.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"

namespace kite::engine {

GameObject::GameObject(Scene& scene, ObjectId id, std::string name)
    : scene_(&scene), id_(id), name_(std::move(name)), transform_(*this) {}

// The scene's change list holds raw pointers, so an object still queued takes itself off it.
GameObject::~GameObject() {
    if (changeQueued_) {
        scene_->ForgetChanged(*this);
    }
}

void GameObject::MarkChanged() {
    if (!changeQueued_) {
        changeQueued_ = true;
        scene_->ObjectChanged(*this);
    }
}

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->Parent()) {
        const GameObject& object = t->GetGameObject();
        if (!object.activeSelf_ || object.destroyed_) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) {
        return;
    }
    // Asked before the flag changes, so that only a real switch raises OnEnable: under an inactive
    // parent both answers are false and no hook runs.
    const bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    MarkChanged();
    if (!wasActive && ActiveInHierarchy()) {
        // The list is complete before the first hook runs, so hooks may add components or children
        // without disturbing the walk.
        std::vector<Behaviour*> enabled;
        CollectEnabled(enabled);
        scene_->BecameActive(enabled);
    }
}

void GameObject::CollectEnabled(std::vector<Behaviour*>& out) {
    if (!activeSelf_) {
        return;
    }
    for (const auto& component : components_) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
            out.push_back(behaviour);
        }
    }
    for (Transform* child : transform_.children_) {
        child->GetGameObject().CollectEnabled(out);
    }
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    Transform* newParent = parent != nullptr ? &parent->transform_ : nullptr;
    for (Transform* t = newParent; t != nullptr; t = t->Parent()) {
        // A cycle would make the hierarchy endless.
        KITE_ASSERT(t != &transform_);
    }
    // Read while the old parent is still linked, since the new parent changes where the object
    // stands in the world.
    const base::Vector3 position = transform_.Position();
    const base::Quaternion rotation = transform_.Rotation();
    if (Transform* old = transform_.parent_) {
        std::erase(old->children_, &transform_);
    }
    transform_.parent_ = newParent;
    if (newParent != nullptr) {
        newParent->children_.push_back(&transform_);
    }
    if (worldPositionStays) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
    }
    transform_.Changed();
    scene_->HierarchyChanged();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // Set before the scene hears of the component, as GetGameObject asserts on this link.
    component->gameObject_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    scene_->ComponentAdded(*raw);
}

}  // namespace kite::engine
