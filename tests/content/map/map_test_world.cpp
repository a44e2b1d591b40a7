/*
 * Builds a small world straight from a height function, without running the generator, and offers
 * helpers to shape it: SetGround changes the ground cover of a finished world, while Bump supplies
 * heights for the function given to ShapedWorld.
 */
#include "content/map/map_test_world.h"

#include <algorithm>
#include <cmath>

namespace kite::content::test {

World ShapedWorld(int size, const std::function<float(float x, float z)>& height) {
    World world;
    world.name = "shaped";
    world.heights = Heightfield({0.0f, 0.0f}, size, size);
    for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
            world.heights.SetCellHeight(i, j, height(static_cast<float>(i), static_cast<float>(j)));
        }
    }
    // Ground cells lie between height samples, so there is one fewer each way.
    world.ground = GroundGrid({0.0f, 0.0f}, size - 1, size - 1);
    const float lo = 3.0f;
    // The last sample is at size - 1, so this is 3 m inside it, as lo is on the other side: size
    // 41 gives 3 to 37. A size of 8 is the least that leaves any area.
    const float hi = static_cast<float>(size) - 4.0f;
    const base::Vector2 corners[] = {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}};
    for (int k = 0; k < 4; ++k) {
        // The remainder joins the last corner back to the first, closing the edge.
        world.edge.push_back({corners[k], corners[(k + 1) % 4], EdgeKind::Fence});
    }
    Fence fence;
    fence.isEdge = true;
    // The first corner is repeated because the fence is a plain list of points.
    fence.points = {corners[0], corners[1], corners[2], corners[3], corners[0]};
    world.fences.push_back(fence);
    return world;
}

void SetGround(World& world, GroundClass ground, const std::function<bool(base::Vector2 centre)>& where) {
    for (int j = 0; j < world.ground.Depth(); ++j) {
        for (int i = 0; i < world.ground.Width(); ++i) {
            if (where(world.ground.CellCentre(i, j))) {
                world.ground.SetCellClass(i, j, ground);
            }
        }
    }
}

float Bump(float x, float z, base::Vector2 centre, float radius, float height) {
    const float d = std::sqrt((x - centre.x) * (x - centre.x) + (z - centre.y) * (z - centre.y)) / radius;
    // Beyond the radius the formula would rise again: d = 2 gives s = -3 and nine times the
    // height.
    if (d >= 1.0f) {
        return 0.0f;
    }
    // Squaring makes the slope zero at the rim as well as at the top. At half the radius s is
    // 0.75, which leaves 0.5625 of the height.
    const float s = 1.0f - d * d;
    return height * s * s;
}

}  // namespace kite::content::test
