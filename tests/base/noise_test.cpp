#include "base/noise.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <set>

namespace kite::base {
namespace {

// FNV-1a over the little-endian bytes of each value, the same on every machine.
class Fnv1a {
public:
    void Add(uint32_t value) {
        for (int byte = 0; byte < 4; ++byte) {
            hash_ ^= (value >> (8 * byte)) & 0xFFu;
            hash_ *= 0x100000001B3ull;
        }
    }
    void Add(float value) { Add(std::bit_cast<uint32_t>(value)); }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 0xCBF29CE484222325ull;
};

// A grid that crosses negative and positive cells at an irregular step.
template <typename Sample>
void ForGrid(Sample sample) {
    for (int j = 0; j < 40; ++j) {
        for (int i = 0; i < 40; ++i) {
            sample(-7.3f + 0.37f * static_cast<float>(i), -5.1f + 0.41f * static_cast<float>(j));
        }
    }
}

TEST(NoiseTest, GoldenValues) {
    struct Case {
        const char* name = "";
        uint64_t expected = 0;
        float (*noise)(float, float, uint32_t) = nullptr;
    };
    const Case cases[] = {
        {"ValueNoise", 0xA66B8ADDDEBE2E1Aull, ValueNoise},
        {"GradientNoise", 0xFF51894626ED90A0ull, GradientNoise},
        {"Fbm", 0xE156460423C6C193ull, [](float x, float y, uint32_t seed) { return Fbm(x, y, seed); }},
        {"Fbm 6 octaves", 0x689A647808AB670Aull,
         [](float x, float y, uint32_t seed) {
             return Fbm(x, y, seed, {6, 0.05f, 2.1f, 0.45f});
         }},
    };
    for (const Case& c : cases) {
        Fnv1a hash;
        ForGrid([&](float x, float y) { hash.Add(c.noise(x, y, 1234u)); });
        EXPECT_EQ(hash.Value(), c.expected) << c.name << std::hex << ": actual hash 0x" << hash.Value();
    }
    Fnv1a lattice;
    for (int y = -20; y < 20; ++y) {
        for (int x = -20; x < 20; ++x) {
            lattice.Add(Hash2(x, y, 77u));
        }
    }
    EXPECT_EQ(lattice.Value(), 0x24F7DDB0E8A0A406ull) << std::hex << "Hash2: actual hash 0x" << lattice.Value();
}

TEST(NoiseTest, Hash2DependsOnEveryInput) {
    std::set<uint32_t> values;
    for (int y = -32; y < 32; ++y) {
        for (int x = -32; x < 32; ++x) {
            values.insert(Hash2(x, y, 5u));
        }
    }
    EXPECT_EQ(values.size(), 64u * 64u);
    EXPECT_NE(Hash2(1, 2, 5u), Hash2(2, 1, 5u));
    EXPECT_NE(Hash2(1, 2, 5u), Hash2(1, 2, 6u));
    EXPECT_NE(Hash2(0, 0, 0u), 0u);
    // Neighbouring seeds must not give related fields: about half the bits differ.
    int differingBits = 0;
    for (int x = 0; x < 100; ++x) {
        differingBits += std::popcount(Hash2(x, 3, 5u) ^ Hash2(x, 3, 6u));
    }
    EXPECT_NEAR(differingBits / 100.0, 16.0, 1.5);
}

struct NoiseFunction {
    const char* name = "";
    float (*noise)(float, float, uint32_t) = nullptr;
    // The least extreme the field must reach somewhere on a wide grid, so a lost scale factor shows.
    float reach = 0.0f;
};

const NoiseFunction noiseFunctions[] = {
    {"ValueNoise", ValueNoise, 0.9f},
    {"GradientNoise", GradientNoise, 0.75f},
    {"Fbm", [](float x, float y, uint32_t seed) { return Fbm(x, y, seed); }, 0.5f},
};

TEST(NoiseTest, StaysInRangeAndUsesIt) {
    for (const NoiseFunction& f : noiseFunctions) {
        float lowest = 0.0f;
        float highest = 0.0f;
        for (int j = 0; j < 300; ++j) {
            for (int i = 0; i < 300; ++i) {
                const float value =
                    f.noise(-60.0f + 0.4013f * static_cast<float>(i), -60.0f + 0.3987f * static_cast<float>(j), 9u);
                ASSERT_GE(value, -1.0f) << f.name;
                ASSERT_LE(value, 1.0f) << f.name;
                lowest = std::fmin(lowest, value);
                highest = std::fmax(highest, value);
            }
        }
        EXPECT_LT(lowest, -f.reach) << f.name;
        EXPECT_GT(highest, f.reach) << f.name;
    }
}

TEST(NoiseTest, NeighbouringSamplesDifferLittle) {
    constexpr float step = 0.01f;
    // The steepest slope of each field is below 4 per unit; a jump at a cell edge would be far larger.
    constexpr float maxChange = 0.05f;
    for (const NoiseFunction& f : noiseFunctions) {
        float largest = 0.0f;
        // Lines through cell edges and corners, on both sides of zero.
        for (int line = 0; line < 40; ++line) {
            const float y = -10.0f + 0.517f * static_cast<float>(line);
            for (int i = 0; i < 2000; ++i) {
                const float x = -10.005f + step * static_cast<float>(i);
                largest = std::fmax(largest, std::fabs(f.noise(x + step, y, 3u) - f.noise(x, y, 3u)));
                largest = std::fmax(largest, std::fabs(f.noise(y, x + step, 3u) - f.noise(y, x, 3u)));
            }
        }
        EXPECT_LT(largest, maxChange) << f.name;
        EXPECT_GT(largest, 0.0f) << f.name;
    }
}

TEST(NoiseTest, SlopeHasNoCreaseAtCellEdges) {
    // The quintic fade makes the slope continuous across the lattice: compare it just before and just after
    // each vertical cell edge.
    constexpr float h = 1.0f / 1024.0f;
    for (const NoiseFunction& f : noiseFunctions) {
        float largestJump = 0.0f;
        for (int edge = -8; edge <= 8; ++edge) {
            for (int row = 0; row < 16; ++row) {
                const float x = static_cast<float>(edge);
                const float y = 0.3f + 0.61f * static_cast<float>(row);
                const float before = (f.noise(x, y, 4u) - f.noise(x - h, y, 4u)) / h;
                const float after = (f.noise(x + h, y, 4u) - f.noise(x, y, 4u)) / h;
                largestJump = std::fmax(largestJump, std::fabs(after - before));
            }
        }
        EXPECT_LT(largestJump, 0.2f) << f.name;
    }
}

TEST(NoiseTest, GradientNoiseIsZeroOnTheLattice) {
    for (int y = -10; y <= 10; ++y) {
        for (int x = -10; x <= 10; ++x) {
            EXPECT_EQ(GradientNoise(static_cast<float>(x), static_cast<float>(y), 21u), 0.0f) << x << "," << y;
        }
    }
}

TEST(NoiseTest, ValueNoiseHitsTheLatticeValues) {
    // At a lattice point only that corner counts: its hash mapped onto -1..1.
    for (int x = -3; x <= 3; ++x) {
        const float value = ValueNoise(static_cast<float>(x), 2.0f, 8u);
        const float expected = static_cast<float>(Hash2(x, 2, 8u) >> 8) / 8388608.0f - 1.0f;
        EXPECT_EQ(value, expected) << x;
    }
}

TEST(NoiseTest, SeedsGiveDifferentFields) {
    int same = 0;
    ForGrid([&](float x, float y) { same += GradientNoise(x, y, 1u) == GradientNoise(x, y, 2u) ? 1 : 0; });
    // Only lattice points, where both are zero, may agree.
    EXPECT_LT(same, 20);
}

TEST(NoiseTest, FbmOctaves) {
    // One octave is the gradient noise at the given frequency.
    const FbmDef single{1, 2.0f, 2.0f, 0.5f};
    ForGrid([&](float x, float y) { ASSERT_EQ(Fbm(x, y, 6u, single), GradientNoise(x * 2.0f, y * 2.0f, 6u)); });
    // Each octave adds detail, so more octaves change the field.
    EXPECT_NE(Fbm(0.3f, 0.7f, 6u, {2}), Fbm(0.3f, 0.7f, 6u, {3}));
    EXPECT_EQ(Fbm(0.3f, 0.7f, 6u, {0}), 0.0f);
    EXPECT_EQ(Fbm(0.3f, 0.7f, 6u, {-2}), 0.0f);
    // Alternating signs of the weight still keep the sum in range.
    ForGrid([&](float x, float y) {
        const float value = Fbm(x, y, 6u, {5, 1.0f, 2.0f, -0.9f});
        ASSERT_GE(value, -1.0f);
        ASSERT_LE(value, 1.0f);
    });
}

#if defined(KITE_ASSERTS)
TEST(NoiseDeathTest, NonFiniteCoordinatesAreAProgrammerError) {
    EXPECT_DEATH(GradientNoise(std::nanf(""), 0.0f, 1u), "inRange");
    EXPECT_DEATH(ValueNoise(0.0f, 1e10f, 1u), "inRange");
}
#endif

}  // namespace
}  // namespace kite::base
