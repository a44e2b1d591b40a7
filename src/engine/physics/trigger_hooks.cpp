#include "engine/physics/trigger_hooks.h"

#include "base/assert.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/cylinder_collider.h"
#include "engine/physics/heightfield_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace kite::engine {

namespace {

// A fresh collider equal to this one, for the stand-in that reports it after it is gone.
std::function<Collider&(GameObject&)> CopyOf(const Collider& collider) {
    // The returned function runs after the collider is gone, so it captures values and holds no
    // reference to the collider.
    const base::Vector3 center = collider.Center();
    const bool trigger = collider.IsTrigger();
    switch (collider.Shape()) {
        case ColliderShape::Box: {
            const BoxColliderDef def{center, static_cast<const BoxCollider&>(collider).Size(), trigger};
            return [def](GameObject& object) -> Collider& { return object.AddComponent<BoxCollider>(def); };
        }
        case ColliderShape::Sphere: {
            const SphereColliderDef def{center, static_cast<const SphereCollider&>(collider).Radius(), trigger};
            return [def](GameObject& object) -> Collider& { return object.AddComponent<SphereCollider>(def); };
        }
        case ColliderShape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            const CapsuleColliderDef def{center, capsule.Radius(), capsule.Height(), trigger};
            return [def](GameObject& object) -> Collider& { return object.AddComponent<CapsuleCollider>(def); };
        }
        case ColliderShape::Cylinder: {
            const auto& cylinder = static_cast<const CylinderCollider&>(collider);
            const CylinderColliderDef def{center, cylinder.Radius(), cylinder.Height(), trigger};
            return [def](GameObject& object) -> Collider& { return object.AddComponent<CylinderCollider>(def); };
        }
        case ColliderShape::Heightfield: {
            const auto& field = static_cast<const HeightfieldCollider&>(collider);
            const int columns = field.Columns();
            const int rows = field.Rows();
            const float cellSize = field.CellSize();
            const std::shared_ptr<const std::vector<float>> heights = field.Heights();
            return [=](GameObject& object) -> Collider& {
                return object.AddComponent<HeightfieldCollider>(
                    HeightfieldColliderDef{center, columns, rows, cellSize, *heights, trigger});
            };
        }
        case ColliderShape::Mesh: {
            const auto& mesh = static_cast<const MeshCollider&>(collider);
            const MeshColliderDef def{center, mesh.Vertices(), mesh.Indices(), trigger};
            return [def](GameObject& object) -> Collider& { return object.AddComponent<MeshCollider>(def); };
        }
    }
    KITE_ASSERT(false);
    return {};
}

}  // namespace

TriggerHooks::TriggerHooks(Scene& scene) : scene_(&scene) {}

void TriggerHooks::ComponentAdded(Component& component) {
    if (const auto* collider = dynamic_cast<const Collider*>(&component)) {
        // Serials only go up, so a collider that is taken in again gets a new key and its overlaps
        // count as new pairs.
        keys_[collider] = {collider->GetGameObject().Id(), nextSerial_++};
    }
}

void TriggerHooks::ComponentRemoved(Component& component) {
    const auto* collider = dynamic_cast<const Collider*>(&component);
    if (collider == nullptr) {
        return;
    }
    const auto found = keys_.find(collider);
    if (found == keys_.end()) {
        return;
    }
    // A description is needed only if some exit now waits without this collider. It has to be
    // taken here, while the collider and its object can still be read.
    if (pairs_.Remove(found->second)) {
        const Transform& transform = collider->GetTransform();
        removed_[found->second] = {collider->GetGameObject().Name(), collider->GetGameObject().Id(),
                                   transform.Position(), transform.Rotation(), CopyOf(*collider)};
    }
    keys_.erase(found);
}

ColliderKey TriggerHooks::KeyOf(const Collider& collider) const {
    const auto found = keys_.find(&collider);
    // Holds only for colliders that came through ComponentAdded and have not been removed, so an
    // overlap passed to Deliver must not name another one.
    KITE_ASSERT(found != keys_.end());
    return found->second;
}

Collider& TriggerHooks::StandIn(ColliderKey key, std::map<ColliderKey, std::unique_ptr<GameObject>>& standIns) {
    if (const auto made = standIns.find(key); made != standIns.end()) {
        return *made->second->GetComponent<Collider>();
    }
    const auto found = removed_.find(key);
    KITE_ASSERT(found != removed_.end());
    const RemovedCollider& removed = found->second;
    auto object = std::make_unique<GameObject>(*scene_, removed.id, removed.name);
    // Raised just around the copy's AddComponent, so the scene passes this collider by. Otherwise
    // it would be taken in like a real one and get a key of its own.
    makingStandIn_ = true;
    Collider& collider = removed.addCopy(*object);
    makingStandIn_ = false;
    object->GetTransform().SetPosition(removed.position);
    object->GetTransform().SetRotation(removed.rotation);
    object->SetActive(false);
    standIns.emplace(key, std::move(object));
    return collider;
}

void TriggerHooks::Notify(GameObject& object, Hook hook, Collider& other) {
    // The behaviours are listed before the first call, so a hook that adds a component to this
    // object does not disturb the loop over its components.
    std::vector<Behaviour*> behaviours;
    for (const auto& component : object.Components()) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
            behaviours.push_back(behaviour);
        }
    }
    for (Behaviour* behaviour : behaviours) {
        // Asked again before each call, because a hook that ran just before may have deactivated
        // the object.
        if (!behaviour->IsCreated() || !behaviour->GetGameObject().ActiveInHierarchy()) {
            continue;
        }
        scene_->Call([behaviour, hook, &other] { (behaviour->*hook)(other); });
    }
}

void TriggerHooks::Deliver(const std::vector<TriggerOverlap>& overlaps) {
    contacts_.clear();
    for (const TriggerOverlap& overlap : overlaps) {
        const ColliderKey triggerKey = KeyOf(*overlap.trigger);
        const ColliderKey otherKey = KeyOf(*overlap.other);
        // Two triggers may be reported either way round, or both ways. With objects 3 and 8, the
        // one on 3 becomes the trigger each time, so both reports give the same pair.
        if (overlap.bothTriggers && otherKey < triggerKey) {
            contacts_.push_back({otherKey, overlap.other, triggerKey, overlap.trigger});
        } else {
            contacts_.push_back({triggerKey, overlap.trigger, otherKey, overlap.other});
        }
    }
    const std::vector<TriggerEvent> events = pairs_.Update(contacts_);
    std::map<ColliderKey, std::unique_ptr<GameObject>> standIns;
    for (const TriggerEvent& event : events) {
        Collider& trigger = event.trigger != nullptr ? *event.trigger : StandIn(event.triggerKey, standIns);
        Collider& other = event.other != nullptr ? *event.other : StandIn(event.otherKey, standIns);
        const Hook hook = event.enter ? &Behaviour::OnTriggerEnter : &Behaviour::OnTriggerExit;
        if (event.trigger != nullptr) {
            Notify(trigger.GetGameObject(), hook, other);
        }
        if (event.other != nullptr) {
            Notify(other.GetGameObject(), hook, trigger);
        }
    }
    // Has to come after the loop, since StandIn looks up its descriptions here.
    removed_.clear();
    // Colliders leave the scene only between frames, so no hook changes the pairs while they go out.
    for (const TriggerContact& stay : pairs_.Continuing()) {
        Notify(stay.trigger->GetGameObject(), &Behaviour::OnTriggerStay, *stay.other);
        Notify(stay.other->GetGameObject(), &Behaviour::OnTriggerStay, *stay.trigger);
    }
}

}  // namespace kite::engine
