// The runner's footsteps: a step sounds at a rate that follows the distance the runner actually covers (so a runner
// held against a wall or standing is silent), on the ground under its feet, louder at a run than at a walk.
// Silent while the run is off (before the start, paused, after the finish) and when the sound is switched off.
#pragma once

#include <cstdint>
#include <functional>

#include "base/rng.h"
#include "base/vector3.h"
#include "engine/scene/behaviour.h"
#include "game/state/sound_clips.h"

namespace kite::engine {
class AudioSource;
}

namespace kite::game {

// What a runner's feet meet at a point of the world (x east, z north).
using GroundAtFn = std::function<GroundSound(float x, float z)>;

struct FootstepsDef {
    FootstepClips clips;
    // None: forest floor everywhere.
    GroundAtFn groundAt = nullptr;
    // Slower than this, in metres per second, the runner is standing.
    float standingSpeed = 0.3f;
    // Faster than this over one frame the runner was put somewhere (a reset, a reload), not running.
    float teleportSpeed = 30.0f;
    // Steps per second at speed v: cadenceBase + cadenceGain * sqrt(v), at most maxStepRate. About 2 at a walk
    // (1.2 m/s), 3 at a steady run (5 m/s), as people step.
    float cadenceBase = 1.0f;
    float cadenceGain = 0.9f;
    float maxStepRate = 4.5f;
    // The step's volume rises from walkVolume at the standing speed to 1 at runSpeed and above.
    float walkVolume = 0.45f;
    float runSpeed = 4.0f;
    // Silent while the run is off. The symbol demonstration, which has no run, walks with this false.
    bool onlyWhileRunning = true;
    // Picks the variants; any value will do, a fixed one repeats a run's steps exactly.
    uint64_t seed = 1;
};

class Footsteps final : public engine::Behaviour {
public:
    explicit Footsteps(FootstepsDef def);

    void OnCreate() override;
    void OnFrame() override;

    // Steps per second at a speed in metres per second; 0 below the standing speed.
    float StepRate(float speed) const;
    float StepVolume(float speed) const;
    // The runner's speed over the ground in the last frame, metres per second.
    float Speed() const { return speed_; }

private:
    void Step(base::Vector3 at, float speed);

    FootstepsDef def_;
    // The runner's own audio source, found when created.
    engine::AudioSource* audio_ = nullptr;
    bool soundOff_ = false;
    bool hasLast_ = false;
    base::Vector3 last_;
    float speed_ = 0.0f;
    // Progress from one step to the next, 0 to 1. Setting out, it starts most of the way there, so the first step
    // follows the first stride closely.
    float phase_ = 0.0f;
    int lastVariant_ = -1;
    bool noClipsLogged_ = false;
    bool badGroundLogged_ = false;
    base::Rng rng_;
};

}  // namespace kite::game
