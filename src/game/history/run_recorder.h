// Records a run as it is run, on the runner: its track (four samples a second of run, and one at every punch) and
// the time of every punch, in memory. When the finish counts, the run goes to the engine's run history in one
// piece, if the game keeps one. A run that is left, reloaded or runs out of time is dropped with its scene: the
// history keeps finished runs only (see engine::RunHistory).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/run_record.h"
#include "engine/scene/behaviour.h"

namespace kite::game {

class RunRecorder final : public engine::Behaviour {
public:
    // Seconds of run between two track samples.
    static constexpr float sampleInterval = 0.25f;

    void OnCreate() override;
    void OnFrame() override;

    // What has been recorded so far; the finish's date is set once the run has finished.
    const engine::RunRecord& Record() const { return run_; }
    bool Finished() const { return finished_; }
    // The id the history gave the finished run; nothing before the finish or when it was not stored.
    std::optional<int64_t> StoredId() const { return storedId_; }

private:
    void Sample();
    void Finish();

    engine::RunRecord run_;
    // Seconds of run, summed over frames as the run clock sums them.
    double time_ = 0.0;
    double lastSample_ = 0.0;
    bool wasRunning_ = false;
    bool finished_ = false;
    // The controls still due after the last frame.
    std::vector<std::string> due_;
    std::optional<int64_t> storedId_;
};

}  // namespace kite::game
