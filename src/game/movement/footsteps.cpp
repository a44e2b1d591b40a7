#include "game/movement/footsteps.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/log.h"
#include "engine/audio/audio_source.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/game_object.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"

namespace kite::game {

namespace {

constexpr float phaseSettingOut = 0.7f;

}  // namespace

Footsteps::Footsteps(FootstepsDef def) : def_(std::move(def)), phase_(phaseSettingOut), rng_(def_.seed) {}

void Footsteps::OnCreate() {
    audio_ = GetGameObject().GetComponent<engine::AudioSource>();
    if (audio_ == nullptr) {
        Log().Write("footsteps: the runner has no audio source; its steps are silent");
    }
    // The switch is on the main menu, so it cannot change during a run.
    soundOff_ = Prefs().Get(keys::sound, "") == "no";
}

float Footsteps::StepRate(float speed) const {
    // Written so that NaN, which fails every comparison, counts as standing.
    if (!(speed >= def_.standingSpeed)) {
        return 0.0f;
    }
    return std::min(def_.cadenceBase + def_.cadenceGain * std::sqrt(speed), def_.maxStepRate);
}

float Footsteps::StepVolume(float speed) const {
    const float span = def_.runSpeed - def_.standingSpeed;
    const float t = span > 0.0f ? std::clamp((speed - def_.standingSpeed) / span, 0.0f, 1.0f) : 1.0f;
    return def_.walkVolume + (1.0f - def_.walkVolume) * t;
}

void Footsteps::OnFrame() {
    const base::Vector3 position = GetTransform().Position();
    const float dt = DeltaTime();
    if (!hasLast_ || dt <= 0.0f) {
        hasLast_ = true;
        last_ = position;
        return;
    }
    // Over the ground only: a fall or a climb on the spot is no stride.
    const float dx = position.x - last_.x;
    const float dz = position.z - last_.z;
    last_ = position;
    speed_ = std::sqrt(dx * dx + dz * dz) / dt;
    if (speed_ > def_.teleportSpeed) {
        speed_ = 0.0f;
    }
    const float rate = StepRate(speed_);
    if ((def_.onlyWhileRunning && !GloballObj::isRun) || soundOff_ || rate <= 0.0f) {
        phase_ = phaseSettingOut;
        return;
    }
    phase_ += rate * dt;
    if (phase_ >= 1.0f) {
        phase_ -= std::floor(phase_);
        Step(position, speed_);
    }
}

void Footsteps::Step(base::Vector3 at, float speed) {
    if (audio_ == nullptr) {
        return;
    }
    GroundSound ground = def_.groundAt ? def_.groundAt(at.x, at.z) : GroundSound::ForestFloor;
    if (static_cast<size_t>(ground) >= def_.clips.byGround.size()) {
        if (!badGroundLogged_) {
            badGroundLogged_ = true;
            Log().Write("footsteps: ground " + std::to_string(static_cast<int>(ground)) +
                        " is no ground; it sounds like the forest floor");
        }
        ground = GroundSound::ForestFloor;
    }
    std::vector<engine::AudioClipRef>& clips = def_.clips.byGround[static_cast<size_t>(ground)];
    const std::vector<engine::AudioClipRef>& forest = def_.clips.For(GroundSound::ForestFloor);
    if (clips.empty() && !forest.empty()) {
        // Reported once: the ground keeps the forest floor's steps from now on.
        Log().Write("footsteps: no step sounds for " + std::string(content::GroundSoundName(ground)) +
                    "; the forest floor's are used");
        clips = forest;
    }
    if (clips.empty()) {
        if (!noClipsLogged_) {
            noClipsLogged_ = true;
            Log().Write("footsteps: no step sounds; the steps are silent");
        }
        return;
    }
    // A different variant from the last step's, so that no two steps in a row sound alike.
    const int count = static_cast<int>(clips.size());
    int variant = rng_.RangeInt(0, count);
    if (count > 1 && variant == lastVariant_) {
        variant = (variant + 1 + rng_.RangeInt(0, count - 1)) % count;
    }
    lastVariant_ = variant;
    audio_->SetClip(clips[static_cast<size_t>(variant)]);
    audio_->SetVolume(StepVolume(speed));
    audio_->Play();
}

}  // namespace kite::game
