/*
 * Runs the countdown as a routine begun on release, so the game goes on between the numbers. When
 * it ends, the start signal sounds if allowed, the button leaves the screen and the shared isRun
 * flag is set, which the finish later checks and clears.
 */
#include "game/run/start_btn.h"

#include <string>

#include "base/log.h"
#include "engine/audio/audio_source.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/menus/press_button.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"

namespace kite::game {

namespace {

constexpr int countdownSeconds = 3;
// Far above any screen: where the button goes once the run has begun.
constexpr base::Vector3 goneFromScreen{0.0f, 100000.0f, 0.0f};

}  // namespace

bool startBtn::SoundOff() const {
    // Only the exact word "no" turns sound off; any other stored value leaves it on.
    return Prefs().Get(keys::sound, "") == "no";
}

void startBtn::OnCreate() {
    audio1 = GetGameObject().GetComponent<engine::AudioSource>();
    if (audio1 == nullptr) {
        Log().Write("start button: no audio source; the countdown is silent");
        return;
    }
    if (SoundOff()) {
        audio1->Stop();
    }
}

void startBtn::OnPress(const engine::PointerEvent& /*event*/) {
    PressButton::ShowPressed(GetTransform());
}

void startBtn::OnRelease(const engine::PointerEvent& /*event*/) {
    PressButton::ShowReleased(GetTransform());
    // The countdown sound plays whatever the sound switch says; only the start signal obeys it.
    if (audio1 != nullptr) {
        audio1->Stop();
        audio1->SetClip(clip);
        audio1->Play();
    }
    StartRoutine(instObj());
}

engine::Routine startBtn::instObj() {
    // Shows 3, 2 and 1 for a second each, so the run begins three seconds after the release.
    for (int t = countdownSeconds; t > 0; --t) {
        if (st != nullptr) {
            st->SetText(std::to_string(t));
        }
        co_await engine::WaitSeconds{1.0f};
    }
    if (audio1 != nullptr) {
        // Cuts off the countdown sound even when the start signal is switched off.
        audio1->Stop();
        if (!SoundOff()) {
            audio1->SetClip(bClip);
            audio1->Play();
        }
    }
    // The button is moved rather than removed, so its audio source stays in the scene while the
    // signal plays.
    GetTransform().SetPosition(goneFromScreen);
    if (!runStarted_) {
        runStarted_ = true;
        GloballObj::isRun = true;
    }
}

}  // namespace kite::game
