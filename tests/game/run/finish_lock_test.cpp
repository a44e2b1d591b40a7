/*
 * Checks that leaving the finish turns the gate's collider from a trigger into a solid one, and
 * that a lock holding no gate logs instead.
 */
#include "game/run/finish_lock.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "game/fixtures/run_fixture.h"

namespace kite::game {
namespace {

TEST(FinishLockTest, LeavingTheFinishClosesTheGate) {
    fixtures::RunFixture fixture;
    fixture.Start();
    auto* gate = fixture.Object("FinishGate").GetComponent<engine::Collider>();
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->IsTrigger());
    // Entering changes nothing; leaving makes the gate solid, and leaving again keeps it so.
    fixture.Touch("Finish(Clone)");
    EXPECT_TRUE(gate->IsTrigger());
    fixture.Leave("Finish(Clone)");
    EXPECT_FALSE(gate->IsTrigger());
    fixture.Leave("Finish(Clone)");
    EXPECT_FALSE(gate->IsTrigger());
}

TEST(FinishLockTest, WithoutAGateLeavingOnlyLogs) {
    fixtures::RunFixture fixture;
    fixture.Start();
    // Emptied after Start, on the lock of the spawned finish alone, so the gate in the scene is
    // untouched and only the reference is gone.
    fixture.Object("Finish(Clone)").GetComponent<finishLock>()->finish = nullptr;
    fixture.Leave("Finish(Clone)");
    EXPECT_TRUE(fixture.Platform().LogLines().Contains("finish lock: no collider"));
}

}  // namespace
}  // namespace kite::game
