/*
 * Turns a recorded run into a table of legs. ComputeSplits walks the punch times in order, takes
 * each leg as the stretch from the previous punch to its own, and asks DistanceRun for the metres
 * covered in that window of the track. Punch times and sample times must share one clock that
 * starts at 0.
 */
#include "game/history/splits.h"

#include <algorithm>

#include "base/vector2.h"

namespace kite::game {

namespace {

base::Vector2 GroundAt(const std::vector<engine::TrackSample>& track, size_t after, float time) {
    // Between sample after - 1 and sample after.
    const engine::TrackSample& a = track[after - 1];
    const engine::TrackSample& b = track[after];
    const float span = b.time - a.time;
    // For samples at 1.0 and 1.25 and a time of 1.1, t is 0.4. The clamp holds times outside the
    // pair to its nearer end, and two samples with equal times give the later one instead of a
    // division by zero.
    const float t = span > 0.0f ? std::clamp((time - a.time) / span, 0.0f, 1.0f) : 1.0f;
    return {a.position.x + (b.position.x - a.position.x) * t, a.position.z + (b.position.z - a.position.z) * t};
}

// Three punches are named "S", "1", "F"; a lone punch is "S", because the first test wins.
std::string LegName(size_t index, size_t count) {
    if (index == 0) {
        return "S";
    }
    return index + 1 == count ? "F" : std::to_string(index);
}

}  // namespace

float DistanceRun(const std::vector<engine::TrackSample>& track, float from, float to) {
    if (track.size() < 2 || !(to > from)) {
        return 0.0f;
    }
    double metres = 0.0;
    bool started = false;
    base::Vector2 last;
    for (size_t k = 1; k < track.size(); ++k) {
        // The first sample past from closes the segment that contains from, so the measuring
        // starts inside that segment. If the track ends before to, the sum stops at the last
        // sample.
        if (track[k].time <= from) {
            continue;
        }
        if (!started) {
            last = GroundAt(track, k, from);
            started = true;
        }
        const bool ends = track[k].time >= to;
        const base::Vector2 next =
            ends ? GroundAt(track, k, to) : base::Vector2{track[k].position.x, track[k].position.z};
        metres += static_cast<double>(base::Vector2::Distance(last, next));
        last = next;
        if (ends) {
            break;
        }
    }
    return static_cast<float>(metres);
}

std::vector<Split> ComputeSplits(const engine::RunRecord& run, const LegRoutes& best) {
    std::vector<Split> splits;
    float before = 0.0f;
    for (size_t k = 0; k < run.punches.size(); ++k) {
        Split split;
        split.leg = LegName(k, run.punches.size());
        split.time = run.punches[k] - before;
        split.distance = DistanceRun(run.track, before, run.punches[k]);
        if (k < best.size() && best[k].found) {
            split.hasBest = true;
            split.bestTime = best[k].time;
            split.bestLength = best[k].length;
            split.lost = split.time - split.bestTime;
        }
        before = run.punches[k];
        splits.push_back(split);
    }
    Split* worst = nullptr;
    for (Split& split : splits) {
        // The strict comparison keeps the earlier leg on a tie. The pointer stays valid because
        // splits no longer grows here.
        if (split.hasBest && (worst == nullptr || split.lost > worst->lost)) {
            worst = &split;
        }
    }
    if (worst != nullptr) {
        worst->worst = true;
    }
    return splits;
}

}  // namespace kite::game
