// The generated worlds, each made the first time a scene needs it and kept for the rest of the process: a world
// takes a noticeable fraction of a second to generate, and reloading a run must not wait for it again.
#pragma once

#include <string_view>

#include "content/world/world.h"

namespace kite::base {
class Log;
}

namespace kite::game {

class WorldCache final {
public:
    WorldCache() = delete;
    // The world of that name; nullptr, with a log line, for a name no world has or a world that failed to generate.
    static const content::World* Get(std::string_view name, base::Log& log);
    // True once Get has been asked for that name, whether the world generated or failed: Get then returns at once.
    static bool Has(std::string_view name);
    // Forgets every world, so that the next Get generates it again; for tests, while no scene uses one.
    static void ForgetAll();
};

}  // namespace kite::game
