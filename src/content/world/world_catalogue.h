// The game's worlds by name: the four maps, each its run scene's terrain, and the symbol trainer's "Demonstrate".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/world/world_description.h"

namespace kite::content {

// "Study map", "Three swamps", "Three hills", "Riverside", "Demonstrate".
std::vector<std::string> WorldNames();

// The description of the named world; empty for a name that is none of them.
std::optional<WorldDescription> DescribeWorld(std::string_view name);

}  // namespace kite::content
