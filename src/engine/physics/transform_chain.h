// Remembers the versions of a transform and its parents, to tell when any of them has been set since.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace kite::engine {

class Transform;

class TransformChain final {
public:
    // Takes the versions from `from` up through its parents, stopping before `stop` (or at the root when stop is
    // null or not an ancestor).
    void Capture(const Transform& from, const Transform* stop = nullptr);
    // True while nothing in the captured chain has been set and no parent has changed.
    bool Matches(const Transform& from, const Transform* stop = nullptr) const;

private:
    std::vector<std::pair<const Transform*, uint64_t>> links_;
};

}  // namespace kite::engine
