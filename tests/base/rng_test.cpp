/*
 * Pins the random generator down in two ways: exact outputs for fixed seeds, and range, coverage
 * and frequency checks on the draws derived from them. Seeds are constants, so a run repeats the
 * same numbers and the statistical tolerances pass or fail the same way each time. Long sequences
 * are folded into one FNV-1a hash and compared with a stored value. Since a draw advances the
 * generator's state, the order of calls inside a test is part of what it checks.
 */
#include "base/rng.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

namespace kite::base {
namespace {

// FNV-1a over the little-endian bytes of each value, the same on every machine.
class Fnv1a {
public:
    // The xor comes before the multiply, which is what separates FNV-1a from FNV-1. Bytes are
    // taken by shifting, not by reading memory, so host byte order has no effect. A 32-bit
    // argument widens to 64 bits and still feeds eight bytes, the upper four being zero.
    void Add(uint64_t value) {
        for (int byte = 0; byte < 8; ++byte) {
            hash_ ^= (value >> (8 * byte)) & 0xFFu;
            hash_ *= 0x100000001B3ull;
        }
    }
    uint64_t Value() const { return hash_; }

private:
    // The non-zero start lets leading zero bytes change the hash; from 0 they would leave it at 0.
    uint64_t hash_ = 0xCBF29CE484222325ull;
};

TEST(RngTest, SeedZeroMatchesTheReferenceAlgorithm) {
    // SplitMix64 from 0 fills the state with its published first four outputs; these are xoshiro256**'s first
    // results from that state.
    const uint64_t expected[] = {0x99EC5F36CB75F2B4ull, 0xBF6E1F784956452Aull, 0x1A5F849D4933E6E0ull,
                                 0x6AA594F1262D2D2Cull};
    Rng rng(0);
    for (const uint64_t value : expected) {
        EXPECT_EQ(rng.NextU64(), value);
    }
}

TEST(RngTest, GoldenSequenceOfSeed42) {
    Rng rng(42);
    Fnv1a raw;
    for (int i = 0; i < 1000; ++i) {
        raw.Add(rng.NextU64());
    }
    constexpr uint64_t expectedRaw = 0x7724342798A193C9ull;
    EXPECT_EQ(raw.Value(), expectedRaw) << std::hex << "actual hash of NextU64: 0x" << raw.Value();

    // The derived draws, so a change to any of their mappings is caught too.
    Rng derived(42);
    // A second generator restarts from the same seed, so this hash does not depend on how many raw
    // draws were made above.
    Fnv1a mapped;
    for (int i = 0; i < 1000; ++i) {
        // The five draws share one state, so swapping two of these calls changes the stored hash.
        mapped.Add(derived.NextU32());
        // Hashing the bit pattern exposes a change in the last bit; a numeric cast would turn each
        // value in [0, 1) into 0.
        mapped.Add(std::bit_cast<uint32_t>(derived.NextFloat()));
        mapped.Add(std::bit_cast<uint32_t>(derived.Range(-5.0f, 20.0f)));
        // The cast stops sign extension: -1000 enters as 4294966296 with four zero upper bytes.
        mapped.Add(static_cast<uint32_t>(derived.RangeInt(-1000, 1000)));
        mapped.Add(derived.Chance(0.3f) ? 1u : 0u);
    }
    constexpr uint64_t expectedMapped = 0x646F46D7AB4E464Eull;
    EXPECT_EQ(mapped.Value(), expectedMapped) << std::hex << "actual hash of derived draws: 0x" << mapped.Value();
}

TEST(RngTest, SameSeedRepeatsAndOtherSeedsDiffer) {
    Rng a(12345);
    Rng b(12345);
    Rng c(12346);
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        const uint64_t value = a.NextU64();
        EXPECT_EQ(value, b.NextU64());
        differences += value != c.NextU64() ? 1 : 0;
    }
    EXPECT_EQ(differences, 100);
}

TEST(RngTest, NextU32IsTheHighHalfOfNextU64) {
    Rng wide(7);
    Rng narrow(7);
    for (int i = 0; i < 10; ++i) {
        // Equal results over ten pairs also show that one 32-bit draw uses up one whole 64-bit
        // output.
        EXPECT_EQ(static_cast<uint32_t>(wide.NextU64() >> 32), narrow.NextU32());
    }
}

TEST(RngTest, NextFloatIsInUnitRangeOnA24BitGrid) {
    Rng rng(99);
    double sum = 0.0;
    constexpr int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const float value = rng.NextFloat();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
        // Scaling by 2^24 is exact in float, so only multiples of 2^-24 become whole numbers. For
        // example, 2^-25 would scale to 0.5, truncate to 0 and fail.
        const float scaled = value * 16777216.0f;
        ASSERT_EQ(scaled, static_cast<float>(static_cast<uint32_t>(scaled)));
        sum += value;
    }
    EXPECT_NEAR(sum / draws, 0.5, 0.01);
}

