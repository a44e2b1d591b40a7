// Generated worlds for the tests, each generated once per test process: generation is the slow part of a test.
#pragma once

#include <string>

#include "content/world/world_generator.h"

namespace kite::content::test {

// The named world of the game's catalogue; asserts that the name is one.
const WorldResult& GeneratedWorld(const std::string& name);

}  // namespace kite::content::test
