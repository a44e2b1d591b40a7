/*
 * Keeps preferences in one hash map from key to variant, so a key has one value and one type at a
 * time. The getters read through Find and fall back to the caller's default; the setters write
 * through Put.
 */
#include "engine/prefs/memory_pref_store.h"

#include <utility>

namespace kite::engine {

template <typename T>
const T* MemoryPrefStore::Find(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return nullptr;
    }
    // get_if gives null when the key holds another type, which callers treat like an absent key:
    // after SetInt, GetFloat returns its default. The pointer reaches into the map, so it must be
    // used before the key is set again.
    return std::get_if<T>(&found->second);
}

void MemoryPrefStore::Put(std::string_view key, Value value) {
    // Most sets overwrite a key the game has set before; only a new key costs a string.
    const auto found = values_.find(key);
    if (found != values_.end()) {
        found->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
}

int32_t MemoryPrefStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const int32_t* value = Find<int32_t>(key);
    return value != nullptr ? *value : defaultValue;
}

float MemoryPrefStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

std::string MemoryPrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

void MemoryPrefStore::SetInt(std::string_view key, int32_t value) {
    Put(key, Value(std::in_place_type<int32_t>, value));
}

void MemoryPrefStore::SetFloat(std::string_view key, float value) {
    Put(key, Value(std::in_place_type<float>, value));
}

void MemoryPrefStore::SetString(std::string_view key, std::string_view value) {
    Put(key, Value(std::in_place_type<std::string>, value));
}

bool MemoryPrefStore::HasKey(std::string_view key) const {
    // Looks at the key alone, so it can be true while a getter of another type returns its
    // default.
    return values_.find(key) != values_.end();
}

}  // namespace kite::engine
