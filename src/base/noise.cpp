#include "base/noise.h"

#include "base/assert.h"

#include <cmath>

namespace kite::base {

namespace {

// The finaliser of MurmurHash3: a bijection on 32 bits in which every input bit reaches every output bit.
constexpr uint32_t Mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

// Unit gradients every 22.5 degrees: more directions than the usual eight keep the lattice's axes from showing.
constexpr float gradients[16][2] = {
    {1.0f, 0.0f},  {0.9238795f, 0.3826834f},   {0.7071068f, 0.7071068f},   {0.3826834f, 0.9238795f},
    {0.0f, 1.0f},  {-0.3826834f, 0.9238795f},  {-0.7071068f, 0.7071068f},  {-0.9238795f, 0.3826834f},
    {-1.0f, 0.0f}, {-0.9238795f, -0.3826834f}, {-0.7071068f, -0.7071068f}, {-0.3826834f, -0.9238795f},
    {0.0f, -1.0f}, {0.3826834f, -0.9238795f},  {0.7071068f, -0.7071068f},  {0.9238795f, -0.3826834f},
};

// Unit-gradient noise in 2D peaks at sqrt(2) / 2 (all four gradients aimed at a cell's centre); this brings it to 1.
constexpr float gradientScale = 1.41421356f;

// Beyond this a float no longer resolves positions inside a cell, and the lattice index would not fit an int.
constexpr float coordinateLimit = 1073741824.0f;

// Quintic fade 6t^5 - 15t^4 + 10t^3: its first and second derivatives vanish at the lattice, so the noise and its
// slope have no creases there.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float Blend(float a, float b, float t) {
    return a + (b - a) * t;
}

// One lattice cell: the integer corner at or below the point and the fraction inside the cell.
struct Cell {
    int x = 0;
    int y = 0;
    float fx = 0.0f;
    float fy = 0.0f;
    bool valid = false;
};

Cell CellOf(float x, float y) {
    const bool inRange = std::fabs(x) < coordinateLimit && std::fabs(y) < coordinateLimit;
    KITE_ASSERT(inRange);
    if (!inRange) {
        return {};
    }
    const float floorX = std::floor(x);
    const float floorY = std::floor(y);
    return {static_cast<int>(floorX), static_cast<int>(floorY), x - floorX, y - floorY, true};
}

// A hash spread evenly over [-1, 1), from its top 24 bits.
float SignedUnit(uint32_t h) {
    return static_cast<float>(h >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

float CornerGradient(int cornerX, int cornerY, float dx, float dy, uint32_t seed) {
    const float* g = gradients[Hash2(cornerX, cornerY, seed) >> 28];
    return g[0] * dx + g[1] * dy;
}

}  // namespace

uint32_t Hash2(int x, int y, uint32_t seed) {
    // Chained rather than summed: for a fixed seed each step is a bijection, so neighbouring cells never share
    // structure through a linear combination of their coordinates.
    uint32_t h = Mix(seed + 0x9E3779B9u);
    h = Mix(h ^ (static_cast<uint32_t>(x) * 0xCC9E2D51u));
    h = Mix(h ^ (static_cast<uint32_t>(y) * 0x1B873593u));
    return h;
}

float ValueNoise(float x, float y, uint32_t seed) {
    const Cell cell = CellOf(x, y);
    if (!cell.valid) {
        return 0.0f;
    }
    const float v00 = SignedUnit(Hash2(cell.x, cell.y, seed));
    const float v10 = SignedUnit(Hash2(cell.x + 1, cell.y, seed));
    const float v01 = SignedUnit(Hash2(cell.x, cell.y + 1, seed));
    const float v11 = SignedUnit(Hash2(cell.x + 1, cell.y + 1, seed));
    const float u = Fade(cell.fx);
    const float v = Fade(cell.fy);
    return Blend(Blend(v00, v10, u), Blend(v01, v11, u), v);
}

float GradientNoise(float x, float y, uint32_t seed) {
    const Cell cell = CellOf(x, y);
    if (!cell.valid) {
        return 0.0f;
    }
    const float n00 = CornerGradient(cell.x, cell.y, cell.fx, cell.fy, seed);
    const float n10 = CornerGradient(cell.x + 1, cell.y, cell.fx - 1.0f, cell.fy, seed);
    const float n01 = CornerGradient(cell.x, cell.y + 1, cell.fx, cell.fy - 1.0f, seed);
    const float n11 = CornerGradient(cell.x + 1, cell.y + 1, cell.fx - 1.0f, cell.fy - 1.0f, seed);
    const float u = Fade(cell.fx);
    const float v = Fade(cell.fy);
    const float value = Blend(Blend(n00, n10, u), Blend(n01, n11, u), v) * gradientScale;
    // The bound is exact in theory; this only catches the last bit of rounding.
    return value < -1.0f ? -1.0f : (value > 1.0f ? 1.0f : value);
}

float Fbm(float x, float y, uint32_t seed, const FbmDef& def) {
    float sum = 0.0f;
    float totalWeight = 0.0f;
    float frequency = def.frequency;
    float weight = 1.0f;
    for (int octave = 0; octave < def.octaves; ++octave) {
        const uint32_t octaveSeed = seed + static_cast<uint32_t>(octave) * 0x632BE5ABu;
        sum += GradientNoise(x * frequency, y * frequency, octaveSeed) * weight;
        totalWeight += std::fabs(weight);
        frequency *= def.lacunarity;
        weight *= def.gain;
    }
    if (!(totalWeight > 0.0f)) {
        return 0.0f;
    }
    return sum / totalWeight;
}

}  // namespace kite::base
