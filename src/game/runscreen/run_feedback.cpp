/*
 * Drives the flash, the shade and the number's size from two clocks, one counting seconds since
 * the last punch and one since the last bump. Punch resets the first; OnFrame advances both and
 * resets the second when the runner's bump count has changed. Show then derives all three effects
 * from the clocks, so no effect keeps a state of its own.
 */
#include "game/runscreen/run_feedback.h"

#include <algorithm>

#include "base/assert.h"
#include "base/color.h"
#include "engine/core/engine.h"
#include "engine/core/platform_services.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "game/movement/plaer_accal.h"
#include "game/runscreen/scene_script.h"

namespace kite::game {

namespace {

constexpr float flashAlpha = 0.5f;
constexpr float shadeAlpha = 0.35f;
// The number comes in this much bigger and settles to its size, kept small enough to stay in its panel.
constexpr float popGrowth = 0.3f;
// The alpha of 0 here is a placeholder that Show replaces with the current strength.
constexpr base::Color flashColor{1.0f, 1.0f, 0.92f, 0.0f};
constexpr base::Color shadeColor{0.35f, 0.05f, 0.0f, 0.0f};

// 1 at the start of an effect of this length, falling to 0 at its end, easing out.
float Fading(float since, float seconds) {
    // Halfway through, left is 0.5 and the result 0.25, so the flash has dropped from 0.5 to
    // 0.125. The clamp holds 0 however long the clock runs on.
    const float left = std::clamp(1.0f - since / seconds, 0.0f, 1.0f);
    return left * left;
}

base::Color WithAlpha(base::Color color, float alpha) {
    color.a = alpha;
    return color;
}

}  // namespace

void RunFeedback::OnCreate() {
    KITE_ASSERT(def_.flash != nullptr && def_.shade != nullptr && def_.number != nullptr && def_.runner != nullptr);
    // Starts from the present count, so bumps made earlier do not shade the first frame.
    bumpsSeen_ = def_.runner != nullptr ? def_.runner->Bumps() : 0;
    Show();
}

void RunFeedback::PunchIn(engine::Scene& scene) {
    if (RunFeedback* feedback = ScriptOn<RunFeedback>(scene, objectName)) {
        feedback->Punch();
    }
}

void RunFeedback::Punch() {
    sincePunch_ = 0.0f;
    GetEngine().Platform().Vibrate(buzzMilliseconds);
    Show();
}

void RunFeedback::SettleIn(engine::Scene& scene) {
    if (RunFeedback* feedback = ScriptOn<RunFeedback>(scene, objectName)) {
        feedback->Settle();
    }
}

void RunFeedback::Settle() {
    // The sum lies past the end of both effects this clock drives, the flash and the pop.
    sincePunch_ = flashSeconds + popSeconds;
    sinceBump_ = shadeSeconds;
    bumpsSeen_ = def_.runner != nullptr ? def_.runner->Bumps() : 0;
    Show();
}

float RunFeedback::FlashStrength() const {
    return flashAlpha * Fading(sincePunch_, flashSeconds);
}

float RunFeedback::ShadeStrength() const {
    return shadeAlpha * Fading(sinceBump_, shadeSeconds);
}

float RunFeedback::NumberScale() const {
    return 1.0f + popGrowth * Fading(sincePunch_, popSeconds);
}

void RunFeedback::OnFrame() {
    if (def_.runner == nullptr) {
        return;
    }
    const float frame = DeltaTime();
    sincePunch_ += frame;
    sinceBump_ += frame;
    // Only a difference matters: several bumps within one frame start one shade. The reset follows
    // the advance above, so the shade is first drawn at full strength.
    if (def_.runner->Bumps() != bumpsSeen_) {
        bumpsSeen_ = def_.runner->Bumps();
        sinceBump_ = 0.0f;
    }
    Show();
}

void RunFeedback::Show() {
    if (def_.flash == nullptr || def_.shade == nullptr || def_.number == nullptr) {
        return;
    }
    def_.flash->SetColor(WithAlpha(flashColor, FlashStrength()));
    def_.shade->SetColor(WithAlpha(shadeColor, ShadeStrength()));
    const float scale = NumberScale();
    def_.number->GetTransform().SetLocalScale({scale, scale, 1.0f});
}

}  // namespace kite::game
