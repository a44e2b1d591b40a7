// A scene: the objects of one screen or world, their behaviours in creation order, and its sky.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/quaternion.h"
#include "base/vector3.h"
#include "engine/render/sky_look.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object_template.h"

namespace kite::engine {

class Behaviour;
class Component;
class Engine;
class PhysicsWorld;
class TriggerHooks;

// The picture behind a scene's world and the light it is seen in; the renderer draws it, scripts swap it. A sky
// without a name is none: the world is drawn in the look's plain light with nothing behind it.
struct SkyMaterial {
    std::string name;
    SkyLook look;
};

// Where the time of physics steps went, summed while the steps are measured (Scene::MeasureSteps).
struct StepTimes {
    int64_t steps = 0;
    // The behaviours' OnPhysicsStep hooks.
    double behaviourSeconds = 0.0;
    // The physics world's step: colliders and bodies brought up to their objects, the characters' moves, the
    // simulation, the objects brought to their bodies and the search for triggers' overlaps.
    double worldSeconds = 0.0;
    // The overlaps turned into trigger events, with the hooks they call.
    double triggerSeconds = 0.0;
};

class Scene final {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    Engine& GetEngine() const { return *engine_; }

    // Creates an empty object at the origin, active, under parent if one is given.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A copy of the template named template name + "(Clone)", at a world position and rotation. It exists at
    // once; its behaviours' OnCreate runs after the current callback returns.
    GameObject& Spawn(const ObjectTemplate& objectTemplate, base::Vector3 position, base::Quaternion rotation,
                      GameObject* parent = nullptr);

    // The first active object, in creation order, whose name is exactly this; nullptr if none.
    GameObject* Find(std::string_view name) const;
    // Any object with this name, active or not; for scene wiring, not for scripts.
    GameObject* FindIncludingInactive(std::string_view name) const;
    // The live object with this id, or nullptr once it is destroyed.
    GameObject* FindById(ObjectId id) const;
    // Marks the object and everything under it destroyed; they leave the scene at the end of the frame.
    void Destroy(GameObject& object);

    // Objects in creation order, destroyed ones included until the end of the frame.
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
    // Objects without a parent, in creation order.
    std::vector<GameObject*> Roots() const;

    // Made by the physics back end the engine was given.
    PhysicsWorld& Physics() const { return *physics_; }

    const SkyMaterial& Sky() const { return sky_; }
    void SetSky(SkyMaterial sky) { sky_ = std::move(sky); }

    // Frame phases, run by the engine in the order documented in behaviour.h.
    void RunPhysicsStep(float step);
    // While times is given, every scene's physics steps add what they took to it; nullptr stops. For benchmarks: the
    // steps read no clock while none is given.
    static void MeasureSteps(StepTimes* times);
    void RunPendingCreates();
    void RunFrameHooks();
    void RemoveDestroyed();

    // Runs a hook and then the OnCreates it made pending.
    template <typename Hook>
    void Call(Hook&& hook) {
        ++callDepth_;
        hook();
        --callDepth_;
        if (callDepth_ == 0) {
            RunPendingCreates();
        }
    }

    // Called by objects as their components and active flags change.
    void ComponentAdded(Component& component);
    void BecameActive(const std::vector<Behaviour*>& behaviours);
    // Called by objects whose parent changed: behaviours waiting for an active object look again.
    void HierarchyChanged() {
        activationChanged_ = true;
        StructureChanged();
    }

    // A number that changes whenever an object is created, destroyed, removed or moved under another parent, or gains
    // a component: what a scene is made of, not its state (active flags, transforms and components' values change
    // without it). No two scenes ever share a number, so whatever was looked up in a scene holds while it stays.
    uint64_t StructureVersion() const { return structureVersion_; }

    // Objects whose transform, parent, active flag or colliders changed since the last call, each once, in the order
    // they first changed (a change to an object stands for its children too); the list is swapped into `into`.
    void TakeChangedObjects(std::vector<GameObject*>& into);

    // Behaviours that run, in creation order (destroyed ones stay until the end of the frame).
    const std::vector<Behaviour*>& Behaviours() const { return behaviours_; }

private:
    friend class GameObject;

    bool Runs(const Behaviour& behaviour) const;
    void MarkDestroyed(GameObject& object);
    // Calls the hook of every running behaviour in a phase's list, then drops those that left it at its default.
    template <typename Hook>
    void RunPhase(std::vector<Behaviour*>& phase, unsigned unusedBit, Hook&& hook);
    void ObjectChanged(GameObject& object);
    void ForgetChanged(GameObject& object);
    void ComponentRemoved(Component& component);
    void StructureChanged();

    Engine* engine_ = nullptr;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unordered_map<ObjectId, GameObject*> objectsById_;
    std::vector<Behaviour*> behaviours_;
    // The behaviours each phase calls, in creation order: all of them until one is found to leave the hook alone.
    std::vector<Behaviour*> physicsSteppers_;
    std::vector<Behaviour*> frameRunners_;
    std::vector<Behaviour*> pendingCreates_;
    // Behaviours under an inactive object, waiting to be created once it is active; older than every pending one.
    std::vector<Behaviour*> waitingCreates_;
    // The batch being created, kept to reuse its memory.
    std::vector<Behaviour*> createBatch_;
    std::vector<GameObject*> changedObjects_;
    std::unique_ptr<PhysicsWorld> physics_;
    // Turns the world's overlaps into the behaviours' trigger hooks.
    std::unique_ptr<TriggerHooks> triggerHooks_;
    SkyMaterial sky_;
    uint64_t structureVersion_ = 0;
    int callDepth_ = 0;
    bool anyDestroyed_ = false;
    bool runningCreates_ = false;
    // An object became active or changed parent since the waiting behaviours were last looked at.
    bool activationChanged_ = false;
};

}  // namespace kite::engine
