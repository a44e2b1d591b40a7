/*
 * Sorts the zone boxes into ground buckets once, in the constructor, then turns the callbacks of
 * one trigger into entries and exits of single zones. Enter and stay callbacks go through Follow,
 * which compares the zones a collider overlaps now with those stored in its Follower. The
 * differences go to LeaveSpeedZone and EnterSpeedZone, so the resulting factor lives in the shared
 * game state. A trigger exit leaves the follower's remaining zones and forgets it.
 */
#include "game/movement/speed_zone_grid.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <utility>

#include "engine/physics/collider.h"

namespace kite::game {

namespace {

// Zones are a few metres to a few dozen across; a runner's shape touches one to four buckets.
constexpr float bucketSize = 8.0f;

AxisBox Union(const AxisBox& a, const AxisBox& b) {
    return {{std::min(a.least.x, b.least.x), std::min(a.least.y, b.least.y), std::min(a.least.z, b.least.z)},
            {std::max(a.greatest.x, b.greatest.x), std::max(a.greatest.y, b.greatest.y),
             std::max(a.greatest.z, b.greatest.z)}};
}

}  // namespace

// The size for keys_ is read from zones_, not from the moved-from parameter; this works because
// zones_ is declared before keys_ and so is initialised first.
SpeedZoneGrid::SpeedZoneGrid(std::vector<SpeedZoneBox> zones) : zones_(std::move(zones)), keys_(zones_.size(), 0) {
    if (zones_.empty()) {
        return;
    }
    bounds_ = zones_.front().box;
    roundings_.reserve(zones_.size());
    for (const SpeedZoneBox& zone : zones_) {
        bounds_ = Union(bounds_, zone.box);
        const base::Vector3 size = zone.box.greatest - zone.box.least;
        // A box 0.2 m thin gets 0.02 m of rounding, one 1 m thin the full 0.04 m.
        roundings_.push_back(std::min(zoneEdgeRounding, 0.1f * std::min({size.x, size.y, size.z})));
    }
    // Zones spanning 20 m need ceil(2.5) = 3 columns; the lower limit of 1 keeps a bucket even
    // when the span is zero.
    columns_ = std::max(1, static_cast<int>(std::ceil((bounds_.greatest.x - bounds_.least.x) / bucketSize)));
    rows_ = std::max(1, static_cast<int>(std::ceil((bounds_.greatest.z - bounds_.least.z) / bucketSize)));
    // Counted first, then filled, so each bucket's zones lie together in zone order.
    const size_t buckets = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
    bucketStarts_.assign(buckets + 1, 0);
    for (const SpeedZoneBox& zone : zones_) {
        // Counts go one slot further on, so the running sum below turns them into starts: counts
        // 2, 0, 3 are stored as 0, 2, 0, 3 and become 0, 2, 2, 5. The last value is the total
        // number of entries.
        ForEachBucket(zone.box, [this](size_t k) { ++bucketStarts_[k + 1]; });
    }
    for (size_t k = 0; k < buckets; ++k) {
        bucketStarts_[k + 1] += bucketStarts_[k];
    }
    bucketZones_.resize(bucketStarts_[buckets]);
    std::vector<uint32_t> filled(buckets, 0);
    for (uint32_t zone = 0; zone < zones_.size(); ++zone) {
        ForEachBucket(zones_[zone].box, [&](size_t k) { bucketZones_[bucketStarts_[k] + filled[k]++] = zone; });
    }
}

template <typename Visit>
void SpeedZoneGrid::ForEachBucket(const AxisBox& box, Visit&& visit) const {
    // NaN goes to the first bucket, anything beyond the grid to its last.
    const auto bucket = [](float offset, int count) {
        // The argument order matters: comparisons with NaN are false, so min passes a NaN on and
        // max then returns 0. Limiting before the cast also keeps huge offsets within int. An
        // offset of 20 m gives 2.5, so bucket 2 if the grid has that many.
        return static_cast<int>(std::max(0.0f, std::min(offset / bucketSize, static_cast<float>(count - 1))));
    };
    const int i0 = bucket(box.least.x - bounds_.least.x, columns_);
    const int i1 = bucket(box.greatest.x - bounds_.least.x, columns_);
    const int j0 = bucket(box.least.z - bounds_.least.z, rows_);
    const int j1 = bucket(box.greatest.z - bounds_.least.z, rows_);
    for (int j = j0; j <= j1; ++j) {
        for (int i = i0; i <= i1; ++i) {
            visit(static_cast<size_t>(j) * static_cast<size_t>(columns_) + static_cast<size_t>(i));
        }
    }
}

// The result is sorted and free of duplicates, which the set differences in Follow depend on.
void SpeedZoneGrid::ZonesOverlapping(const ColliderReach& reach, std::vector<uint32_t>& into) const {
    into.clear();
    if (zones_.empty()) {
        return;
    }
    ForEachBucket(reach.bounds, [&](size_t k) {
        for (uint32_t n = bucketStarts_[k]; n < bucketStarts_[k + 1]; ++n) {
            const uint32_t zone = bucketZones_[n];
            if (Overlaps(reach, zones_[zone].box, roundings_[zone])) {
                into.push_back(zone);
            }
        }
    });
    // A zone over several buckets is found in each.
    std::sort(into.begin(), into.end());
    into.erase(std::unique(into.begin(), into.end()), into.end());
}

// Both address and object id must match, so a new collider at a reused address does not inherit
// another object's zones. The reference holds until followers_ next grows or shrinks.
SpeedZoneGrid::Follower& SpeedZoneGrid::FollowerOf(const engine::Collider& collider) {
    const engine::ObjectId object = collider.GetGameObject().Id();
    for (Follower& follower : followers_) {
        if (follower.collider == &collider && follower.object == object) {
            return follower;
        }
    }
    followers_.push_back({&collider, object, {}});
    return followers_.back();
}

void SpeedZoneGrid::Follow(Follower& follower, const engine::Collider& collider) {
    const std::optional<ColliderReach> reach = ReachOf(collider);
    if (reach) {
        ZonesOverlapping(*reach, now_);
    } else {
        // A collider without a reach counts as overlapping nothing, so it leaves the zones it was
        // in.
        now_.clear();
    }
    // Both lists are in zone order: the exits first, then the entries, each in zone order.
    const std::vector<uint32_t>& before = follower.zones;
    std::vector<uint32_t> left;
    std::set_difference(before.begin(), before.end(), now_.begin(), now_.end(), std::back_inserter(left));
    std::vector<uint32_t> entered;
    std::set_difference(now_.begin(), now_.end(), before.begin(), before.end(), std::back_inserter(entered));
    // The swap has to follow both differences, because before refers to follower.zones and changes
    // with it. Going from zones 2, 5 to 5, 7 gives left 2 and entered 7; zone 5 gets no call.
    follower.zones.swap(now_);
    for (const uint32_t zone : left) {
        Leave(zone);
    }
    for (const uint32_t zone : entered) {
        Enter(zone);
    }
}

void SpeedZoneGrid::Enter(uint32_t zone) {
    // The key written into keys_ here is the one Leave hands back for this zone.
    EnterSpeedZone(zones_[zone].factor, keys_[zone], Log());
}

void SpeedZoneGrid::Leave(uint32_t zone) {
    LeaveSpeedZone(keys_[zone], Log());
}

void SpeedZoneGrid::OnTriggerEnter(engine::Collider& other) {
    Follow(FollowerOf(other), other);
}

// Being inside the big trigger says nothing about single zones, so the overlaps are worked out
// again on each stay; unchanged zones cause no calls.
void SpeedZoneGrid::OnTriggerStay(engine::Collider& other) {
    Follow(FollowerOf(other), other);
}

void SpeedZoneGrid::OnTriggerExit(engine::Collider& other) {
    // A collider whose object was destroyed leaves as a stand-in of that object: the follower of the same object.
    const engine::ObjectId object = other.GetGameObject().Id();
    auto found = std::find_if(followers_.begin(), followers_.end(), [&](const Follower& follower) {
        return follower.collider == &other && follower.object == object;
    });
    if (found == followers_.end()) {
        found = std::find_if(followers_.begin(), followers_.end(),
                             [object](const Follower& follower) { return follower.object == object; });
    }
    if (found == followers_.end()) {
        return;
    }
    // The zones are moved out first, since erasing destroys the follower's own list.
    const std::vector<uint32_t> zones = std::move(found->zones);
    followers_.erase(found);
    for (const uint32_t zone : zones) {
        Leave(zone);
    }
}

}  // namespace kite::game
