// The ground's drawn colours carry its shapes: a hollow is drawn darker and a rise lighter than the same ground on
// the level, near and at the scale of landforms read from a distance, so they show in flat light.
#include "game/world/world_view.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kite::game {
namespace {

constexpr int size = 81;

float Brightness(const engine::TerrainGrid& terrain, int i, int j) {
    const base::Color& c =
        terrain.colors[static_cast<size_t>(j) * static_cast<size_t>(terrain.width) + static_cast<size_t>(i)];
    return c.r + c.g + c.b;
}

// Level ground with one round bump of the given height (negative for a hollow) and radius at the middle.
content::World GroundWithBump(float height, float radius) {
    content::World world;
    world.heights = content::Heightfield({0.0f, 0.0f}, size, size, 10.0f);
    world.ground = content::GroundGrid({0.0f, 0.0f}, size - 1, size - 1);
    const float middle = (size - 1) * 0.5f;
    for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
            const float d = std::hypot(static_cast<float>(i) - middle, static_cast<float>(j) - middle) / radius;
            if (d < 1.0f) {
                world.heights.AddCellHeight(i, j, height * 0.5f * (1.0f + std::cos(d * 3.14159265f)));
            }
        }
    }
    return world;
}

TEST(WorldViewTest, HollowsAreDrawnDarkerAndRisesLighterThanLevelGround) {
    struct Case {
        const char* what;
        float height;
        float radius;
        bool darker;
    };
    // A depression and a knoll as the worlds make them, a broad hollow and rise some forty metres across (the
    // scale of a re-entrant or a spur), and a pit and a small knoll a few metres across.
    const Case cases[] = {
        {"depression", -1.7f, 8.0f, true}, {"broad hollow", -2.5f, 20.0f, true}, {"broad rise", 2.5f, 20.0f, false},
        {"knoll", 2.0f, 9.0f, false},      {"pit", -0.8f, 2.5f, true},           {"small knoll", 0.9f, 3.0f, false},
    };
    const int middle = (size - 1) / 2;
    // The grain varies sample by sample; the same samples are held against each other with and without the bump.
    const engine::TerrainGrid level = BuildLandscape(GroundWithBump(0.0f, 1.0f))->terrain;
    for (const Case& c : cases) {
        const engine::TerrainGrid shaped = BuildLandscape(GroundWithBump(c.height, c.radius))->terrain;
        const float ratio = Brightness(shaped, middle, middle) / Brightness(level, middle, middle);
        if (c.darker) {
            EXPECT_LT(ratio, 0.9f) << c.what;
        } else {
            EXPECT_GT(ratio, 1.1f) << c.what;
        }
        // Far from the bump the ground is drawn as on the level.
        EXPECT_NEAR(Brightness(shaped, 2, 2), Brightness(level, 2, 2), 1e-4f) << c.what;
    }
}

}  // namespace
}  // namespace kite::game
