/*
 * Owns a scene's objects and runs their behaviours phase by phase. ComponentAdded enters each
 * behaviour in the lists for creation, physics steps and frames; RunPendingCreates marks it
 * created, and from then on RunPhase calls it while its object is active. Destroy only marks a
 * subtree, so pointers to it stay good until RemoveDestroyed clears the lists and frees the
 * objects.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "base/assert.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/trigger_hooks.h"
#include "engine/scene/behaviour.h"

namespace kite::engine {

namespace {

// Called from the constructor's initializer list, so the factory is given a scene that is not
// fully built yet.
std::unique_ptr<PhysicsWorld> MakePhysicsWorld(Engine& engine, Scene& scene) {
    const PhysicsWorldFactory factory = engine.PhysicsBackEnd();
    KITE_ASSERT(factory != nullptr);
    return factory(scene);
}

// Structure versions are drawn from one count for every scene in the process.
std::atomic<uint64_t> lastStructureVersion{0};
// Where the steps add their times, while they are measured.
StepTimes* measuredSteps = nullptr;

}  // namespace

Scene::Scene(Engine& engine, std::string name)
    : engine_(&engine),
      name_(std::move(name)),
      physics_(MakePhysicsWorld(engine, *this)),
      triggerHooks_(std::make_unique<TriggerHooks>(*this)) {
    StructureChanged();
}

Scene::~Scene() {
    // Components go before the world they are registered with.
    for (const auto& object : objects_) {
        engine_->Routines().StopOwner(object.get());
        for (const auto& component : object->components_) {
            ComponentRemoved(*component);
        }
    }
    behaviours_.clear();
    physicsSteppers_.clear();
    frameRunners_.clear();
    pendingCreates_.clear();
    waitingCreates_.clear();
    // With the flag down, the object's destructor does not turn back to the scene through
    // ForgetChanged.
    for (GameObject* object : changedObjects_) {
        object->changeQueued_ = false;
    }
    changedObjects_.clear();
    objectsById_.clear();
    objects_.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    KITE_ASSERT(parent == nullptr || &parent->GetScene() == this);
    objects_.push_back(std::make_unique<GameObject>(*this, engine_->NextObjectId(), std::move(name)));
    GameObject& object = *objects_.back();
    objectsById_.emplace(object.Id(), &object);
    StructureChanged();
    if (parent != nullptr) {
        // A new object has no world place worth keeping, so its local transform stays and counts
        // relative to the parent.
        object.SetParent(parent, false);
    }
    return object;
}

GameObject& Scene::Spawn(const ObjectTemplate& objectTemplate, base::Vector3 position, base::Quaternion rotation,
                         GameObject* parent) {
    GameObject& object = CreateObject(objectTemplate.name + "(Clone)", parent);
    // Set after parenting, so the given place holds in the world whatever the parent's own
    // transform is.
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetRotation(rotation);
    if (objectTemplate.build) {
        objectTemplate.build(object);
    }
    return object;
}

// Searches in creation order, so among active objects of one name the oldest wins.
GameObject* Scene::Find(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object->Name() == name && object->ActiveInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

GameObject* Scene::FindIncludingInactive(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object->Name() == name && !object->IsDestroyed()) {
            return object.get();
        }
    }
    return nullptr;
}

// A destroyed object stays in the map until RemoveDestroyed, hence the second test.
GameObject* Scene::FindById(ObjectId id) const {
    const auto found = objectsById_.find(id);
    return found != objectsById_.end() && !found->second->IsDestroyed() ? found->second : nullptr;
}

void Scene::Destroy(GameObject& object) {
    KITE_ASSERT(&object.GetScene() == this);
    MarkDestroyed(object);
    anyDestroyed_ = true;
    StructureChanged();
}

// The whole subtree is marked, so each object can tell by its own flag that it is going, and
// RemoveDestroyed needs no walk down the hierarchy.
void Scene::MarkDestroyed(GameObject& object) {
    object.destroyed_ = true;
    object.MarkChanged();
    for (Transform* child : object.GetTransform().children_) {
        MarkDestroyed(child->GetGameObject());
    }
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (object->GetTransform().Parent() == nullptr && !object->IsDestroyed()) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

// False for destroyed objects too, since ActiveInHierarchy counts them as inactive. A behaviour
// destroyed earlier in a phase is therefore skipped although it is still in the list.
bool Scene::Runs(const Behaviour& behaviour) const {
    return behaviour.created_ && behaviour.GetGameObject().ActiveInHierarchy();
}

void Scene::ComponentAdded(Component& component) {
    if (triggerHooks_->MakingStandIn()) {
        return;
    }
    StructureChanged();
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        behaviours_.push_back(behaviour);
        physicsSteppers_.push_back(behaviour);
        frameRunners_.push_back(behaviour);
        pendingCreates_.push_back(behaviour);
    }
    physics_->ComponentAdded(component);
    triggerHooks_->ComponentAdded(component);
}

void Scene::ComponentRemoved(Component& component) {
    physics_->ComponentRemoved(component);
    triggerHooks_->ComponentRemoved(component);
}

void Scene::BecameActive(const std::vector<Behaviour*>& behaviours) {
    // Lets the next RunPendingCreates look again at the behaviours that waited under an inactive
    // object.
    activationChanged_ = true;
    for (Behaviour* behaviour : behaviours) {
        // Behaviours not yet created get OnEnable with their OnCreate.
        if (behaviour->created_) {
            Call([behaviour] { behaviour->OnEnable(); });
        }
    }
}

void Scene::RunPendingCreates() {
    // A hook run below may lead back here. The outer call's loop picks up whatever was added, so
    // the inner one has nothing to do.
    if (runningCreates_) {
        return;
    }
    if (activationChanged_) {
        activationChanged_ = false;
        if (!waitingCreates_.empty()) {
            // Those that waited go first: waiting A with pending B and C gives A, B, C.
            waitingCreates_.insert(waitingCreates_.end(), pendingCreates_.begin(), pendingCreates_.end());
            pendingCreates_.swap(waitingCreates_);
            waitingCreates_.clear();
        }
    }
    if (pendingCreates_.empty()) {
        return;
    }
    runningCreates_ = true;
    while (!pendingCreates_.empty()) {
        // Hooks may add behaviours while the batch is walked. They land in the emptied
        // pendingCreates_, and the outer loop takes them as the next batch.
        createBatch_.swap(pendingCreates_);
        for (Behaviour* behaviour : createBatch_) {
            GameObject& object = behaviour->GetGameObject();
            if (object.IsDestroyed()) {
                continue;
            }
            // A behaviour under an inactive object waits until the object is shown.
            if (!object.ActiveInHierarchy()) {
                waitingCreates_.push_back(behaviour);
                continue;
            }
            // Set before the hooks, so that from here on BecameActive and RunPhase treat the
            // behaviour as created.
            behaviour->created_ = true;
            ++callDepth_;
            behaviour->OnEnable();
            if (!object.IsDestroyed() && object.ActiveInHierarchy()) {
                behaviour->OnCreate();
            }
            --callDepth_;
        }
        createBatch_.clear();
    }
    runningCreates_ = false;
}

// Calls one hook on each behaviour that runs, then drops those whose default hook has set the
// unused bit. The walk goes by index because a hook may append to the list and so move its
// storage. An override that also calls the base hook sets the bit too, and is dropped after that
// call.
template <typename Hook>
void Scene::RunPhase(std::vector<Behaviour*>& phase, unsigned unusedBit, Hook&& hook) {
    // Behaviours added during the phase wait for the next one.
    const size_t count = phase.size();
    bool anyUnused = false;
    for (size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = phase[i];
        if (Runs(*behaviour)) {
            Call([&hook, behaviour] { hook(*behaviour); });
            anyUnused = anyUnused || (behaviour->unusedHooks_ & unusedBit) != 0;
        }
    }
    // Dropping waits for the end of the loop, as it shifts the places of those that follow.
    if (anyUnused) {
        std::erase_if(phase, [unusedBit](const Behaviour* b) { return (b->unusedHooks_ & unusedBit) != 0; });
    }
}

void Scene::RunPhysicsStep(float step) {
    using Clock = std::chrono::steady_clock;
    // Read once, so that a hook that turns measuring on or off takes effect with the next step and
    // no time is taken against a missing start.
    StepTimes* const times = measuredSteps;
    const Clock::time_point started = times != nullptr ? Clock::now() : Clock::time_point{};
    RunPhase(physicsSteppers_, Behaviour::physicsStepHook, [](Behaviour& behaviour) { behaviour.OnPhysicsStep(); });
    const Clock::time_point hooked = times != nullptr ? Clock::now() : Clock::time_point{};
    const std::vector<TriggerOverlap> overlaps = physics_->Step(step);
    const Clock::time_point stepped = times != nullptr ? Clock::now() : Clock::time_point{};
    triggerHooks_->Deliver(overlaps);
    if (times != nullptr) {
        ++times->steps;
        // The times add up over steps: marks at 0, 2, 5 and 6 ms add 0.002 s for the hooks, 0.003
        // s for the world and 0.001 s for the triggers.
        times->behaviourSeconds += std::chrono::duration<double>(hooked - started).count();
        times->worldSeconds += std::chrono::duration<double>(stepped - hooked).count();
        times->triggerSeconds += std::chrono::duration<double>(Clock::now() - stepped).count();
    }
}

// The pointer is shared by all scenes and not owned, so the times must outlive the measuring;
// nullptr ends it.
void Scene::MeasureSteps(StepTimes* times) {
    measuredSteps = times;
}

void Scene::RunFrameHooks() {
    RunPhase(frameRunners_, Behaviour::frameHook, [](Behaviour& behaviour) { behaviour.OnFrame(); });
}

void Scene::ObjectChanged(GameObject& object) {
    changedObjects_.push_back(&object);
}

void Scene::ForgetChanged(GameObject& object) {
    std::erase(changedObjects_, &object);
}

// Drawn from the process-wide count, so no two scenes share a version. The first one drawn is 1,
// as fetch_add returns the value before adding. Relaxed order is enough because only the number's
// uniqueness matters.
void Scene::StructureChanged() {
    structureVersion_ = lastStructureVersion.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Swaps the lists, so the caller's emptied storage is used again for the next changes. Lowering
// the flags lets the objects queue anew. They no longer take themselves off the taken list, so the
// caller must be done with it before destroyed objects are freed.
void Scene::TakeChangedObjects(std::vector<GameObject*>& into) {
    into.clear();
    into.swap(changedObjects_);
    for (GameObject* object : into) {
        object->changeQueued_ = false;
    }
}

void Scene::RemoveDestroyed() {
    if (!anyDestroyed_) {
        return;
    }
    anyDestroyed_ = false;
    StructureChanged();
    // The test reads each behaviour's object, so all these lists must be cleaned before the
    // objects are freed.
    const auto gone = [](const Behaviour* b) { return b->GetGameObject().IsDestroyed(); };
    std::erase_if(behaviours_, gone);
    std::erase_if(physicsSteppers_, gone);
    std::erase_if(frameRunners_, gone);
    std::erase_if(pendingCreates_, gone);
    std::erase_if(waitingCreates_, gone);
    std::erase_if(changedObjects_, [](GameObject* object) {
        if (!object->IsDestroyed()) {
            return false;
        }
        object->changeQueued_ = false;
        return true;
    });
    for (const auto& object : objects_) {
        if (!object->IsDestroyed()) {
            continue;
        }
        engine_->Routines().StopOwner(object.get());
        for (const auto& component : object->components_) {
            ComponentRemoved(*component);
        }
        objectsById_.erase(object->Id());
        // Detach from a surviving parent; destroyed parents go with their children.
        if (Transform* parent = object->GetTransform().Parent(); parent != nullptr) {
            if (!parent->GetGameObject().IsDestroyed()) {
                std::erase(parent->children_, &object->GetTransform());
            }
        }
    }
    // Freed only after the loop, which still follows parent links from one destroyed object to
    // another.
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& object) { return object->IsDestroyed(); });
}

}  // namespace kite::engine
