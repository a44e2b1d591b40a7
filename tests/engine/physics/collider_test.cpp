// Colliders: unusable defs, where shapes end up in the world (raycasts), and what they take part in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/quaternion.h"
#include "engine/physics/cylinder_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"
#include "physics_test_scene.h"

namespace kite::engine {
namespace {

using base::Quaternion;
using base::Vector3;
using ::testing::HasSubstr;
using testing::PhysicsTestScene;

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

// One unusable def: `add` puts the collider on the object, `problem` is a part of the text
// DefProblem must contain, and `value` and `expected` show what the collider uses instead. The
// getters return different types, so each `value` casts to the collider its own `add` made and
// yields a float.
struct DefCase {
    const char* name;
    std::function<Collider&(GameObject&)> add;
    const char* problem;
    // Reads back the value that replaced the unusable one.
    std::function<float(const Collider&)> value;
    float expected;
};

BoxColliderDef BoxOf(Vector3 size) {
    BoxColliderDef def;
    def.size = size;
    return def;
}

// Numbers that are too small become minColliderSize, while NaN and infinity fall back to an
// ordinary value such as 1 or 0.5. The lambdas in `value` cast without a check, so a new row must
// name the same collider type in both.
const DefCase defCases[] = {
    {"BoxOfZeroWidth",
     [](GameObject& o) -> Collider& {
         return o.AddComponent<BoxCollider>(BoxOf({0.0f, 1.0f, 1.0f}));
     },
     "size x 0 is too small; using 0.01", [](const Collider& c) { return static_cast<const BoxCollider&>(c).Size().x; },
     minColliderSize},
    {"BoxOfNegativeHeight",
     [](GameObject& o) -> Collider& {
         return o.AddComponent<BoxCollider>(BoxOf({1.0f, -2.0f, 1.0f}));
     },
     "size y -2 is too small", [](const Collider& c) { return static_cast<const BoxCollider&>(c).Size().y; },
     minColliderSize},
    {"BoxOfNaNDepth",
     [](GameObject& o) -> Collider& {
         return o.AddComponent<BoxCollider>(BoxOf({1.0f, 1.0f, nan}));
     },
     "size z NaN is not a number; using 1",
     [](const Collider& c) { return static_cast<const BoxCollider&>(c).Size().z; }, 1.0f},
    {"SphereOfNegativeRadius",
     [](GameObject& o) -> Collider& {
         SphereColliderDef def;
         def.radius = -1.0f;
         return o.AddComponent<SphereCollider>(def);
     },
     "radius -1 is too small", [](const Collider& c) { return static_cast<const SphereCollider&>(c).Radius(); },
     minColliderSize},
    {"CapsuleShorterThanItsEnds",
     [](GameObject& o) -> Collider& {
         // Two end caps of radius 0.5 need a height of at least 1, so 0.4 is raised to 1 and the
         // radius stays.
         CapsuleColliderDef def;
         def.radius = 0.5f;
         def.height = 0.4f;
         return o.AddComponent<CapsuleCollider>(def);
     },
     "height 0.4 is less than twice the radius; using 1",
     [](const Collider& c) { return static_cast<const CapsuleCollider&>(c).Height(); }, 1.0f},
    {"CylinderOfInfiniteRadius",
     [](GameObject& o) -> Collider& {
         CylinderColliderDef def;
         def.radius = infinity;
         return o.AddComponent<CylinderCollider>(def);
     },
     "radius Infinity is not a number; using 0.5",
     [](const Collider& c) { return static_cast<const CylinderCollider&>(c).Radius(); }, 0.5f},
    {"CentreOfNaN",
     [](GameObject& o) -> Collider& {
         SphereColliderDef def;
         def.center = {nan, 0.0f, 0.0f};
         return o.AddComponent<SphereCollider>(def);
     },
     "centre is not a finite point; using (0, 0, 0)", [](const Collider& c) { return c.Center().x; }, 0.0f},
    {"HeightfieldOfOneColumn",
     [](GameObject& o) -> Collider& {
         HeightfieldColliderDef def;
         def.columns = 1;
         def.rows = 5;
         def.heights.assign(5, 3.0f);
         return o.AddComponent<HeightfieldCollider>(std::move(def));
     },
     "a grid of 1 x 5 samples is too small; using a flat 2 x 2 grid",
     [](const Collider& c) { return static_cast<float>(static_cast<const HeightfieldCollider&>(c).Columns()); }, 2.0f},
    {"HeightfieldMissingHeights",
     [](GameObject& o) -> Collider& {
         HeightfieldColliderDef def;
         def.columns = 3;
         def.rows = 3;
         // Five heights fill indices 0 to 4 of the 3 x 3 grid. Column 2, row 2 is index 8, so it
         // reads 0 and not the 2 given to the others.
         def.heights.assign(5, 2.0f);
         return o.AddComponent<HeightfieldCollider>(std::move(def));
     },
     "5 heights for 9 samples; missing ones are 0",
     [](const Collider& c) { return static_cast<const HeightfieldCollider&>(c).HeightAt(2, 2); }, 0.0f},
    {"HeightfieldWithNaNHeight",
     [](GameObject& o) -> Collider& {
         HeightfieldColliderDef def;
         def.columns = 2;
         def.rows = 2;
         // Heights are stored row by row, so index 1 is column 1, row 0, the sample read back
         // below.
         def.heights = {1.0f, nan, 1.0f, 1.0f};
         return o.AddComponent<HeightfieldCollider>(std::move(def));
     },
     "1 of the heights are not numbers; using 0",
     [](const Collider& c) { return static_cast<const HeightfieldCollider&>(c).HeightAt(1, 0); }, 0.0f},
    {"HeightfieldOfZeroCells",
     [](GameObject& o) -> Collider& {
         HeightfieldColliderDef def;
         def.columns = 2;
         def.rows = 2;
         def.cellSize = 0.0f;
         def.heights.assign(4, 0.0f);
         return o.AddComponent<HeightfieldCollider>(std::move(def));
     },
     "cell size 0 is too small",
     [](const Collider& c) { return static_cast<const HeightfieldCollider&>(c).CellSize(); }, minColliderSize},
    {"MeshWithBadTriangles",
     [](GameObject& o) -> Collider& {
         MeshColliderDef def;
         def.vertices = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {nan, 0.0f, 0.0f}};
         // Fourteen indices make four triangles and leave two over. Only 0 1 2 is kept: 0 1 7
         // points past the four vertices, 0 1 3 uses the NaN vertex, and 0 0 1 repeats a corner.
         def.indices = {0, 1, 2, 0, 1, 7, 0, 1, 3, 0, 0, 1, 2, 1};
         return o.AddComponent<MeshCollider>(std::move(def));
     },
     "2 indices left over after the last triangle; 3 triangles dropped",
     [](const Collider& c) { return static_cast<float>(static_cast<const MeshCollider&>(c).TriangleCount()); }, 1.0f},
    {"MeshWithNoTriangle",
     [](GameObject& o) -> Collider& {
         MeshColliderDef def;
         def.vertices = {{0.0f, 0.0f, 0.0f}};
         return o.AddComponent<MeshCollider>(std::move(def));
     },
     "no usable triangle; the mesh collides with nothing",
     [](const Collider& c) { return static_cast<float>(static_cast<const MeshCollider&>(c).TriangleCount()); }, 0.0f},
};

class ColliderDefTest : public ::testing::TestWithParam<DefCase> {};

// Runs each def in a scene with a floor and a walking body, so that a bad collider is shown to
// affect neither the frames after it nor the movement of others.
TEST_P(ColliderDefTest, UnusableValuesAreReplacedAndLoggedOnceAndTheWorldGoesOn) {
    const DefCase& c = GetParam();
    PhysicsTestScene test;
    test.Floor();
    Collider& collider = c.add(test.Object("Bad", {0.0f, 5.0f, 0.0f}));
    EXPECT_THAT(collider.DefProblem(), HasSubstr(c.problem));
    // Exact comparison works because the replacements are stored as given, not computed.
    EXPECT_EQ(c.value(collider), c.expected);
    Rigidbody& runner = test.Runner({3.0f, 0.0f, 0.0f});
    for (int frame = 0; frame < 20; ++frame) {
        // Twenty moves of 0.1 m take the runner from z = 0 to 2. It walks at x = 3, to the side of
        // the bad collider at x = 0.
        runner.MovePosition(runner.Position() + Vector3{0.0f, 0.0f, 0.1f});
        test.RunFrames(1);
    }
    EXPECT_NEAR(runner.Position().z, 2.0f, 1e-4f);
    int lines = 0;
    for (const std::string& line : test.LogLines().Lines()) {
        lines += line.find("Physics: collider on \"Bad\"") != std::string::npos ? 1 : 0;
    }
    // The count is taken after all twenty frames, so a message repeated on every frame would fail
    // here.
    EXPECT_EQ(lines, 1) << ::testing::PrintToString(test.LogLines().Lines());
}

INSTANTIATE_TEST_SUITE_P(Table, ColliderDefTest, ::testing::ValuesIn(defCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first solid hit straight down from 50 m above (x, z).
std::optional<RaycastHit> Down(PhysicsTestScene& test, float x, float z) {
    // The ray is 100 m long and so ends at y = -50. The result is empty on a miss, so callers that
    // dereference it directly rely on something being there.
    return test.Physics().Raycast({x, 50.0f, z}, Vector3::Down(), 100.0f);
}

struct GroundCase {
    float x;
    float z;
    float height;
};

// With a cell size of 2, column c lies at x = 100 + 2c and row r at z = 200 + 2r, and the object's
// own height of 5 is added. At (102, 201) that is column 1, halfway between rows 0 and 1: (1 + 11)
// / 2 + 5 = 11. The corner points sit 0.001 inside the border so that the rays do not run along
// the very edge.
TEST(ColliderTest, HeightfieldColumnsRunEastAndRowsNorthFromTheObjectsPosition) {
    PhysicsTestScene test;
    HeightfieldColliderDef def;
    def.columns = 3;
    def.rows = 3;
    def.cellSize = 2.0f;
    // Column c, row r: c + 10 r.
    def.heights = {0.0f, 1.0f, 2.0f, 10.0f, 11.0f, 12.0f, 20.0f, 21.0f, 22.0f};
    test.Object("Terrain", {100.0f, 5.0f, 200.0f}).AddComponent<HeightfieldCollider>(std::move(def));
    // Samples, and points on grid lines, which both ways of splitting a cell into triangles share.
    const GroundCase cases[] = {{102.0f, 202.0f, 16.0f},    {102.0f, 201.0f, 11.0f},     {101.0f, 202.0f, 15.5f},
                                {100.001f, 200.001f, 5.0f}, {103.999f, 203.999f, 27.0f}, {103.999f, 200.001f, 7.0f},
                                {100.001f, 203.999f, 25.0f}};
    for (const GroundCase& c : cases) {
        const std::optional<RaycastHit> hit = Down(test, c.x, c.z);
        ASSERT_TRUE(hit.has_value()) << c.x << ", " << c.z;
        EXPECT_NEAR(hit->point.y, c.height, 0.01f) << c.x << ", " << c.z;
        EXPECT_NE(hit->collider, nullptr);
    }
    // The grid covers x from 100 to 104 and z from 200 to 204; these two points lie just outside
    // it.
    EXPECT_FALSE(Down(test, 99.0f, 201.0f).has_value());
    EXPECT_FALSE(Down(test, 102.0f, 204.5f).has_value());
}

// No frame is run between a change and the ray that follows, so a raycast has to see the
// transforms as they are at the time of the call.
TEST(ColliderTest, ShapesTurnAndScaleWithTheirObjectAndFollowItWhenItMoves) {
    PhysicsTestScene test;
    GameObject& beam = test.Box("Beam", {0.0f, 0.0f, 0.0f}, {4.0f, 1.0f, 1.0f});
    beam.GetTransform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // After the quarter turn the 4 m side runs along z: 1.5 is within its half length of 2, while
    // 1.5 along x is beyond the half width of 0.5.
    EXPECT_NEAR(Down(test, 0.0f, 1.5f)->point.y, 0.5f, 1e-4f);
    EXPECT_FALSE(Down(test, 1.5f, 0.0f).has_value());

    GameObject& ball = test.Object("Ball", {10.0f, 0.0f, 0.0f});
    ball.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    SphereColliderDef sphere;
    sphere.center = {0.0f, 1.0f, 0.0f};
    ball.AddComponent<SphereCollider>(sphere);
    // Centre and radius both doubled: the top of the ball is at 2 + 1.
    EXPECT_NEAR(Down(test, 10.0f, 0.0f)->point.y, 3.0f, 1e-4f);

    beam.GetTransform().SetPosition({0.0f, 7.0f, 0.0f});
    EXPECT_NEAR(Down(test, 0.0f, 1.5f)->point.y, 7.5f, 1e-4f);
    // Back at scale 1 the centre is at 1 and the radius is 0.5, so the top falls from 3 to 1.5.
    ball.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    EXPECT_NEAR(Down(test, 10.0f, 0.0f)->point.y, 1.5f, 1e-4f);
    ball.SetActive(false);
    EXPECT_FALSE(Down(test, 10.0f, 0.0f).has_value());
}

TEST(ColliderTest, RaysHitSolidsAndBodiesButNotTriggers) {
    PhysicsTestScene test;
    test.Floor();
    // The last argument makes this a trigger. It stands between y = 0 and 4 right above the
    // origin, so the ray to the floor has to pass through it.
    test.Box("Zone", {0.0f, 2.0f, 0.0f}, {4.0f, 4.0f, 4.0f}, true);
    Rigidbody& runner = test.Runner({5.0f, 0.0f, 0.0f});
    test.RunFrames(1);
    const std::optional<RaycastHit> ground = Down(test, 0.0f, 0.0f);
    ASSERT_TRUE(ground.has_value());
    EXPECT_EQ(ground->collider->GetGameObject().Name(), "Floor");
    EXPECT_NEAR(ground->distance, 50.0f, 1e-4f);
    EXPECT_NEAR(ground->normal.y, 1.0f, 1e-5f);
    const std::optional<RaycastHit> head = Down(test, 5.0f, 0.0f);
    ASSERT_TRUE(head.has_value());
    EXPECT_EQ(head->collider, runner.GetGameObject().GetComponent<Collider>());
    // A runner's position is at its feet, so its head is at runnerHeight when it stands on the
    // floor.
    EXPECT_NEAR(head->point.y, testing::runnerHeight, 0.01f);
    // A ray straight down from here would meet the floor after 1 m, so these two miss only because
    // of the zero direction and the NaN length.
    EXPECT_FALSE(test.Physics().Raycast({0.0f, 1.0f, 0.0f}, Vector3::Zero(), 10.0f).has_value());
    EXPECT_FALSE(test.Physics().Raycast({0.0f, 1.0f, 0.0f}, Vector3::Down(), nan).has_value());
}

// The collider is added before the Rigidbody, so it has to be judged again when the body arrives.
// The body itself still moves; only the shape is kept out of it.
TEST(ColliderTest, HeightfieldsAndMeshesUnderABodyStayStaticWithALogLine) {
    PhysicsTestScene test;
    GameObject& object = test.Object("Odd", {0.0f, 0.0f, 0.0f});
    HeightfieldColliderDef def;
    def.columns = 2;
    def.rows = 2;
    def.heights.assign(4, 0.0f);
    object.AddComponent<HeightfieldCollider>(std::move(def));
    RigidbodyDef body;
    body.useGravity = true;
    Rigidbody& rigidbody = object.AddComponent<Rigidbody>(body);
    test.RunFrames(10);
    EXPECT_TRUE(test.LogLines().Contains("heightfields and meshes cannot move with a Rigidbody; it stays static"));
    // The body fell, the ground it carries did not.
    EXPECT_LT(rigidbody.Position().y, -0.1f);
    EXPECT_TRUE(Down(test, 0.5f, 0.5f).has_value());
}

// A box one metre high whose top stands at 0.5 above its object, on an object two levels down:
// "Root" > "Arm" > "Box". What each case does to the chain after the box has been taken in, and where a ray straight
// down at x = 0 then meets the box (no hit: nullopt).
// Rays meet small boxes a little above their faces, within Bullet's collision margin.
constexpr float rayTolerance = 0.02f;

// `change` gets the scene and finds its objects by name, because each case runs twice and builds
// new objects each time.
struct ChainCase {
    const char* name;
    std::function<void(Scene&)> change;
    std::optional<float> top;
};

// The result of Find is dereferenced unchecked, so the named object must exist and be findable at
// the time of the call.
Transform& Of(Scene& scene, const char* name) {
    return scene.Find(name)->GetTransform();
}

// A change that calls one setter of the named object's transform.
std::function<void(Scene&)> Sets(const char* name, void (Transform::*setter)(Vector3), Vector3 value) {
    // Only the pointer to the name is captured, and the function runs long after this call
    // returns, so pass string literals.
    return [name, setter, value](Scene& scene) { (Of(scene, name).*setter)(value); };
}

// All three objects start at the origin, so moving the root by 4 lifts the top to 4.5, and
// doubling the root's scale doubles 0.5 to 1.
const ChainCase chainCases[] = {
    {"nothing", [](Scene&) {}, 0.5f},
    {"root moved", Sets("Root", &Transform::SetPosition, {0.0f, 4.0f, 0.0f}), 4.5f},
    {"arm moved", Sets("Arm", &Transform::SetLocalPosition, {0.0f, 2.0f, 0.0f}), 2.5f},
    {"root scaled", Sets("Root", &Transform::SetLocalScale, {2.0f, 2.0f, 2.0f}), 1.0f},
    {"arm turned over",
     [](Scene& s) {
         GameObject& arm = *s.Find("Arm");
         // The turned arm takes the box to x = 3, where it covers 2.5 to 3.5, so the ray at x = 0
         // finds nothing.
         arm.GetTransform().SetLocalPosition({3.0f, 0.0f, 0.0f});
         arm.GetTransform().SetRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
     },
     std::nullopt},
    {"put under a raised object",
     [](Scene& s) {
         GameObject& shelf = s.CreateObject("Shelf");
         shelf.GetTransform().SetPosition({0.0f, 6.0f, 0.0f});
         // Passing false keeps the local position, so the box moves up with its new parent to 6 +
         // 0.5. Keeping its world position would leave the top at 0.5.
         s.Find("Box")->SetParent(&shelf, false);
     },
     6.5f},
    {"root hidden", [](Scene& s) { s.Find("Root")->SetActive(false); }, std::nullopt},
    {"root hidden and shown",
     [](Scene& s) {
         s.Find("Root")->SetActive(false);
         // The root is inactive by now, so it has to be looked up with the call that includes
         // inactive objects.
         s.FindIncludingInactive("Root")->SetActive(true);
     },
     0.5f},
    {"made a trigger", [](Scene& s) { s.Find("Box")->GetComponent<Collider>()->SetTrigger(true); }, std::nullopt},
    {"root destroyed", [](Scene& s) { s.Destroy(*s.Find("Root")); }, std::nullopt},
};

class ColliderChainTest : public ::testing::TestWithParam<ChainCase> {};

// Each way of changing gets a fresh scene, since most changes cannot be undone for a second run.
// The ray is cast only after frames have run, unlike in the test of shapes that follow their
// object.
TEST_P(ColliderChainTest, StaticCollidersFollowChangesAnywhereUpTheirChainOnceTakenIn) {
    const ChainCase& c = GetParam();
    // Changed by hand between frames, and by a script during a physics step: the box must follow both ways.
    for (const bool byScript : {false, true}) {
        PhysicsTestScene test;
        Scene& scene = test.GetScene();
        GameObject& root = scene.CreateObject("Root");
        GameObject& arm = scene.CreateObject("Arm", &root);
        GameObject& box = scene.CreateObject("Box", &arm);
        BoxColliderDef def;
        def.size = {1.0f, 1.0f, 1.0f};
        box.AddComponent<BoxCollider>(def);
        // The box has to be in the physics world before the change; otherwise the case would only
        // test how a collider is first added. The ray below confirms the starting height.
        test.RunFrames(2);
        ASSERT_NEAR(Down(test, 0.0f, 0.0f)->point.y, 0.5f, rayTolerance);
        if (byScript) {
            // Applies the change from inside a physics step, and only in the first one. Two frames
            // may hold more than one step, and a repeat would look up a root that some cases have
            // already hidden or destroyed.
            class Changer final : public Behaviour {
            public:
                explicit Changer(const std::function<void(Scene&)>& change) : change_(change) {}
                void OnPhysicsStep() override {
                    if (!done_) {
                        done_ = true;
                        change_(CurrentScene());
                    }
                }

            private:
                // A reference and not a copy, so the function handed in must outlive the
                // component.
                const std::function<void(Scene&)>& change_;
                bool done_ = false;
            };
            // The script sits on an object of its own outside the chain, so hiding or destroying
            // the root does not take it away too.
            scene.CreateObject("Changer").AddComponent<Changer>(c.change);
            test.RunFrames(2);
        } else {
            c.change(scene);
            test.RunFrames(1);
        }
        const std::optional<RaycastHit> hit = Down(test, 0.0f, 0.0f);
        const std::string how = std::string(c.name) + (byScript ? ", by a script" : ", by hand");
        // Stops the test if only one of the two has a value, so the dereferences below are reached
        // only when both do.
        ASSERT_EQ(hit.has_value(), c.top.has_value()) << how;
        if (c.top.has_value()) {
            EXPECT_NEAR(hit->point.y, *c.top, rayTolerance) << how;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ColliderChainTest, ::testing::ValuesIn(chainCases),
                         [](const ::testing::TestParamInfo<ChainCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the spaces are replaced.
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// The hat starts as a static box and must leave the static world when it is put under the runner.
// After that, rays must still report the hat's own collider, although the runner's body carries
// it.
TEST(ColliderTest, AStaticColliderMovedUnderABodyAfterItWasTakenInMovesWithTheBody) {
    PhysicsTestScene test;
    test.Floor();
    Rigidbody& runner = test.Runner({0.0f, 0.0f, 0.0f});
    GameObject& hat = test.Box("Hat", {20.0f, 0.5f, 0.0f}, {0.4f, 0.2f, 0.4f});
    test.RunFrames(2);
    ASSERT_NEAR(Down(test, 20.0f, 0.0f)->point.y, 0.6f, rayTolerance);
    hat.SetParent(&runner.GetGameObject(), false);
    hat.GetTransform().SetLocalPosition({0.0f, 2.5f, 0.0f});
    // Lets the hat join the body before the runner moves, so that the move has to carry it along.
    test.RunFrames(1);
    runner.MovePosition({5.0f, 0.0f, 0.0f});
    test.RunFrames(2);
    // Gone from where it stood, and carried on the runner's head.
    EXPECT_EQ(Down(test, 20.0f, 0.0f)->collider->GetGameObject().Name(), "Floor");
    const std::optional<RaycastHit> top = Down(test, runner.Position().x, 0.0f);
    ASSERT_TRUE(top.has_value());
    EXPECT_EQ(top->collider, hat.GetComponent<Collider>());
    // The hat's centre is 2.5 above the runner's feet and its half height is 0.1, which gives 2.6.
    EXPECT_NEAR(top->point.y, runner.Position().y + 2.6f, 0.01f);
}

// Hides, destroys, shows and moves single posts and checks the whole row after each round, so a
// change to one post that disturbs its neighbours is noticed.
TEST(ColliderTest, StaticSolidsSideBySideAreEachHitAsThemselvesWhileOthersAmongThemComeAndGo) {
    PhysicsTestScene test;
    test.Floor();
    // Posts a metre high every 6 m, with others between them coming and going; the row spans several stretches of
    // ground that the world keeps together.
    std::vector<GameObject*> posts;
    for (int i = 0; i < 15; ++i) {
        // Post i stands at 6i - 42, so the row runs from -42 to 42 with post 7 at the origin.
        const auto x = static_cast<float>(6 * i - 42);
        posts.push_back(&test.Box("Post" + std::to_string(i), {x, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f}));
    }
    // Expects a ray at every place to hit either the post itself at height 1 or the floor at 0. A
    // missing hit ends only this lambda, not the test. The row must be in its usual place, since a
    // raised post would fail the height check.
    const auto expectRow = [&](const std::string& when) {
        for (size_t i = 0; i < posts.size(); ++i) {
            const auto x = static_cast<float>(6 * static_cast<int>(i) - 42);
            const std::optional<RaycastHit> hit = Down(test, x, 0.0f);
            ASSERT_TRUE(hit.has_value()) << when;
            const bool standing = posts[i] != nullptr && posts[i]->ActiveInHierarchy();
            EXPECT_EQ(hit->collider->GetGameObject().Name(), standing ? "Post" + std::to_string(i) : "Floor")
                << when << ", post " << i;
            EXPECT_NEAR(hit->point.y, standing ? 1.0f : 0.0f, rayTolerance) << when << ", post " << i;
        }
    };
    test.RunFrames(1);
    expectRow("all standing");
    for (const size_t i : {0, 5, 7, 14}) {
        posts[i]->SetActive(false);
    }
    test.GetScene().Destroy(*posts[9]);
    // The slot stays in the list as null, so the other indices still match their positions and
    // expectRow does not touch the destroyed object.
    posts[9] = nullptr;
    test.RunFrames(1);
    expectRow("some hidden, one destroyed");
    posts[7]->SetActive(true);
    posts[0]->SetActive(true);
    // Post 3 belongs at 18 - 42 = -24. Raised to 2.5 its top is at 3, which is checked apart from
    // the row before the post goes back down.
    posts[3]->GetTransform().SetPosition({-24.0f, 2.5f, 0.0f});
    test.RunFrames(1);
    const std::optional<RaycastHit> raised = Down(test, -24.0f, 0.0f);
    ASSERT_TRUE(raised.has_value());
    EXPECT_EQ(raised->collider->GetGameObject().Name(), "Post3");
    EXPECT_NEAR(raised->point.y, 3.0f, rayTolerance);
    posts[3]->GetTransform().SetPosition({-24.0f, 0.5f, 0.0f});
    test.RunFrames(1);
    // Posts 5 and 14 are still hidden and 9 is gone, so this round expects the floor in three
    // places.
    expectRow("some shown again, one moved back");
}

}  // namespace
}  // namespace kite::engine
