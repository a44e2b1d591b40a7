// Small made-up worlds for the map tests: a ground shape given as a function, open forest everywhere, a square
// mapped area a few metres inside the ground's edge.
#pragma once

#include <functional>

#include "content/world/world.h"

namespace kite::content::test {

World ShapedWorld(int size, const std::function<float(float x, float z)>& height);

// Marks the ground cells whose centres satisfy `where` with the class.
void SetGround(World& world, GroundClass ground, const std::function<bool(base::Vector2 centre)>& where);

// A smooth bump: height at the middle, falling to nothing at radius.
float Bump(float x, float z, base::Vector2 centre, float radius, float height);

}  // namespace kite::content::test
