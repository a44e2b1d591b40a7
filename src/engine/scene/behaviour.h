// A script attached to a game object: the engine calls its hooks in a fixed order each frame.
//
// One frame runs, in this order:
//   1. input is read;
//   2. physics steps, zero or more at 0.02 s each; each step calls every OnPhysicsStep, runs the
//      simulation, then delivers OnTriggerExit, OnTriggerEnter and OnTriggerStay;
//   3. pointer events: OnPress, OnRelease, OnClick, OnDrag;
//   4. pending OnEnable + OnCreate of behaviours created since they last ran;
//   5. every OnFrame;
//   6. delayed routines whose wait has ended;
//   7. objects destroyed during the frame are removed;
//   8. render;
//   9. a scene load requested during the frame: the old scene's objects are discarded, the new scene built.
// Within a phase behaviours run in creation order. A behaviour created during a callback gets its
// OnEnable and OnCreate right after that callback returns, in the same frame, and its first OnFrame in
// the next frame's phase 5 unless it was created before this frame's phase 5.
#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "engine/time/routine.h"

namespace kite::base {
class Log;
}

namespace kite::engine {

class Collider;
class InputState;
class PrefStore;
class Scene;
class SceneManager;
struct Screen;

class Behaviour : public Component {
public:
    // When the behaviour's object becomes active, including the first time, just before OnCreate.
    virtual void OnEnable() {}
    // Once, after the callback that created it returns (phase 4 for a scene's own objects).
    virtual void OnCreate() {}
    // Every frame, phase 5.
    virtual void OnFrame() { unusedHooks_ |= frameHook; }
    // Every physics step, before the simulation (phase 2).
    virtual void OnPhysicsStep() { unusedHooks_ |= physicsStepHook; }
    // A trigger of this object and another collider began to overlap, or this object's collider entered a trigger.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    // They stopped overlapping, or one of them was destroyed, deactivated or moved away.
    virtual void OnTriggerExit(Collider& /*other*/) {}
    // They went on overlapping through a step: every step after the one that raised OnTriggerEnter, until the exit.
    virtual void OnTriggerStay(Collider& /*other*/) {}

    bool IsCreated() const { return created_; }

protected:
    // Services of the engine the behaviour runs in.
    base::Log& Log() const;
    PrefStore& Prefs() const;
    InputState& Input() const;
    SceneManager& Scenes() const;
    Scene& CurrentScene() const;
    const Screen& GetScreen() const;
    float DeltaTime() const;
    float PhysicsStep() const;
    // The first active object of the scene with exactly this name, or nullptr.
    GameObject* Find(std::string_view name) const;
    // Runs a delayed routine owned by this behaviour; it ends when the behaviour's object is destroyed.
    void StartRoutine(Routine routine);

private:
    friend class Scene;

    // Set by the default OnFrame and OnPhysicsStep: a behaviour that leaves a hook at its default is not called for
    // it again.
    static constexpr unsigned frameHook = 1u;
    static constexpr unsigned physicsStepHook = 2u;

    bool created_ = false;
    unsigned unusedHooks_ = 0;
};

}  // namespace kite::engine
