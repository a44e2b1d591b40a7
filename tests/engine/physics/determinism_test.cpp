// Two identical runs of a busy scene give bit-identical positions, step after step.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "base/quaternion.h"
#include "base/rng.h"
#include "engine/physics/cylinder_collider.h"
#include "engine/physics/sphere_collider.h"
#include "physics_test_scene.h"

namespace kite::engine {
namespace {

using base::Vector3;
using testing::PhysicsTestScene;
using testing::Walker;

// Pushes its body around with a force that turns with time, as the force-driven test controller does.
class Pusher final : public Behaviour {
public:
    // Looks the body up once, so the Rigidbody must be on the object before this component is
    // added.
    void OnCreate() override { body_ = GetGameObject().GetComponent<Rigidbody>(); }
    void OnFrame() override {
        ++frames_;
        // The angle comes from a count of frames and not from a clock, so both runs get the same
        // forces. At 0.05 radians a frame the push makes a full circle in about 126 frames.
        const float turn = static_cast<float>(frames_) * 0.05f;
        body_->AddForce(Vector3{std::sin(turn), 0.0f, std::cos(turn)} * 400.0f);
    }

private:
    Rigidbody* body_ = nullptr;
    int frames_ = 0;
};

// Builds the scene from nothing and returns its movement as raw bits: 300 frames of 8 bodies with
// 7 floats each, 16800 words. One frame takes 56 words, so the last frame starts 56 from the end,
// which the test uses.
std::vector<uint32_t> RunBusyScene() {
    PhysicsTestScene test;
    test.Terrain(60, 60, [](float x) { return 2.0f * std::sin(x * 0.2f); });
    // The fixed seed gives both runs the same layout. The draws inside braces are evaluated from
    // left to right, so their order is fixed as well.
    base::Rng rng(7);
    for (int i = 0; i < 40; ++i) {
        CylinderColliderDef trunk;
        trunk.radius = rng.Range(0.1f, 0.4f);
        trunk.height = 10.0f;
        test.Object("Tree", {rng.Range(5.0f, 55.0f), 0.0f, rng.Range(5.0f, 55.0f)})
            .AddComponent<CylinderCollider>(trunk);
        test.Box("Zone", {rng.Range(5.0f, 55.0f), 1.0f, rng.Range(5.0f, 55.0f)}, {3.0f, 4.0f, 3.0f}, true);
    }
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 3; ++i) {
        Rigidbody& runner = test.Runner({5.0f + 2.0f * static_cast<float>(i), 4.0f, 5.0f});
        runner.GetGameObject().AddComponent<Walker>(Vector3{4.0f, 0.0f, 3.0f + static_cast<float>(i)});
        bodies.push_back(&runner);
    }
    for (int i = 0; i < 4; ++i) {
        // Each crate starts 1.1 higher and 0.3 further along x than the one before, tilted by
        // another 10 degrees, so they land on each other off centre and tumble.
        GameObject& crate =
            test.Box("Crate", {20.0f + static_cast<float>(i) * 0.3f, 6.0f + 1.1f * static_cast<float>(i), 20.0f},
                     {1.0f, 1.0f, 1.0f});
        crate.GetTransform().SetRotation(base::Quaternion::Euler(10.0f * static_cast<float>(i), 20.0f, 5.0f));
        bodies.push_back(&crate.AddComponent<Rigidbody>(RigidbodyDef{}));
    }
    GameObject& ball = test.Object("Ball", {30.0f, 5.0f, 30.0f});
    SphereColliderDef sphere;
    sphere.radius = 0.5f;
    ball.AddComponent<SphereCollider>(sphere);
    bodies.push_back(&ball.AddComponent<Rigidbody>(RigidbodyDef{}));
    ball.AddComponent<Pusher>();

    std::vector<uint32_t> bits;
    for (int frame = 0; frame < 300; ++frame) {
        test.RunFrames(1);
        for (const Rigidbody* body : bodies) {
            const Vector3 p = body->Position();
            const base::Quaternion q = body->Rotation();
            for (const float value : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) {
                uint32_t word = 0;
                // Compares bits rather than values: == would treat 0 and -0 as equal, and a NaN as
                // different from itself.
                std::memcpy(&word, &value, sizeof(word));
                bits.push_back(word);
            }
        }
    }
    return bits;
}

TEST(DeterminismTest, TwoIdenticalRunsGiveBitIdenticalPositions) {
    const std::vector<uint32_t> first = RunBusyScene();
    const std::vector<uint32_t> second = RunBusyScene();
    // Must hold before the loop, which indexes both lists by the length of the first.
    ASSERT_EQ(first.size(), second.size());
    size_t differing = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        // Counting the differences gives a single failure with their number instead of one for
        // each word.
        differing += first[i] != second[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u);
    // The scene did move: the runners walked and the crates fell.
    EXPECT_NE(first[0], first[first.size() - size_t{8} * 7]);
}

}  // namespace
}  // namespace kite::engine
