// Something in a world description that the generator cannot honour, named with where it is.
#pragma once

#include <string>

#include "base/vector2.h"

namespace kite::content {

struct WorldProblem {
    // What the problem is about: "knoll 3", "track 'shore path'", "anchor 'dist0 KP_2'".
    std::string subject;
    base::Vector2 position;
    std::string what;

    // "knoll 3 at (612.0, 40.0): lies outside the mapped area"
    std::string Text() const;
};

}  // namespace kite::content
