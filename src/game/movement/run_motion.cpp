/*
 * Moves the camera's local position a little around its place at rest, in time with the footsteps
 * of its parent. OnCreate captures that place and finds the footsteps, so it has to run before the
 * first frame. OnFrame then eases the sizes of bob and sway towards the speed, advances the stride
 * and writes rest plus offset.
 */
#include "game/movement/run_motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/log.h"
#include "engine/scene/game_object.h"
#include "game/movement/footsteps.h"

namespace kite::game {

void RunMotion::OnCreate() {
    rest_ = GetTransform().LocalPosition();
    const engine::Transform* runner = GetTransform().Parent();
    steps_ = runner != nullptr ? runner->GetGameObject().GetComponent<Footsteps>() : nullptr;
    if (steps_ == nullptr) {
        Log().Write("run motion: the camera's parent has no footsteps; the camera holds still");
    }
}

void RunMotion::OnFrame() {
    const float dt = DeltaTime();
    if (steps_ == nullptr || dt <= 0.0f) {
        return;
    }
    const float speed = steps_->Speed();
    const float rate = steps_->StepRate(speed);
    const float moving = rate > 0.0f ? speed : 0.0f;
    // The share of the gap closed grows with dt, so the easing hardly depends on frame rate:
    // response 5 over 0.1 s gives 1 - e^-0.5, about 0.39.
    const float follow = 1.0f - std::exp(-def_.response * dt);
    bob_ += (std::min(def_.bobPerSpeed * moving, def_.maxBob) - bob_) * follow;
    sway_ += (std::min(def_.swayPerSpeed * moving, def_.maxSway) - sway_) * follow;
    stride_ += rate * 0.5f * dt;
    stride_ -= std::floor(stride_);
    const float turn = 2.0f * std::numbers::pi_v<float> * stride_;
    // Two dips a stride, one per footfall; one sway to each side.
    offset_ = {sway_ * std::sin(turn), -bob_ * std::cos(2.0f * turn), 0.0f};
    GetTransform().SetLocalPosition(rest_ + offset_);
}

}  // namespace kite::game
