/*
 * Picks one line of text each frame and shows or hides the panel to match. While the start is
 * still first in the control order, LineNow chooses from the countdown, the tilt and the message
 * timer; after it, HintNow takes over and works through two hints. Finished hints are kept as bits
 * in the preferences, so they survive the scene.
 */
#include "game/runscreen/run_prompts.h"

#include "base/assert.h"
#include "engine/input/input_state.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/movement/plaer_accal.h"
#include "game/run/start_btn.h"
#include "game/runscreen/dialog_yes.h"
#include "game/runscreen/pause.h"
#include "game/runscreen/scene_script.h"
#include "game/state/control_order.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"

namespace kite::game {

namespace {

constexpr std::string_view startName = "Start(Clone)";
constexpr int32_t mapHintBit = 1;
constexpr int32_t symbolHintBit = 2;

}  // namespace

void RunPrompts::OnCreate() {
    KITE_ASSERT(def_.panel != nullptr && def_.text != nullptr && def_.runner != nullptr && def_.start != nullptr);
    hintsDone_ = Prefs().GetInt(hintsDoneKey, 0);
    // Sets the panel right at once instead of leaving it as built until the first frame.
    OnFrame();
}

void RunPrompts::ControlBeforeStartIn(engine::Scene& scene) {
    if (RunPrompts* prompts = ScriptOn<RunPrompts>(scene, objectName)) {
        prompts->ControlBeforeStart();
    }
}

void RunPrompts::ControlBeforeStart() {
    messageLeft_ = messageSeconds;
}

std::string RunPrompts::Shown() const {
    // The text is kept when the panel hides, so the panel's state has to be asked first.
    return def_.panel != nullptr && def_.panel->ActiveSelf() ? def_.text->GetText() : std::string();
}

bool RunPrompts::StartDue() const {
    const NameList list = ControlOrderFor(Prefs().Get(keys::rang, 0));
    // The start counts as due while its name heads the order chosen by the stored rang; a missing
    // or empty order means it is not.
    return list != nullptr && !list->empty() && list->front() == startName;
}

std::string RunPrompts::HintNow() {
    const int32_t before = hintsDone_;
    if ((hintsDone_ & mapHintBit) == 0 && GloballObj::isVisL) {
        hintsDone_ |= mapHintBit;
    }
    if ((hintsDone_ & mapHintBit) != 0 && (hintsDone_ & symbolHintBit) == 0) {
        // Time counts only in frames that reach this call, so a pause does not use up the hint.
        // The sum is not stored: leave after 4 of the 6 seconds and the next scene begins again at
        // 0.
        symbolHintShown_ += DeltaTime();
        if (symbolHintShown_ > symbolHintSeconds) {
            hintsDone_ |= symbolHintBit;
        }
    }
    // Writes the preference only in a frame that finishes a hint, not in every frame.
    if (hintsDone_ != before) {
        Prefs().SetInt(hintsDoneKey, hintsDone_);
    }
    if ((hintsDone_ & mapHintBit) == 0) {
        return std::string(mapHint);
    }
    return (hintsDone_ & symbolHintBit) == 0 ? std::string(symbolHint) : std::string();
}

std::string RunPrompts::LineNow(bool startDue) const {
    const Pause* pause = Pause::InScene(CurrentScene());
    if (!startDue || DialogYes::IsOpen(CurrentScene()) || (pause != nullptr && pause->IsPaused())) {
        return "";
    }
    const bool countdownOver = def_.start->RunStarted();
    // The tilt comes before the message about an early control, because the runner cannot act on
    // that until it moves.
    if (countdownOver && !def_.runner->IsBegin()) {
        const std::string& keys = Input().TiltHint();
        return keys.empty() ? std::string(tiltToRun) : std::string(tiltToRun) + "\n" + keys;
    }
    if (messageLeft_ > 0.0f) {
        return std::string(startFirst);
    }
    return countdownOver ? std::string(runThroughStart) : std::string();
}

void RunPrompts::OnFrame() {
    if (def_.panel == nullptr || def_.text == nullptr || def_.runner == nullptr || def_.start == nullptr) {
        return;
    }
    const bool startDue = StartDue();
    if (!startDue) {
        // Once the start is passed, the word about an early control has nothing left to explain.
        messageLeft_ = 0.0f;
    }
    std::string line = LineNow(startDue);
    const Pause* pause = Pause::InScene(CurrentScene());
    const bool held = DialogYes::IsOpen(CurrentScene()) || (pause != nullptr && pause->IsPaused());
    // The hints wait for the run to be on: not before the start, not while it is held, not after the finish.
    if (!startDue && !held && GloballObj::isRun) {
        line = HintNow();
    }
    // Runs down after the line was chosen, so a new message gets its first frame in full. It also
    // runs down while the run is held and the line is hidden.
    if (messageLeft_ > 0.0f) {
        messageLeft_ -= DeltaTime();
    }
    if (!line.empty() && def_.text->GetText() != line) {
        def_.text->SetText(line);
    }
    // The two sides are equal just when the panel is in the wrong state, so SetActive is called
    // only on a change.
    if (def_.panel->ActiveSelf() == line.empty()) {
        def_.panel->SetActive(!line.empty());
    }
}

}  // namespace kite::game
