/*
 * Compares each step's overlaps with those of the step before and reports what began and what
 * ended. Update replaces the current pairs; Remove, called between updates, moves a leaving
 * collider's pairs to a waiting list that the next Update reports as exits. Ordered maps keyed by
 * both colliders give the events their fixed order.
 */
#include "engine/physics/trigger_pairs.h"

#include "base/assert.h"

namespace kite::engine {

std::vector<TriggerEvent> TriggerPairs::Update(const std::vector<TriggerContact>& overlaps) {
    std::map<PairKey, PairColliders> next;
    for (const TriggerContact& contact : overlaps) {
        KITE_ASSERT(contact.trigger != nullptr && contact.other != nullptr);
        // A pair reported twice in one step is kept once, as emplace ignores a key already
        // present.
        next.emplace(PairKey{contact.triggerKey, contact.otherKey}, PairColliders{contact.trigger, contact.other});
    }

    std::map<PairKey, PairColliders> exits = std::move(endedByRemoval_);
    endedByRemoval_.clear();
    for (const auto& [key, colliders] : current_) {
        if (!next.contains(key)) {
            exits.emplace(key, colliders);
        }
    }
    std::vector<TriggerEvent> events;
    events.reserve(exits.size() + next.size());
    for (const auto& [key, colliders] : exits) {
        events.push_back({false, key.first, key.second, colliders.first, colliders.second});
    }
    continuing_.clear();
    for (const auto& [key, colliders] : next) {
        // The key includes the roles: if A was the trigger and B becomes it instead, (A, B) exits
        // and (B, A) enters.
        if (current_.contains(key)) {
            continuing_.push_back({key.first, colliders.first, key.second, colliders.second});
        } else {
            events.push_back({true, key.first, key.second, colliders.first, colliders.second});
        }
    }
    current_ = std::move(next);
    return events;
}

bool TriggerPairs::Remove(ColliderKey key) {
    std::erase_if(continuing_,
                  [key](const TriggerContact& pair) { return pair.triggerKey == key || pair.otherKey == key; });
    bool missing = false;
    for (auto it = current_.begin(); it != current_.end();) {
        if (it->first.first == key || it->first.second == key) {
            PairColliders colliders = it->second;
            (it->first.first == key ? colliders.first : colliders.second) = nullptr;
            endedByRemoval_[it->first] = colliders;
            missing = true;
            it = current_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = endedByRemoval_.begin(); it != endedByRemoval_.end();) {
        if (it->first.first == key) {
            it->second.first = nullptr;
        }
        if (it->first.second == key) {
            it->second.second = nullptr;
        }
        // If A leaves, the exit of (A, B) waits with only B; if B leaves too before the next
        // Update, nobody is left to tell and it is dropped.
        if (it->second.first == nullptr && it->second.second == nullptr) {
            it = endedByRemoval_.erase(it);
        } else {
            ++it;
        }
    }
    return missing;
}

}  // namespace kite::engine
