// The preference store: integers, floats and strings by key, read with a default named at every read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/prefs/pref_key.h"

namespace kite::engine {

// A value of any type a store holds.
using PrefValue = std::variant<int32_t, float, std::string>;

// Sets that make one choice together, such as the four keys of a chosen course: a store applies them in their order,
// and one kept in a file writes them in one transaction, so that a crash keeps either all of them or none.
class PrefBatch final {
public:
    struct Change {
        std::string key;
        PrefValue value;
    };

    PrefBatch& SetInt(std::string_view key, int32_t value);
    PrefBatch& SetString(std::string_view key, std::string_view value);

    PrefBatch& Set(PrefKey<int32_t> key, int32_t value) { return SetInt(key.name, value); }
    PrefBatch& Set(PrefKey<std::string> key, std::string_view value) { return SetString(key.name, value); }

    const std::vector<Change>& Changes() const { return changes_; }

private:
    std::vector<Change> changes_ = {};
};

// A store never fails: a read of an absent key, or of a key stored with another type, returns the read's default,
// and a set always changes what later reads return.
class PrefStore {
public:
    virtual ~PrefStore();

    virtual int32_t GetInt(std::string_view key, int32_t defaultValue) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;

    // A set replaces the key's value and its type.
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    // Every set of the batch, in its order, as one change. This one makes the sets one by one, which is all a store
    // without a file needs.
    virtual void SetAll(const PrefBatch& batch);

    // True when the key holds a value of any type.
    virtual bool HasKey(std::string_view key) const = 0;

    int32_t Get(PrefKey<int32_t> key, int32_t defaultValue) const { return GetInt(key.name, defaultValue); }
    float Get(PrefKey<float> key, float defaultValue) const { return GetFloat(key.name, defaultValue); }
    std::string Get(PrefKey<std::string> key, std::string_view defaultValue) const {
        return GetString(key.name, defaultValue);
    }

    void Set(PrefKey<int32_t> key, int32_t value) { SetInt(key.name, value); }
    void Set(PrefKey<float> key, float value) { SetFloat(key.name, value); }
    void Set(PrefKey<std::string> key, std::string_view value) { SetString(key.name, value); }

    template <typename T>
    bool HasKey(PrefKey<T> key) const {
        return HasKey(key.name);
    }

protected:
    PrefStore() = default;
    PrefStore(const PrefStore&) = default;
    PrefStore& operator=(const PrefStore&) = default;
};

}  // namespace kite::engine
