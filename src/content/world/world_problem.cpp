/*
 * Puts a problem into one line: subject, position to one decimal, then what is wrong.
 */
#include "content/world/world_problem.h"

#include <cstdio>

namespace kite::content {

std::string WorldProblem::Text() const {
    char where[64] = {};
    std::snprintf(where, sizeof(where), " at (%.1f, %.1f): ", static_cast<double>(position.x),
                  static_cast<double>(position.y));
    return subject + where + what;
}

}  // namespace kite::content
