// The behaviours' trigger hooks, dispatched by the engine from the overlaps the physics world reports after each step.
//
// Each collider the scene takes in gets its place in the event order: its object's id, then the order in which
// colliders were taken in. After a step the overlaps become enter and exit events: all exits, then all enters, each
// sorted by the trigger's place and then the other's, then the stays of the pairs that go on overlapping, sorted
// alike. When both colliders of a pair are triggers, the one with the earlier place is the trigger. Each event goes
// first to the behaviours on the trigger's object, then to those on the other collider's object, in their component
// order, and only to behaviours that are created and active.
//
// A pair ends when the two stop overlapping, when either object becomes inactive or is destroyed, or when the trigger
// becomes solid. A collider whose object was destroyed after a step has left the scene by the next one; its exit then
// comes with a stand-in in its place: an inactive object outside the scene with the destroyed object's name, id and
// last pose, carrying a copy of the collider. The stand-in lives only while the events go out.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/quaternion.h"
#include "base/vector3.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/trigger_pairs.h"

namespace kite::engine {

class Behaviour;
class Component;
class GameObject;
class Scene;

class TriggerHooks final {
public:
    explicit TriggerHooks(Scene& scene);
    TriggerHooks(const TriggerHooks&) = delete;
    TriggerHooks& operator=(const TriggerHooks&) = delete;

    // Every component added to or removed from the scene's objects passes through here; colliders get their place.
    void ComponentAdded(Component& component);
    void ComponentRemoved(Component& component);

    // A stand-in's collider is no part of the scene: the scene passes its components by while one is made.
    bool MakingStandIn() const { return makingStandIn_; }

    // Turns one step's overlaps into events and calls the hooks.
    void Deliver(const std::vector<TriggerOverlap>& overlaps);

private:
    // What a stand-in for a removed collider needs: its object's name, id and pose, and a copy of the collider.
    struct RemovedCollider {
        std::string name;
        ObjectId id = 0;
        base::Vector3 position;
        base::Quaternion rotation;
        std::function<Collider&(GameObject&)> addCopy;
    };

    ColliderKey KeyOf(const Collider& collider) const;
    using Hook = void (Behaviour::*)(Collider&);
    void Notify(GameObject& object, Hook hook, Collider& other);
    Collider& StandIn(ColliderKey key, std::map<ColliderKey, std::unique_ptr<GameObject>>& standIns);

    Scene* scene_ = nullptr;
    std::unordered_map<const Collider*, ColliderKey> keys_;
    uint64_t nextSerial_ = 1;
    bool makingStandIn_ = false;
    TriggerPairs pairs_;
    std::map<ColliderKey, RemovedCollider> removed_;
    // Reused from step to step.
    std::vector<TriggerContact> contacts_;
};

}  // namespace kite::engine
