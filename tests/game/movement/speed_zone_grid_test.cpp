/*
 * Checks that one SpeedZoneGrid behind a single trigger leaves the same game state as a separate
 * trigger for each zone. Walk::Through builds the field either way, leads a runner along a path
 * and copies the speed state out of GloballObj after each frame; ExpectSameStates then compares
 * the two records frame by frame. The separate triggers serve as the reference, so the walks need
 * no table of expected values. The last test queries the grid directly with a shape and no scene.
 */
#include "game/movement/speed_zone_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene.h"
#include "game/movement/speed_zones.h"
#include "game/state/globall_obj.h"
#include "platform/headless/headless_platform.h"

namespace kite::game {
namespace {

// A small field of zones: two of one factor side by side, another factor beyond each, a road across, and a thin
// strip along the east side.
const std::vector<SpeedZoneBox> field = {
    {{{0, -0.5f, 0}, {4, 3, 4}}, 0.6f}, {{{4, -0.5f, 0}, {8, 3, 4}}, 0.6f}, {{{0, -0.5f, 4}, {4, 3, 8}}, 0.4f},
    {{{4, -0.5f, 4}, {8, 3, 6}}, 1.2f}, {{{8, -0.5f, 0}, {9, 3, 8}}, 0.8f}, {{{4, -0.5f, 6}, {8, 3, 7}}, 0.4f},
};

// The exact float comparisons hold because the field is written with the same literals. Whatever
// matches none of them gets Speed_1_1, whose own factor is 1.2, so a new factor in the field needs
// a branch here or the two walks will differ.
SpeedZone& AddZoneScript(engine::GameObject& object, float factor) {
    if (factor == 0.4f) {
        return object.AddComponent<Speed_0_4>();
    }
    if (factor == 0.6f) {
        return object.AddComponent<Speed_0_6>();
    }
    if (factor == 0.8f) {
        return object.AddComponent<Speed_0_8>();
    }
    return object.AddComponent<Speed_1_1>();
}

// What the zones left in the game state after a frame.
struct ZoneState {
    float kSpeed = 1.0f;
    int32_t keySpeed = 0;
    std::vector<int32_t> keys;
    std::vector<float> factors;
    // Floats are compared exactly: both walks should store the same factors, not merely close
    // ones.
    bool operator==(const ZoneState&) const = default;
};

std::string Describe(const ZoneState& s) {
    std::string text = "KSpeed " + std::to_string(s.kSpeed) + ", next key " + std::to_string(s.keySpeed) + ", list";
    // The keys and factors are parallel lists, and the loop relies on there being a factor for
    // each key.
    for (size_t i = 0; i < s.keys.size(); ++i) {
        text += " " + std::to_string(s.keys[i]) + ":" + std::to_string(s.factors[i]);
    }
    return text;
}

// The runner walks a path through the field, its body moved each frame; the zones are either triggers of their
// own, each with its zone script, or the grid behind one trigger. Returns the state after every frame.
class Walk {
public:
    using Script = std::function<void(int frame, engine::GameObject& runner)>;

