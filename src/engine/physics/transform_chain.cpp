/*
 * Records each transform on the way up with its version, then walks the same way again to compare
 * both.
 */
#include "engine/physics/transform_chain.h"

#include <cstddef>

#include "engine/scene/transform.h"

namespace kite::engine {

void TransformChain::Capture(const Transform& from, const Transform* stop) {
    links_.clear();
    for (const Transform* t = &from; t != nullptr && t != stop; t = t->Parent()) {
        links_.emplace_back(t, t->Version());
    }
}

bool TransformChain::Matches(const Transform& from, const Transform* stop) const {
    std::size_t i = 0;
    for (const Transform* t = &from; t != nullptr && t != stop; t = t->Parent(), ++i) {
        if (i >= links_.size() || links_[i].first != t || links_[i].second != t->Version()) {
            return false;
        }
    }
    // A chain now shorter than the captured one, say two links against three, passes the loop and
    // fails here.
    return i == links_.size();
}

}  // namespace kite::engine
