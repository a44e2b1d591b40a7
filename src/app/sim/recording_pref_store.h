// A preference store that remembers what was written while it records: the course bot reports the keys a run wrote,
// with their last values. It keeps the values in memory, or in a store it is given, such as a file's.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "app/sim/sim_result.h"
#include "engine/prefs/memory_pref_store.h"

namespace kite::app {

class RecordingPrefStore final : public engine::PrefStore {
public:
    // Over a store of its own in memory when given none.
    explicit RecordingPrefStore(std::unique_ptr<engine::PrefStore> store = nullptr);

    int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;

    void SetInt(std::string_view key, int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetAll(const engine::PrefBatch& batch) override;

    bool HasKey(std::string_view key) const override;
    using PrefStore::HasKey;

    // Forgets what was recorded and records every later write.
    void StartRecording();
    void StopRecording() { recording_ = false; }
    // The keys written while recording, in the order of their first write, each with its last value.
    const std::vector<SimPrefWrite>& Written() const { return written_; }

private:
    void Record(std::string_view key, std::variant<int32_t, float, std::string> value);

    std::unique_ptr<engine::PrefStore> store_;
    bool recording_ = false;
    std::vector<SimPrefWrite> written_;
};

}  // namespace kite::app
