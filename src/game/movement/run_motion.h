// The light motion of a running body on the first-person camera: the eye bobs a few centimetres up and down with
// every step and sways a little sideways with every stride, more the faster the runner goes, and settles back to
// its height at rest once the runner stops. It keeps step with the runner's footsteps (the Footsteps script on the
// camera's parent), which follow the distance the runner actually covers: a runner held against a tree or standing
// at a control holds still, and the eye dips with each step one hears.
//
// It sits on the camera, a child of the runner, and moves only the camera's local position: the runner's body and
// its physics never see it. Without footsteps on the parent the camera stays at rest, with one log line.
#pragma once

#include "base/vector3.h"
#include "engine/scene/behaviour.h"

namespace kite::game {

class Footsteps;

struct RunMotionDef {
    // Metres of bob (half the rise and fall) per metre per second, up to maxBob: about 3 cm at a steady run.
    float bobPerSpeed = 0.006f;
    float maxBob = 0.04f;
    // Metres of sideways sway per metre per second, up to maxSway.
    float swayPerSpeed = 0.003f;
    float maxSway = 0.02f;
    // How fast the motion's size follows the speed, per second: it builds up over a few strides and dies away
    // over about half a second when the runner stops.
    float response = 5.0f;
};

class RunMotion final : public engine::Behaviour {
public:
    explicit RunMotion(const RunMotionDef& def = {}) : def_(def) {}

    // The camera's local position when created is its place at rest.
    void OnCreate() override;
    void OnFrame() override;

    // The camera's offset from its place at rest, in the runner's axes.
    base::Vector3 Offset() const { return offset_; }

private:
    RunMotionDef def_;
    const Footsteps* steps_ = nullptr;
    base::Vector3 rest_;
    float bob_ = 0.0f;
    float sway_ = 0.0f;
    // Strides (two steps) since setting out; the eye is lowest at each step's footfall.
    float stride_ = 0.0f;
    base::Vector3 offset_;
};

}  // namespace kite::game