TEST(RngTest, RangeStaysBelowHi) {
    struct Case {
        float lo = 0.0f;
        float hi = 0.0f;
    };
    const Case cases[] = {
        {0.0f, 1.0f},
        {-5.0f, 5.0f},
        {100.0f, 100.5f},
        {-3.0f, -2.0f},
        // One float step wide: half of all raw results would round up onto hi.
        {1.0f, 1.00000012f},
    };
    for (const Case& c : cases) {
        Rng rng(3);
        for (int i = 0; i < 2000; ++i) {
            const float value = rng.Range(c.lo, c.hi);
            ASSERT_GE(value, c.lo) << c.lo << ".." << c.hi;
            ASSERT_LT(value, c.hi) << c.lo << ".." << c.hi;
        }
    }
    Rng rng(3);
    // Empty and inverted ranges both give lo.
    EXPECT_EQ(rng.Range(2.0f, 2.0f), 2.0f);
    EXPECT_EQ(rng.Range(5.0f, 1.0f), 5.0f);
}

TEST(RngTest, RangeIntStaysInBoundsAndReachesEveryValue) {
    constexpr int intMin = std::numeric_limits<int>::min();
    constexpr int intMax = std::numeric_limits<int>::max();
    struct Case {
        int lo = 0;
        int hi = 0;
    };
    const Case cases[] = {
        {0, 10},
        {-5, 5},
        {7, 8},
        {0, 2},
        {-20, -3},
        {intMin, intMax},
        {intMin, intMin + 3},
        {intMax - 4, intMax},
        {0, intMax},
        {intMin, 0},
    };
    for (const Case& c : cases) {
        Rng rng(11);
        // Widened before subtracting, because intMax - intMin is 4294967295 and overflows int.
        const int64_t span = static_cast<int64_t>(c.hi) - c.lo;
        // Only narrow spans are counted: {-20, -3} gets 17 counters, while a wide span leaves the
        // vector empty and switches the coverage check off.
        std::vector<int> seen(span <= 32 ? static_cast<size_t>(span) : 0, 0);
        for (int i = 0; i < 2000; ++i) {
            const int value = rng.RangeInt(c.lo, c.hi);
            ASSERT_GE(value, c.lo) << c.lo << ".." << c.hi;
            ASSERT_LT(value, c.hi) << c.lo << ".." << c.hi;
            if (!seen.empty()) {
                // The assertions above keep this index in bounds: for lo -20, value -20 goes to 0
                // and -4 to 16.
                ++seen[static_cast<size_t>(static_cast<int64_t>(value) - c.lo)];
            }
        }
        for (size_t offset = 0; offset < seen.size(); ++offset) {
            EXPECT_GT(seen[offset], 0) << c.lo << ".." << c.hi << " never gave " << c.lo + static_cast<int>(offset);
        }
    }
}

TEST(RngTest, RangeIntEmptyRangeGivesLoWithoutADraw) {
    Rng rng(5);
    Rng reference(5);
    EXPECT_EQ(rng.RangeInt(3, 3), 3);
    EXPECT_EQ(rng.RangeInt(9, 2), 9);
    // The reference generator made no earlier draw, so equality shows the two empty ranges left
    // the state untouched.
    EXPECT_EQ(rng.NextU64(), reference.NextU64());
}

TEST(RngTest, RangeIntHasNoModuloBias) {
    // A span of 3 * 2^30: the remainder of a 32-bit draw would give the lowest third of the range half of all
    // results instead of a third.
    Rng rng(2024);
    constexpr int lo = std::numeric_limits<int>::min();
    // -2^31 + 3 * 2^30.
    constexpr int hi = 1 << 30;
    constexpr int lowThirdEnd = lo + (1 << 30);
    int lowThird = 0;
    constexpr int draws = 30000;
    for (int i = 0; i < draws; ++i) {
        lowThird += rng.RangeInt(lo, hi) < lowThirdEnd ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<double>(lowThird) / draws, 1.0 / 3.0, 0.02);

    // A small span is flat too.
    std::array<int, 3> counts{};
    for (int i = 0; i < draws; ++i) {
        ++counts[static_cast<size_t>(rng.RangeInt(0, 3))];
    }
    for (const int count : counts) {
        // Each count should be near 10000, give or take 600.
        EXPECT_NEAR(count, draws / 3.0, draws / 50.0);
    }
}

TEST(RngTest, ChanceMatchesItsProbability) {
    struct Case {
        float p = 0.0f;
        double expectedRate = 0.0;
        double tolerance = 0.0;
    };
    const Case cases[] = {
        {0.0f, 0.0, 0.0}, {-1.0f, 0.0, 0.0},    {1.0f, 1.0, 0.0},
        {2.0f, 1.0, 0.0}, {0.25f, 0.25, 0.015}, {0.9f, 0.9, 0.015},
    };
    for (const Case& c : cases) {
        Rng rng(8);
        int hits = 0;
        constexpr int draws = 10000;
        for (int i = 0; i < draws; ++i) {
            hits += rng.Chance(c.p) ? 1 : 0;
        }
        // With zero tolerance, a single hit at p <= 0 or a single miss at p >= 1 fails.
        EXPECT_NEAR(static_cast<double>(hits) / draws, c.expectedRate, c.tolerance) << "p " << c.p;
    }
}

}  // namespace
}  // namespace kite::base
