#include "game/history/run_recorder.h"

#include <algorithm>
#include <chrono>

#include "engine/core/engine.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/run_history.h"
#include "engine/scene/transform.h"
#include "game/movement/runner_settings.h"
#include "game/state/catalogue.h"
#include "game/state/control_order.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"

namespace kite::game {

namespace {

constexpr const char* finishName = "Finish(Clone)";

std::vector<std::string> DueControls(const engine::PrefStore& prefs) {
    const NameList list = ControlOrderFor(prefs.Get(keys::rang, 0));
    return list != nullptr ? *list : std::vector<std::string>{};
}

}  // namespace

void RunRecorder::OnCreate() {
    // The course the run scene set up, by the same names and fallbacks; the setup has said what it made of them.
    base::Log quiet;
    const CourseRow& course = StoredCourse(Prefs(), quiet);
    run_.map = std::string(course.map);
    run_.distance = std::string(course.distance);
    const RunnerSettings settings = RunnerSettings::Read(Prefs(), quiet);
    run_.level = settings.lvl;
    run_.steering = settings.ctrPlaer;
    due_ = DueControls(Prefs());
}

void RunRecorder::OnFrame() {
    if (finished_) {
        return;
    }
    // Punches come in the physics steps before this frame's scripts, at the time the clock showed before this frame.
    const std::vector<std::string> due = DueControls(Prefs());
    if (due.size() < due_.size() && std::equal(due.begin(), due.end(), due_.end() - static_cast<long>(due.size()))) {
        for (size_t i = 0; i < due_.size() - due.size(); ++i) {
            run_.punches.push_back(static_cast<float>(time_));
            Sample();
            if (due_[i] == finishName) {
                // The finish counts only for a run that was on when the runner came in.
                if (wasRunning_) {
                    Finish();
                    return;
                }
            }
        }
    }
    due_ = due;
    const bool running = GloballObj::isRun;
    if (running) {
        if (run_.track.empty()) {
            Sample();
        }
        time_ += static_cast<double>(DeltaTime());
        if (time_ - lastSample_ >= static_cast<double>(sampleInterval) - 1e-6) {
            Sample();
        }
    }
    wasRunning_ = running;
}

void RunRecorder::Sample() {
    const base::Vector3 position = GetTransform().Position();
    if (!run_.track.empty() &&
        static_cast<double>(run_.track.back().time) == static_cast<double>(static_cast<float>(time_))) {
        run_.track.back().position = position;
        return;
    }
    run_.track.push_back({static_cast<float>(time_), position});
    lastSample_ = time_;
}

void RunRecorder::Finish() {
    finished_ = true;
    run_.time = static_cast<float>(time_);
    run_.date =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    if (engine::RunHistory* history = GetEngine().History()) {
        storedId_ = history->Add(run_);
    }
}

}  // namespace kite::game
