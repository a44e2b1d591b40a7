// The set of overlapping (trigger, other collider) pairs between physics steps, and the enter and exit events that
// follow from each step's overlaps, in a fixed order.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/scene/game_object.h"

namespace kite::engine {

class Collider;

// A collider's place in the event order: its object's id, then the order in which colliders were taken in.
struct ColliderKey {
    ObjectId object = 0;
    uint64_t serial = 0;

    auto operator<=>(const ColliderKey&) const = default;
};

// One overlap found in a step. The trigger side is a trigger; when both are, it is the one with the lower key.
struct TriggerContact {
    ColliderKey triggerKey;
    Collider* trigger = nullptr;
    ColliderKey otherKey;
    Collider* other = nullptr;
};

struct TriggerEvent {
    bool enter = false;
    ColliderKey triggerKey;
    ColliderKey otherKey;
    // Null for a side that was removed from the world (its object destroyed) before the event.
    Collider* trigger = nullptr;
    Collider* other = nullptr;
};

class TriggerPairs final {
public:
    // Takes this step's overlaps as the current pairs. Returns the exits of pairs that stopped overlapping (and of
    // pairs ended by Remove since the last update), then the enters of new pairs, each part sorted by trigger key
    // and then other key. A pair that goes on overlapping raises nothing here: it is among Continuing.
    std::vector<TriggerEvent> Update(const std::vector<TriggerContact>& overlaps);

    // The pairs that overlapped before the last Update and still do, sorted as its events, less those ended by
    // Remove since.
    const std::vector<TriggerContact>& Continuing() const { return continuing_; }

    // The collider is leaving the world: its pairs end now, their exits come with the next Update, with this
    // side null. Exits still waiting for that collider lose it too; one with no side left is dropped. True when
    // an exit now waits with this side missing.
    bool Remove(ColliderKey key);

    // Pairs overlapping after the last Update, less those ended by Remove.
    size_t Size() const { return current_.size(); }
    bool Contains(ColliderKey trigger, ColliderKey other) const { return current_.contains({trigger, other}); }

private:
    using PairKey = std::pair<ColliderKey, ColliderKey>;
    using PairColliders = std::pair<Collider*, Collider*>;

    std::map<PairKey, PairColliders> current_;
    std::map<PairKey, PairColliders> endedByRemoval_;
    std::vector<TriggerContact> continuing_;
};

}  // namespace kite::engine
