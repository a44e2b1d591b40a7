/*
 * Builds the engine's parts and drives them through each frame: clock, input, physics, pointers,
 * hooks, routines, drawing, and last a pending scene load. Without an active scene only the clock,
 * the input and the load are handled.
 */
#include "engine/core/engine.h"

#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_layout.h"

namespace kite::engine {

Engine::Engine(base::Log& log, PrefStore& prefs, const EngineDef& def)
    : log_(&log),
      prefs_(&prefs),
      clock_(def.clock),
      stepper_(def.physics),
      input_(def.input),
      routines_(RoutineRunnerDef{&clock_, &log}),
      scenes_(*this),
      screen_(def.screen),
      physicsBackEnd_(def.physicsBackEnd) {}

Engine::~Engine() {
    // Routines may refer to scene objects, so they end first.
    routines_.StopAll();
}

// The old screen is kept because the layout is worked out from both the old and the new one.
void Engine::SetScreen(Screen screen) {
    const Screen old = screen_;
    screen_ = screen;
    if (Scene* scene = scenes_.ActiveScene()) {
        ApplyUiLayout(*scene, old, screen_);
    }
}

void Engine::RunFrame(float rawDeltaTime) {
    clock_.Advance(rawDeltaTime);
    // Latched after the clock has advanced, since it takes this frame's delta time.
    input_.Latch(clock_.DeltaTime());

    if (Scene* scene = scenes_.ActiveScene()) {
        // The stepper decides how many physics steps this frame's time is worth; with none, the
        // rest of the frame still runs.
        const int steps = stepper_.Advance(clock_.DeltaTime());
        for (int i = 0; i < steps; ++i) {
            scene->RunPhysicsStep(stepper_.Step());
        }
        pointers_.Dispatch(*scene, input_.Pointers());
        scene->RunPendingCreates();
        scene->RunFrameHooks();
        routines_.Update(clock_.TimeMicros());
        // Runs a second time so that objects made by the hooks and routines are created before
        // this frame is drawn.
        scene->RunPendingCreates();
        scene->RemoveDestroyed();
        if (renderer_ != nullptr) {
            renderer_->Render(*scene, screen_);
        }
    }
    // Scenes change only here, after the frame's work, so no hook or routine loses its scene while
    // it runs.
    if (scenes_.LoadPending()) {
        scenes_.ApplyPendingLoad();
        // Pointers pressed in the old scene have nothing to release in the new one.
        pointers_.Reset();
    }
}

}  // namespace kite::engine
