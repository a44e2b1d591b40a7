/*
 * Keeps one table that ties each world's name to the function describing it, so the list of names
 * and the lookup cannot disagree.
 */
#include "content/world/world_catalogue.h"

#include "content/world/demonstrate_world.h"
#include "content/world/riverside_world.h"
#include "content/world/study_map_world.h"
#include "content/world/three_hills_world.h"
#include "content/world/three_swamps_world.h"

namespace kite::content {

namespace {

struct Entry {
    std::string_view name;
    WorldDescription (*describe)() = nullptr;
};

// A new world needs only a row here; WorldNames returns the names in this order.
constexpr Entry entries[] = {
    {"Study map", StudyMapWorld},  {"Three swamps", ThreeSwampsWorld}, {"Three hills", ThreeHillsWorld},
    {"Riverside", RiversideWorld}, {"Demonstrate", DemonstrateWorld},
};

}  // namespace

std::vector<std::string> WorldNames() {
    std::vector<std::string> names;
    for (const Entry& entry : entries) {
        names.emplace_back(entry.name);
    }
    return names;
}

std::optional<WorldDescription> DescribeWorld(std::string_view name) {
    for (const Entry& entry : entries) {
        if (entry.name == name) {
            // The description is built only now, and anew on each call; names must match exactly,
            // capitals included.
            return entry.describe();
        }
    }
    return std::nullopt;
}

}  // namespace kite::content
