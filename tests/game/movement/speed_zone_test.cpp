/*
 * Checks how entering and leaving speed zones changes the entry list and the speed factor kept in
 * GloballObj. ZoneField builds the zones and calls their trigger handlers directly, so a test sets
 * the exact order of events without moving a body; the table of sequences replays such events and
 * compares the list and KSpeed at the end. One last test lets real colliders drive the same
 * handlers. The state is static, so each test begins from a reset.
 */
#include "game/movement/speed_zone.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene.h"
#include "game/movement/speed_zones.h"
#include "game/state/globall_obj.h"
#include "platform/headless/headless_platform.h"

namespace kite::game {
namespace {

struct Entry {
    int32_t key = 0;
    float factor = 0.0f;
    bool operator==(const Entry&) const = default;
};

// Joins the two parallel lists by index. It needs a factor for each key, so the test that puts the
// lists out of step calls it only after an entry has repaired them.
std::vector<Entry> EntryList() {
    std::vector<Entry> entries;
    for (size_t i = 0; i < GloballObj::listSpeedInd.size(); ++i) {
        entries.push_back({GloballObj::listSpeedInd[i], GloballObj::listSpeedK[i]});
    }
    return entries;
}

std::string Describe(const std::vector<Entry>& entries) {
    std::ostringstream out;
    for (const Entry& e : entries) {
        out << e.key << ":" << e.factor << " ";
    }
    return out.str();
}

// Zones of the given factors in a scene of their own, their handlers called as the physics would call them.
class ZoneField {
public:
    explicit ZoneField(const std::vector<float>& factors) {
        // The reset comes before the scene is built, so that keys start at 0 and the expected keys
        // in the tests hold.
        GloballObj::ResetForTests();
        platform.GetEngine().Scenes().Register("Study map", [this, factors](engine::Scene& scene) {
            for (const float factor : factors) {
                engine::GameObject& object = scene.CreateObject("Zone");
                // Zones are stored in the order of the factors, so index i in Enter and Leave
                // means the zone with factors[i].
                zones.push_back(AddZone(object, factor));
            }
        });
        platform.Start("Study map");
        platform.RunFrame();
    }
    ~ZoneField() { GloballObj::ResetForTests(); }

    // A wrong index in a test's event list throws from at() instead of reading past the end.
    void Enter(size_t zone) { zones.at(zone)->OnTriggerEnter(other); }
    void Leave(size_t zone) { zones.at(zone)->OnTriggerExit(other); }

    static SpeedZone* AddZone(engine::GameObject& object, float factor) {
        if (factor == 0.4f) {
            return &object.AddComponent<Speed_0_4>();
        }
        if (factor == 0.6f) {
            return &object.AddComponent<Speed_0_6>();
        }
        if (factor == 0.8f) {
            return &object.AddComponent<Speed_0_8>();
        }
        // Reached by 1.2, the factor Speed_1_1 carries, and by a factor that has no branch above.
        return &object.AddComponent<Speed_1_1>();
    }

