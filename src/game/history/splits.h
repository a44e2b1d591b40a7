// A stored run's splits held against the route planner's best routes: per leg, the time it took, the planner's
// best time at the run's level, the time lost on it and the distance run beside the best route's length.
#pragma once

#include <string>
#include <vector>

#include "engine/prefs/run_record.h"
#include "game/world/game_content.h"

namespace kite::game {

// How far a run may beat the planner on a leg: the planner measures from the control's middle to the next one's,
// but a control is punched as soon as the runner touches its flag's trigger a metre or two out, and its routes
// stay within a few per cent of the best line in any direction (they follow the grid's sixteen directions).
// A split faster than best by more than this is no run the planner could have missed.
struct SplitTolerance {
    float seconds = 1.5f;
    float share = 0.04f;

    float For(float bestTime) const { return seconds + share * bestTime; }
};

struct Split {
    // "S" for the way from the runner's place to the start, "1" ... for the controls, "F" for the finish.
    std::string leg;
    // Seconds of the leg, from the punch before (the start signal for the first) to its own.
    float time = 0.0f;
    // The planner's best time and route length of the leg; both 0 and hasBest false when it found no route.
    bool hasBest = false;
    float bestTime = 0.0f;
    float bestLength = 0.0f;
    // time - bestTime: negative when the runner beat the planner, as a punch at the flag's edge may.
    float lost = 0.0f;
    // Metres run over the ground (x, z) on the leg, along the track.
    float distance = 0.0f;
    // The leg with the most time lost.
    bool worst = false;
};

// One split per punch of the run, in order, held against best[k] for leg k (fewer routes than punches leave the
// remaining legs without a best). A run with no punches has none.
std::vector<Split> ComputeSplits(const engine::RunRecord& run, const LegRoutes& best);

// The metres run over the ground along the track between two times of the run, the ends interpolated.
float DistanceRun(const std::vector<engine::TrackSample>& track, float from, float to);

}  // namespace kite::game
