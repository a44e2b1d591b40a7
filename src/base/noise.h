// 2D lattice noise for terrain and vegetation, the same bit for bit on every machine.
#pragma once

#include <cstdint>

namespace kite::base {

// Only integer hashing and float + - * / and floor are used: no library transcendentals, whose last bits differ
// between C libraries. The lattice is the integer grid; x and y must be finite and below 2^30 in size (asserted;
// without asserts such a point reads as 0).

// The lattice hash the noise uses: every bit depends on x, y and seed.
uint32_t Hash2(int x, int y, uint32_t seed);

// Random values at the lattice points blended smoothly between them; in -1..1.
float ValueNoise(float x, float y, uint32_t seed);

// Random gradients at the lattice points (Perlin's construction); smooth, in -1..1 with values near the ends rare,
// and exactly 0 at every lattice point.
float GradientNoise(float x, float y, uint32_t seed);

struct FbmDef {
    int octaves = 4;
    float frequency = 1.0f;
    float lacunarity = 2.0f;
    float gain = 0.5f;
};

// Octaves of GradientNoise, each at lacunarity times the frequency and gain times the weight of the one before and
// with a seed of its own, divided by the sum of the weights' sizes so the total stays in -1..1. Fewer than one octave
// gives 0. The finest octave's scaled coordinates must keep within the limit above.
float Fbm(float x, float y, uint32_t seed, const FbmDef& def = {});

}  // namespace kite::base