    platform::HeadlessPlatform platform;
    std::vector<SpeedZone*> zones;
    // The runner's collider, as the trigger reports it.
    engine::SphereCollider other;
};

struct ZoneEvent {
    size_t zone = 0;
    bool enter = true;
};

ZoneEvent In(size_t zone) {
    return {zone, true};
}
ZoneEvent Out(size_t zone) {
    return {zone, false};
}

struct SequenceCase {
    std::string name;
    std::vector<float> factors;
    std::vector<ZoneEvent> events;
    std::vector<Entry> entries;
    // The factor expected after the last event. It is 1 in the cases that end with an empty list.
    float kSpeed = 1.0f;
};

class SpeedZoneSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(SpeedZoneSequenceTest, EntryListAndFactorFollowTheEvents) {
    const SequenceCase& c = GetParam();
    ZoneField field(c.factors);
    for (const ZoneEvent& event : c.events) {
        event.enter ? field.Enter(event.zone) : field.Leave(event.zone);
    }
    // Only the final state is compared, so a step in the middle needs a shorter sequence of its
    // own, as with the cases that stop before the zones are left.
    EXPECT_EQ(EntryList(), c.entries) << "list " << Describe(EntryList());
    EXPECT_EQ(GloballObj::KSpeed, c.kSpeed) << "KSpeed " << GloballObj::KSpeed;
}

// Keys count up from 0 in order of entry. Entering a zone of another factor drops what was listed:
// 0.4 then 0.8 leaves only 1:0.8, so leaving the first zone afterwards finds nothing of its own to
// remove. A third entry of the same factor pushes out the oldest, so keys 0, 1 and 2 leave 1 and 2
// in the list.
INSTANTIATE_TEST_SUITE_P(
    TypicalSequences, SpeedZoneSequenceTest,
    ::testing::Values(
        SequenceCase{"EnterOne", {0.6f}, {In(0)}, {{0, 0.6f}}, 0.6f},
        SequenceCase{"EnterAndLeaveOne", {0.6f}, {In(0), Out(0)}, {}, 1.0f},
        SequenceCase{"TwoOfOneFactor", {0.6f, 0.6f}, {In(0), In(1)}, {{0, 0.6f}, {1, 0.6f}}, 0.6f},
        SequenceCase{"TwoOfOneFactorLeaveFirst", {0.6f, 0.6f}, {In(0), In(1), Out(0)}, {{1, 0.6f}}, 0.6f},
        SequenceCase{"SlowThenFaster", {0.4f, 0.8f}, {In(0), In(1)}, {{1, 0.8f}}, 0.8f},
        // The runner is still in the first zone, yet the factor goes back to 1.
        SequenceCase{"SlowThenFasterLeaveLast", {0.4f, 0.8f}, {In(0), In(1), Out(1)}, {}, 1.0f},
        SequenceCase{"SlowThenFasterLeaveFirst", {0.4f, 0.8f}, {In(0), In(1), Out(0)}, {{1, 0.8f}}, 0.8f},
        SequenceCase{"ThreeOfOneFactor", {0.4f, 0.4f, 0.4f}, {In(0), In(1), In(2)}, {{1, 0.4f}, {2, 0.4f}}, 0.4f},
        // Still inside the second zone, yet the factor goes back to 1.
        SequenceCase{
            "ThreeOfOneFactorLeaveFirstAndLast", {0.4f, 0.4f, 0.4f}, {In(0), In(1), In(2), Out(0), Out(2)}, {}, 1.0f},
        SequenceCase{"TwoOfOneFactorLeaveBothEitherOrder", {0.8f, 0.8f}, {In(0), In(1), Out(1), Out(0)}, {}, 1.0f},
        SequenceCase{"RoadFromOpenForest", {1.2f}, {In(0)}, {{0, 1.2f}}, 1.2f},
        // Two colliders of the runner: the zone keeps the key of its second entry only.
        SequenceCase{"OneZoneEnteredTwice", {0.6f}, {In(0), In(0), Out(0), Out(0)}, {{0, 0.6f}}, 0.6f}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return info.param.name; });

TEST(SpeedZoneTest, EachClassCarriesItsFactor) {
    ZoneField field({0.4f, 0.6f, 0.8f, 1.2f});
    const std::vector<float> factors = {0.4f, 0.6f, 0.8f, 1.2f};
    for (size_t i = 0; i < factors.size(); ++i) {
        EXPECT_EQ(field.zones[i]->Factor(), factors[i]);
    }
}

TEST(SpeedZoneTest, SwitchedOffZonesChangeNothing) {
    ZoneField field({0.4f});
    field.Enter(0);
    GloballObj::isSpeed = false;
    // With isSpeed off, leaving is ignored as well as entering, so the entry made before the
    // switch stays and its factor remains in force.
    field.Leave(0);
    EXPECT_EQ(GloballObj::KSpeed, 0.4f);
    field.Enter(0);
    EXPECT_EQ(EntryList(), (std::vector<Entry>{{0, 0.4f}}));
    // Only the first entry took a key, number 0; an ignored entry does not use one up.
    EXPECT_EQ(GloballObj::KeySpeed, 1);
}

TEST(SpeedZoneTest, KeysKeepGrowingAcrossEntries) {
    ZoneField field({0.6f, 0.8f});
    for (int i = 0; i < 5; ++i) {
        // The zones are entered in turn as 0, 1, 0, 1, 0 and take keys 0 to 4. Each remembers only
        // its latest, so the first zone ends with 4 and the second with 3.
        field.Enter(i % 2);
    }
    EXPECT_EQ(GloballObj::KeySpeed, 5);
    EXPECT_EQ(field.zones[0]->EntryKey(), 4);
    EXPECT_EQ(field.zones[1]->EntryKey(), 3);
}

TEST(SpeedZoneTest, ListsOutOfStepStartAgainEmpty) {
    ZoneField field({0.6f});
    // The factor in force equals the zone's own on purpose. With a different one the entry would
    // clear the list anyway, and the test would not show that the unequal lengths are what starts
    // it again.
    GloballObj::KSpeed = 0.6f;
    GloballObj::listSpeedInd = {7, 8};
    GloballObj::listSpeedK = {0.6f};
    field.Enter(0);
    EXPECT_EQ(EntryList(), (std::vector<Entry>{{0, 0.6f}}));
    EXPECT_TRUE(field.platform.LogLines().Contains("Speed zone entry list out of step"));
}

// The zones as the physics drives them: a runner walking through a slow area and out again.
TEST(SpeedZonePhysicsTest, WalkingThroughAZoneSlowsTheRunnerOnlyInside) {
    GloballObj::ResetForTests();
    platform::HeadlessPlatform platform;
    engine::Rigidbody* body = nullptr;
    platform.GetEngine().Scenes().Register("Study map", [&body](engine::Scene& scene) {
        engine::GameObject& zone = scene.CreateObject("Thicket");
        zone.GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
        // Centred on z = 10 with a depth of 4, the zone spans z 8 to 12. The runner's sphere of
        // radius 0.4 therefore touches it from about 7.6 to 12.4.
        zone.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{{}, {20.0f, 4.0f, 4.0f}, true});
        zone.AddComponent<Speed_0_4>();
        engine::GameObject& runner = scene.CreateObject("Runner");
        body = &runner.AddComponent<engine::Rigidbody>(engine::RigidbodyDef{70.0f, false, true, true});
        runner.AddComponent<engine::SphereCollider>(engine::SphereColliderDef{{}, 0.4f, false});
    });
    platform.Start("Study map");
    std::vector<float> factors;
    for (int frame = 0; frame < 20; ++frame) {
        // One metre per frame makes the frame number the runner's z. The frames checked below, 5,
        // 10 and 16, lie well away from the zone's edges, so the exact frame of entry or exit does
        // not matter.
        body->MovePosition({0.0f, 0.0f, static_cast<float>(frame)});
        platform.RunFrame();
        factors.push_back(GloballObj::KSpeed);
    }
    EXPECT_EQ(factors[5], 1.0f);
    EXPECT_EQ(factors[10], 0.4f);
    EXPECT_EQ(factors[16], 1.0f);
    GloballObj::ResetForTests();
}

}  // namespace
}  // namespace kite::game
