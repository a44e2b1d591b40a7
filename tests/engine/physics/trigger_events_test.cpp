// Trigger enter and exit events for a runner crossing trigger volumes, in the order the physics world promises.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/sphere_collider.h"
#include "physics_test_scene.h"
#include "trigger_recorder.h"

namespace kite::engine {
namespace {

using base::Vector3;
using ::testing::ElementsAreArray;
using testing::PhysicsTestScene;
using testing::Recorder;

// Destroys an object from its OnFrame, after that frame's physics step, when asked to.
class Destroyer final : public Behaviour {
public:
    void OnFrame() override {
        if (target != nullptr) {
            CurrentScene().Destroy(*target);
            target = nullptr;
        }
    }

    GameObject* target = nullptr;
};

// A runner on flat ground at x = 0 and trigger boxes across its way along x, 4 m wide and 3.5 m tall.
class TriggerScene : public PhysicsTestScene {
public:
    TriggerScene() {
        Floor();
        runner = &Runner({0.0f, 0.0f, 0.0f});
        runner->GetGameObject().AddComponent<Recorder>(lines);
        destroyer = &Object("Destroyer", {0.0f, -50.0f, 0.0f}).AddComponent<Destroyer>();
    }

    GameObject& Trigger(const std::string& name, float fromX, float toX) {
        GameObject& trigger = Box(name, {(fromX + toX) * 0.5f, 1.25f, 0.0f}, {toX - fromX, 3.5f, 4.0f}, true);
        trigger.AddComponent<Recorder>(lines);
        return trigger;
    }

    // One frame per position, the runner moved there by MovePosition before each.
    void WalkTo(float toX, float perFrame = 0.25f) {
        float x = runner->Position().x;
        while (x + perFrame * 0.5f < toX) {
            x += perFrame;
            runner->MovePosition({x, 0.0f, 0.0f});
            RunFrames(1);
        }
    }

