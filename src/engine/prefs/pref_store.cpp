/*
 * Collects sets in a PrefBatch and replays them through a store's virtual setters, first to last,
 * so that the later of two sets of one key wins.
 */
#include "engine/prefs/pref_store.h"

#include <utility>

namespace kite::engine {

PrefBatch& PrefBatch::SetInt(std::string_view key, int32_t value) {
    // The key is copied, so the caller's string need not outlive the batch.
    changes_.push_back(Change{std::string(key), PrefValue(std::in_place_type<int32_t>, value)});
    return *this;
}

PrefBatch& PrefBatch::SetString(std::string_view key, std::string_view value) {
    changes_.push_back(Change{std::string(key), PrefValue(std::in_place_type<std::string>, value)});
    return *this;
}

// Defined here so that the interface's vtable lives in one object file.
PrefStore::~PrefStore() = default;

void PrefStore::SetAll(const PrefBatch& batch) {
    for (const PrefBatch::Change& change : batch.Changes()) {
        if (const int32_t* number = std::get_if<int32_t>(&change.value)) {
            SetInt(change.key, *number);
        } else if (const float* real = std::get_if<float>(&change.value)) {
            SetFloat(change.key, *real);
        } else {
            // With int32_t and float ruled out, the string is the one alternative left for
            // std::get.
            SetString(change.key, std::get<std::string>(change.value));
        }
    }
}

}  // namespace kite::engine
