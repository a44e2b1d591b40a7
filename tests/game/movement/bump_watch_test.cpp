#include "game/movement/bump_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kite::game {
namespace {

constexpr float frame = 0.02f;
// A runner at 5 m/s sent north each frame.
constexpr base::Vector3 from{0.0f, 0.0f, 0.0f};
constexpr base::Vector3 to{0.0f, 0.0f, 0.1f};

struct BumpCase {
    const char* name = "";
    // How far along the sent walk the runner got in each frame (1 the whole way), and the bumps counted after.
    std::vector<float> progress;
    int bumps = 0;
};

class BumpWatchTest : public ::testing::TestWithParam<BumpCase> {};

TEST_P(BumpWatchTest, AWalkThatGetsNowhereForATenthOfASecondIsOneBump) {
    BumpWatch watch;
    for (const float share : GetParam().progress) {
        // Moved a little sideways and up as a body sliding on a trunk does; only the way along the walk counts.
        watch.Feed(from, to, {0.01f, 0.02f, to.z * share}, frame);
    }
    EXPECT_EQ(watch.Bumps(), GetParam().bumps);
}

INSTANTIATE_TEST_SUITE_P(
    Walks, BumpWatchTest,
    ::testing::Values(
        BumpCase{"FreeRunning", {1.0f, 0.9f, 1.0f, 0.95f, 1.0f, 1.0f, 1.0f}, 0},
        BumpCase{"UphillAtHalfSpeed", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 0},
        BumpCase{"StoppedByATrunk", {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, 1},
        BumpCase{"PushingOnIsStillOneBump", {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.1f}, 1},
        BumpCase{"TooShortAStop", {0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f}, 0},
        BumpCase{"FreeAgainThenAFence", {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, 2}),
    [](const ::testing::TestParamInfo<BumpCase>& info) { return std::string(info.param.name); });

TEST(BumpWatchTest, AWalkNotYetMadeOrNotSentTellsNothing) {
    BumpWatch watch;
    for (int i = 0; i < 10; ++i) {
        // No physics step since the walk was sent: the body still reads back where it was sent.
        watch.Feed(from, to, to, frame);
        // Standing still: sent nowhere.
        watch.Feed(from, from, from, frame);
    }
    EXPECT_EQ(watch.Bumps(), 0);
    // Resting in between ends a blocked spell.
    for (int i = 0; i < 4; ++i) {
        watch.Feed(from, to, from, frame);
    }
    watch.Rest();
    for (int i = 0; i < 4; ++i) {
        watch.Feed(from, to, from, frame);
    }
    EXPECT_EQ(watch.Bumps(), 0);
}

}  // namespace
}  // namespace kite::game
