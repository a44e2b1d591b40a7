/*
 * Holds one process-wide map from name to generated world, filled on demand: a miss describes and
 * generates the world, stores the outcome, even a failed one, and hands out a plain pointer while
 * the map keeps ownership. The map has no lock, so calls must not overlap between threads.
 */
#include "game/scenes/world_cache.h"

#include <map>
#include <memory>
#include <string>

#include "base/log.h"
#include "content/world/world_catalogue.h"
#include "content/world/world_generator.h"

namespace kite::game {

namespace {

using Worlds = std::map<std::string, std::unique_ptr<content::World>, std::less<>>;

// A failed world is remembered too, as nullptr, so that its problems are logged once.
Worlds& AllWorlds() {
    static Worlds worlds;
    return worlds;
}

}  // namespace

bool WorldCache::Has(std::string_view name) {
    return AllWorlds().find(name) != AllWorlds().end();
}

// Destroys the worlds themselves, so a pointer returned by an earlier Get dangles afterwards.
void WorldCache::ForgetAll() {
    AllWorlds().clear();
}

const content::World* WorldCache::Get(std::string_view name, base::Log& log) {
    Worlds& worlds = AllWorlds();
    const auto found = worlds.find(name);
    if (found != worlds.end()) {
        return found->second.get();
    }
    std::unique_ptr<content::World> world;
    if (const std::optional<content::WorldDescription> description = content::DescribeWorld(name)) {
        content::WorldResult result = content::GenerateWorld(*description, &log);
        if (result.world) {
            world = std::make_unique<content::World>(std::move(*result.world));
        } else {
            log.Write("World \"" + std::string(name) + "\" failed to generate with " +
                      std::to_string(result.problems.size()) + " problems; the scene has no terrain");
        }
    } else {
        log.Write("No world is named \"" + std::string(name) + "\"; the scene has no terrain");
    }
    // Taken before the move below empties world; the object stays where it is on the heap, so the
    // pointer remains good.
    const content::World* kept = world.get();
    worlds.emplace(std::string(name), std::move(world));
    return kept;
}

}  // namespace kite::game
