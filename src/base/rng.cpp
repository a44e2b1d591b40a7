#include "base/rng.h"

#include <cmath>

namespace kite::base {

namespace {

uint64_t SplitMix64(uint64_t& state) {
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint64_t RotateLeft(uint64_t v, int k) {
    return (v << k) | (v >> (64 - k));
}

}  // namespace

Rng::Rng(uint64_t seed) {
    // SplitMix64 never yields four zero words in a row, the one state xoshiro cannot leave.
    uint64_t mix = seed;
    for (uint64_t& word : state_) {
        word = SplitMix64(mix);
    }
}

uint64_t Rng::NextU64() {
    const uint64_t result = RotateLeft(state_[1] * 5u, 7) * 9u;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 45);
    return result;
}

uint32_t Rng::NextU32() {
    return static_cast<uint32_t>(NextU64() >> 32);
}

float Rng::NextFloat() {
    return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f);
}

float Rng::Range(float lo, float hi) {
    const float unit = NextFloat();
    if (!(hi > lo)) {
        return lo;
    }
    // In double, so even the widest float range cannot overflow on the way.
    const float value = static_cast<float>(lo + (static_cast<double>(hi) - lo) * unit);
    // Rounding can carry a draw just below 1 up onto hi itself; hi stays excluded.
    if (value >= hi) {
        return std::nextafter(hi, lo);
    }
    return value;
}

int Rng::RangeInt(int lo, int hiExclusive) {
    if (hiExclusive <= lo) {
        return lo;
    }
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(hiExclusive) - lo);
    // Multiply-and-shift maps a 32-bit draw onto the span; draws whose low word falls below 2^32 mod span are the
    // surplus that would favour some results, so they are drawn again.
    uint64_t product = static_cast<uint64_t>(NextU32()) * span;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < span) {
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<uint64_t>(NextU32()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(product >> 32));
}

bool Rng::Chance(float p) {
    return NextFloat() < p;
}

}  // namespace kite::base
