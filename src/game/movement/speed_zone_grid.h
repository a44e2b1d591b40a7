// The terrain speed zones of a whole world behind one trigger: a grid of buckets says which zone boxes lie near
// each place, and every collider in the trigger is followed from step to step through the zones it overlaps. Each
// zone then does what a trigger of its own would do on its scripts: an entry as a collider begins to overlap it, an
// exit as one stops, with each step's exits before its entries, zone by zone in their order. Thousands of zones so
// cost the physics one trigger.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/game_object.h"
#include "game/movement/collider_reach.h"
#include "game/movement/speed_zone.h"

namespace kite::game {

struct SpeedZoneBox {
    AxisBox box;
    // 0.4, 0.6 or 0.8 slow the runner, 1.2 speeds them up.
    float factor = 1.0f;
};

// A zone's edges and corners are rounded by this much (by a tenth of its thinnest side when that is less), as the
// physics rounds its boxes: a runner passing a zone's corner feels it exactly where a trigger box of its own would
// have been met.
inline constexpr float zoneEdgeRounding = 0.04f;

class SpeedZoneGrid final : public engine::Behaviour {
public:
    explicit SpeedZoneGrid(std::vector<SpeedZoneBox> zones);

    // The box round every zone: the trigger on this object must cover it.
    const AxisBox& Bounds() const { return bounds_; }
    size_t ZoneCount() const { return zones_.size(); }
    float Factor(size_t zone) const { return zones_[zone].factor; }
    // The key of the zone's latest entry.
    int32_t EntryKey(size_t zone) const { return keys_[zone]; }

    // The zones a shape overlaps, in their order.
    void ZonesOverlapping(const ColliderReach& reach, std::vector<uint32_t>& into) const;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    // A collider inside the trigger and the zones it overlapped after the last step.
    struct Follower {
        const engine::Collider* collider = nullptr;
        engine::ObjectId object = 0;
        std::vector<uint32_t> zones;
    };

    // Calls visit with the index of every bucket under the box, clamped to the grid.
    template <typename Visit>
    void ForEachBucket(const AxisBox& box, Visit&& visit) const;
    Follower& FollowerOf(const engine::Collider& collider);
    void Follow(Follower& follower, const engine::Collider& collider);
    void Enter(uint32_t zone);
    void Leave(uint32_t zone);

    std::vector<SpeedZoneBox> zones_;
    std::vector<float> roundings_;
    std::vector<int32_t> keys_;
    AxisBox bounds_;
    // Buckets of bucketSize metres square over the zones' ground, west to east and south to north; bucket k's zones
    // are bucketZones_[bucketStarts_[k] .. bucketStarts_[k + 1]).
    int columns_ = 0;
    int rows_ = 0;
    std::vector<uint32_t> bucketStarts_;
    std::vector<uint32_t> bucketZones_;
    std::vector<Follower> followers_;
    // Reused from step to step.
    std::vector<uint32_t> now_;
};

}  // namespace kite::game