    Rigidbody* runner = nullptr;
    Destroyer* destroyer = nullptr;
    std::vector<std::string> lines;
};

using TriggerCase = testing::RecordedCase<TriggerScene>;

class TriggerEventsTest : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(TriggerEventsTest, EventsMatchTheTable) {
    testing::ExpectRecorded(GetParam());
}

// The runner's capsule reaches 0.3 m ahead of its position: at 0.25 m a frame it touches a box starting at 2 in
// frame 7 (x = 1.75) and leaves one ending at 4 in frame 18 (x = 4.5).
const TriggerCase triggerCases[] = {
    {"CrossingOverlappingTriggers",
     [](TriggerScene& s) {
         s.Trigger("A", 2.0f, 4.0f);
         s.Trigger("B", 3.0f, 6.0f);
         s.WalkTo(8.0f);
     },
     {"f7 A enter Runner", "f7 Runner enter A", "f11 B enter Runner", "f11 Runner enter B", "f18 A exit Runner",
      "f18 Runner exit A", "f26 B exit Runner", "f26 Runner exit B"}},
    {"TwoEnteredInOneStepInIdOrder",
     [](TriggerScene& s) {
         s.Trigger("Late", 2.0f, 5.0f);
         s.Trigger("Early", 2.0f, 4.0f);
         s.WalkTo(6.0f);
     },
     {"f7 Late enter Runner", "f7 Runner enter Late", "f7 Early enter Runner", "f7 Runner enter Early",
      "f18 Early exit Runner", "f18 Runner exit Early", "f22 Late exit Runner", "f22 Runner exit Late"}},
    {"ExitsComeBeforeEntersInOneStep",
     [](TriggerScene& s) {
         s.Trigger("Next", 5.0f, 7.0f);
         s.Trigger("A", 2.0f, 4.0f);
         s.WalkTo(3.0f);
         s.WalkTo(6.0f, 3.0f);
     },
     {"f7 A enter Runner", "f7 Runner enter A", "f13 A exit Runner", "f13 Runner exit A", "f13 Next enter Runner",
      "f13 Runner enter Next"}},
    {"LeavingByTeleport",
     [](TriggerScene& s) {
         s.Trigger("A", 2.0f, 4.0f);
         s.WalkTo(3.0f);
         s.runner->GetTransform().SetPosition({20.0f, 0.0f, 0.0f});
         s.RunFrames(2);
         s.runner->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
         s.RunFrames(2);
     },
     {"f7 A enter Runner", "f7 Runner enter A", "f13 A exit Runner", "f13 Runner exit A", "f15 A enter Runner",
      "f15 Runner enter A"}},
    {"TriggerSwitchedToSolidWhileInside",
     [](TriggerScene& s) {
         GameObject& a = s.Trigger("A", 2.0f, 4.0f);
         s.WalkTo(3.0f);
         a.GetComponent<Collider>()->SetTrigger(false);
         s.RunFrames(3);
     },
     {"f7 A enter Runner", "f7 Runner enter A", "f13 A exit Runner", "f13 Runner exit A"}},
    {"TriggerDestroyedBeforeTheStep",
     [](TriggerScene& s) {
         s.Trigger("A", 2.0f, 4.0f);
         GameObject& b = s.Trigger("B", 3.0f, 6.0f);
         s.WalkTo(3.5f);
         s.GetScene().Destroy(b);
         s.RunFrames(3);
     },
     {"f7 A enter Runner", "f7 Runner enter A", "f11 B enter Runner", "f11 Runner enter B",
      "f15 Runner exit B (gone)"}},
    {"TriggerDestroyedAfterTheStep",
     [](TriggerScene& s) {
         s.Trigger("A", 2.0f, 4.0f);
         GameObject& b = s.Trigger("B", 3.0f, 6.0f);
         s.WalkTo(3.5f);
         s.destroyer->target = &b;
         s.RunFrames(3);
     },
     {"f7 A enter Runner", "f7 Runner enter A", "f11 B enter Runner", "f11 Runner enter B",
      "f16 Runner exit B (gone)"}},
    {"RunnerDestroyedInside",
     [](TriggerScene& s) {
         s.Trigger("A", 2.0f, 4.0f);
         s.WalkTo(3.0f);
         s.destroyer->target = &s.runner->GetGameObject();
         s.RunFrames(3);
     },
     {"f7 A enter Runner", "f7 Runner enter A", "f14 A exit Runner (gone)"}},
    {"RunnerDeactivatedAndShownAgain",
     [](TriggerScene& s) {
         s.Trigger("A", 2.0f, 4.0f);
         s.WalkTo(3.0f);
         s.runner->GetGameObject().SetActive(false);
         s.RunFrames(2);
         s.runner->GetGameObject().SetActive(true);
         s.RunFrames(2);
     },
     {"f7 A enter Runner", "f7 Runner enter A", "f13 A exit Runner", "f15 A enter Runner", "f15 Runner enter A"}},
    {"TriggerOnTheBodyMeetsAStaticPost",
     [](TriggerScene& s) {
         SphereColliderDef sensor;
         sensor.center = {0.0f, 1.0f, 0.0f};
         sensor.radius = 0.5f;
         sensor.isTrigger = true;
         s.runner->GetGameObject().AddComponent<SphereCollider>(sensor);
         s.Box("Post", {3.0f, 1.0f, 0.0f}, {0.2f, 2.0f, 0.2f}).AddComponent<Recorder>(s.lines);
         s.WalkTo(3.0f);
     },
     // The sphere's front passes 2.9 at x = 2.5; the capsule then stops against the post at 2.6 and stays inside.
     {"f10 Runner enter Post", "f10 Post enter Runner"}},
};

INSTANTIATE_TEST_SUITE_P(Table, TriggerEventsTest, ::testing::ValuesIn(triggerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Turns a configured collider from a trigger into a solid one when something leaves its own trigger volume.
class LockOnExit final : public Behaviour {
public:
    explicit LockOnExit(Collider& gate) : gate_(&gate) {}
    void OnTriggerExit(Collider& /*other*/) override { gate_->SetTrigger(false); }

private:
    Collider* gate_ = nullptr;
};

TEST(TriggerEventsTest, AGateLockedOnLeavingAVolumeStopsTheRunnerComingBack) {
    TriggerScene scene;
    GameObject& gate = scene.Trigger("Gate", 1.0f, 1.5f);
    GameObject& lock = scene.Trigger("Lock", 2.0f, 4.0f);
    lock.AddComponent<LockOnExit>(*gate.GetComponent<Collider>());
    auto& walker = scene.runner->GetGameObject().AddComponent<testing::Walker>(Vector3{5.0f, 0.0f, 0.0f});
    scene.RunFrames(60);
    EXPECT_FALSE(gate.GetComponent<Collider>()->IsTrigger());
    walker.SetVelocity({-5.0f, 0.0f, 0.0f});
    scene.RunFrames(100);
    // Back against the gate's far face, unable to walk through it now that it is solid.
    EXPECT_NEAR(scene.runner->Position().x, 1.5f + testing::runnerRadius, 0.02f);
}

TEST(TriggerEventsTest, StaticTriggersIgnoreStaticCollidersAndBodiesStayingInsideEnterOnce) {
    TriggerScene scene;
    // The zone reaches into the floor and round a post, neither of which moves.
    scene.Trigger("Zone", 2.0f, 6.0f);
    scene.Box("Post", {4.0f, 1.0f, 1.5f}, {0.2f, 2.0f, 0.2f});
    scene.WalkTo(3.0f);
    for (int i = 0; i < 20; ++i) {
        scene.WalkTo(3.5f, 0.01f);
        scene.WalkTo(3.0f, 0.01f);
    }
    EXPECT_THAT(scene.lines, ElementsAreArray({"f7 Zone enter Runner", "f7 Runner enter Zone"}));
}

}  // namespace
}  // namespace kite::engine
