// A small, fast, seedable random number generator that gives the same sequence on every machine.
#pragma once

#include <array>
#include <cstdint>

namespace kite::base {

// xoshiro256** with its state filled from the seed by SplitMix64; integer arithmetic only, so generated worlds
// repeat bit for bit wherever they are built.
class Rng final {
public:
    explicit Rng(uint64_t seed);

    uint64_t NextU64();
    // The high half of NextU64(), the generator's strongest bits.
    uint32_t NextU32();
    // [0, 1), from the top 24 bits of one draw, so every value is an exact multiple of 2^-24.
    float NextFloat();
    // [lo, hi) from one draw; lo when hi <= lo.
    float Range(float lo, float hi);
    // Uniform in [lo, hiExclusive) without modulo bias (it may take more than one draw); lo, without a draw, when
    // hiExclusive <= lo.
    int RangeInt(int lo, int hiExclusive);
    // True with probability p from one draw: never for p <= 0, always for p >= 1.
    bool Chance(float p);

private:
    std::array<uint64_t, 4> state_{};
};

}  // namespace kite::base
