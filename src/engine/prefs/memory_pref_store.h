// The preference store held in memory only: for tests, and as the copy the file-backed store reads from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/prefs/pref_store.h"

namespace kite::engine {

class MemoryPrefStore final : public PrefStore {
public:
    int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;

    void SetInt(std::string_view key, int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    using PrefStore::HasKey;

private:
    using Value = std::variant<int32_t, float, std::string>;

    // Lets a lookup by string_view find a key without building a std::string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };

    // The value of the key if it holds a T, else null.
    template <typename T>
    const T* Find(std::string_view key) const;
    void Put(std::string_view key, Value value);

    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_ = {};
};

}  // namespace kite::engine
