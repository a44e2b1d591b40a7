/*
 * Passes reads and writes on to another preference store and, while recording is on, notes each
 * write after the store has been given it. Recording is off until StartRecording, and the list
 * stays readable after it stops.
 */
#include "app/sim/recording_pref_store.h"

#include <string>
#include <utility>

namespace kite::app {

// A null store is replaced here, so the other methods call store_ without a check.
RecordingPrefStore::RecordingPrefStore(std::unique_ptr<engine::PrefStore> store)
    : store_(store != nullptr ? std::move(store) : std::make_unique<engine::MemoryPrefStore>()) {}

int32_t RecordingPrefStore::GetInt(std::string_view key, int32_t defaultValue) const {
    return store_->GetInt(key, defaultValue);
}

float RecordingPrefStore::GetFloat(std::string_view key, float defaultValue) const {
    return store_->GetFloat(key, defaultValue);
}

std::string RecordingPrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return store_->GetString(key, defaultValue);
}

void RecordingPrefStore::SetInt(std::string_view key, int32_t value) {
    store_->SetInt(key, value);
    Record(key, value);
}

void RecordingPrefStore::SetFloat(std::string_view key, float value) {
    store_->SetFloat(key, value);
    Record(key, value);
}

void RecordingPrefStore::SetString(std::string_view key, std::string_view value) {
    store_->SetString(key, value);
    Record(key, std::string(value));
}

// The store gets the batch whole; its changes are then noted one by one, a later one for the same
// key winning.
void RecordingPrefStore::SetAll(const engine::PrefBatch& batch) {
    store_->SetAll(batch);
    for (const engine::PrefBatch::Change& change : batch.Changes()) {
        Record(change.key, change.value);
    }
}

bool RecordingPrefStore::HasKey(std::string_view key) const {
    return store_->HasKey(key);
}

void RecordingPrefStore::StartRecording() {
    written_.clear();
    recording_ = true;
}

void RecordingPrefStore::Record(std::string_view key, std::variant<int32_t, float, std::string> value) {
    if (!recording_) {
        return;
    }
    // Updating in place keeps the order of first writes: a=1, b=2, a=3 leaves a=3, b=2.
    for (SimPrefWrite& write : written_) {
        if (write.key == key) {
            write.value = std::move(value);
            return;
        }
    }
    written_.push_back(SimPrefWrite{std::string(key), std::move(value)});
}

}  // namespace kite::app