    static std::vector<ZoneState> Through(bool asGrid, const std::vector<base::Vector3>& path, const Script& script,
                                          bool twoColliders = false) {
        // The state is static, so the second walk of a comparison would otherwise start with the
        // keys and entries of the first.
        GloballObj::ResetForTests();
        platform::HeadlessPlatform platform;
        engine::Rigidbody* body = nullptr;
        engine::GameObject* runner = nullptr;
        platform.GetEngine().Scenes().Register("Study map", [&](engine::Scene& scene) {
            if (asGrid) {
                engine::GameObject& zones = scene.CreateObject("Speed zones");
                const auto& grid = zones.AddComponent<SpeedZoneGrid>(field);
                const AxisBox& b = grid.Bounds();
                // The extra 2 m put the trigger's faces one metre outside the field on each side,
                // for example x from -1 to 10 around zones from 0 to 9. The runner's colliders are
                // thus inside the trigger before they reach an outer zone.
                zones.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{
                    (b.least + b.greatest) * 0.5f, b.greatest - b.least + base::Vector3{2, 2, 2}, true});
            } else {
                for (const SpeedZoneBox& zone : field) {
                    engine::GameObject& object = scene.CreateObject("Zone");
                    // The object stands at the middle of its box and the collider has no offset of
                    // its own, so the trigger covers the box exactly: the first zone has its
                    // centre at (2, 1.25, 2) and a size of 4 by 3.5 by 4.
                    object.GetTransform().SetPosition((zone.box.least + zone.box.greatest) * 0.5f);
                    object.AddComponent<engine::BoxCollider>(
                        engine::BoxColliderDef{{}, zone.box.greatest - zone.box.least, true});
                    AddZoneScript(object, zone.factor);
                }
            }
            runner = &scene.CreateObject("Runner");
            runner->GetTransform().SetPosition(path.front());
            runner->AddComponent<engine::CapsuleCollider>(engine::CapsuleColliderDef{{0, 0.9f, 0}, 0.35f, 1.8f});
            if (twoColliders) {
                // This sphere reaches 0.8 m ahead in z where the capsule reaches 0.35 m, so the
                // two cross a zone's edge in different frames.
                runner->AddComponent<engine::SphereCollider>(engine::SphereColliderDef{{0, 0.3f, 0.5f}, 0.3f});
            }
            body = &runner->AddComponent<engine::Rigidbody>(engine::RigidbodyDef{70.0f, false, true, true});
        });
        platform.Start("Study map");
        std::vector<ZoneState> states;
        for (size_t frame = 0; frame < path.size(); ++frame) {
            // The move is requested before the frame runs and the state is copied after it, so
            // states[i] belongs to path[i] in both walks.
            body->MovePosition(path[frame]);
            script(static_cast<int>(frame), *runner);
            platform.RunFrame();
            states.push_back(
                {GloballObj::KSpeed, GloballObj::KeySpeed, GloballObj::listSpeedInd, GloballObj::listSpeedK});
        }
        GloballObj::ResetForTests();
        return states;
    }
};

// From a to b in steps of about step metres.
void Line(std::vector<base::Vector3>& path, base::Vector3 a, base::Vector3 b, float step) {
    // The count is rounded up, so no step is longer than asked, and it is at least one, so equal
    // end points do not divide by zero. The first leg of 12 m at 0.13 m takes 93 steps and adds 94
    // points, both ends included.
    const int steps = std::max(1, static_cast<int>(std::ceil(base::Vector3::Distance(a, b) / step)));
    for (int k = 0; k <= steps; ++k) {
        path.push_back(base::Vector3::Lerp(a, b, static_cast<float>(k) / static_cast<float>(steps)));
    }
}

// Across the field's seams, along them, past its corners close enough for their rounding to count, and out.
std::vector<base::Vector3> FieldPath() {
    std::vector<base::Vector3> path;
    Line(path, {-2, 0, 2}, {10, 0, 2}, 0.13f);
    Line(path, {10, 0, 2}, {4.3f, 0, 8.3f}, 0.11f);
    Line(path, {4.3f, 0, 8.3f}, {-1, 0, 3.1f}, 0.17f);
    Line(path, {-1, 0, 3.1f}, {8.37f, 0, -0.37f}, 0.07f);
    // The end point lies 0.27 m from the strip's corner (9, 8) along both x and z, less than the
    // capsule's radius of 0.35, but about 0.38 m from it in a straight line. A test on bounds
    // alone would still count the strip there.
    Line(path, {8.37f, 0, -0.37f}, {9.27f, 0, 8.27f}, 0.09f);
    Line(path, {9.27f, 0, 8.27f}, {4.0f, 0, 5.0f}, 0.12f);
    // The last leg follows x = 4, the seam between the two 0.6 zones, so the runner touches both
    // sides at once.
    Line(path, {4.0f, 0, 5.0f}, {4.0f, 0, -2.0f}, 0.1f);
    return path;
}

void ExpectSameStates(const std::vector<ZoneState>& triggers, const std::vector<ZoneState>& grid) {
    ASSERT_EQ(triggers.size(), grid.size());
    int changes = 0;
    for (size_t frame = 0; frame < triggers.size(); ++frame) {
        // Stops at the first frame that differs, since later states build on it and would only
        // repeat the difference.
        ASSERT_EQ(grid[frame], triggers[frame])
            << "frame " << frame << ": triggers " << Describe(triggers[frame]) << ", grid " << Describe(grid[frame]);
        // The next key moves on when a zone is entered, so this counts frames with at least one
        // entry. Without the check below, two walks that touched nothing would also agree.
        changes += frame > 0 && triggers[frame].keySpeed != triggers[frame - 1].keySpeed ? 1 : 0;
    }
    EXPECT_GT(changes, 10) << "the walk should enter zones many times";
}

TEST(SpeedZoneGridTest, AWalkThroughTheFieldLeavesWhatTriggersOfTheirOwnLeave) {
    const auto nothing = [](int, engine::GameObject&) {};
    ExpectSameStates(Walk::Through(false, FieldPath(), nothing), Walk::Through(true, FieldPath(), nothing));
}

TEST(SpeedZoneGridTest, EveryColliderOfTheRunnerCounts) {
    const auto nothing = [](int, engine::GameObject&) {};
    ExpectSameStates(Walk::Through(false, FieldPath(), nothing, true), Walk::Through(true, FieldPath(), nothing, true));
}

TEST(SpeedZoneGridTest, AHiddenRunnerLeavesItsZonesAndEntersThemAgainWhenShown) {
    // Hidden in the middle of the first zone, shown again in the road.
    const auto hide = [](int frame, engine::GameObject& runner) {
        // At frame 30 the runner is at about x = 1.9, z = 2, with the whole capsule inside the
        // first zone.
        if (frame == 30) {
            runner.SetActive(false);
        }
        if (frame == 110) {
            runner.SetActive(true);
        }
    };
    const std::vector<ZoneState> grid = Walk::Through(true, FieldPath(), hide);
    ExpectSameStates(Walk::Through(false, FieldPath(), hide), grid);
    // Frame 40 falls within the hidden stretch, so the zone must have been left although the
    // runner never walked out of it.
    EXPECT_EQ(grid[40].kSpeed, 1.0f);
    EXPECT_TRUE(grid[40].keys.empty());
}

TEST(SpeedZoneGridTest, LooksUpTheZonesAShapeOverlapsInZoneOrder) {
    const SpeedZoneGrid grid(field);
    EXPECT_EQ(grid.ZoneCount(), field.size());
    EXPECT_FLOAT_EQ(grid.Bounds().greatest.x, 9.0f);
    std::vector<uint32_t> zones;
    ColliderReach reach;
    reach.rounded = true;
    reach.radius = 0.5f;
    // On the corner where the two slow zones, the road and the first zone meet.
    reach.a = reach.b = {4.1f, 1, 3.9f};
    // The bounds have to be kept in step with the sphere by hand: centre plus and minus 0.5, so
    // 4.1 gives 3.6 to 4.6.
    reach.bounds = {{3.6f, 0.5f, 3.4f}, {4.6f, 1.5f, 4.4f}};
    grid.ZonesOverlapping(reach, zones);
    EXPECT_EQ(zones, (std::vector<uint32_t>{0, 1, 2, 3}));
    reach.a = reach.b = {20, 1, 20};
    reach.bounds = {{19.5f, 0.5f, 19.5f}, {20.5f, 1.5f, 20.5f}};
    // The same vector still holds four zones from the first query, so an empty result also shows
    // that a query replaces the old contents.
    grid.ZonesOverlapping(reach, zones);
    EXPECT_TRUE(zones.empty());
}

}  // namespace
}  // namespace kite::game
