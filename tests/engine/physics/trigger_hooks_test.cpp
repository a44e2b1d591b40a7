// The engine's side of trigger events: whatever a back end reports as overlapping after a step reaches the
// behaviours as enter and exit hooks, in the engine's order. A scripted back end stands in for Bullet here.
#include "engine/physics/trigger_hooks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/log.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/memory_pref_store.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "trigger_recorder.h"

namespace kite::engine {
namespace {

using testing::Recorder;

// Reports the overlaps it is given after every step until given others; simulates nothing.
class ScriptedWorld final : public PhysicsWorld {
public:
    void ComponentAdded(Component& /*component*/) override {}
    void ComponentRemoved(Component& /*component*/) override {}
    std::vector<TriggerOverlap> Step(float /*step*/) override { return overlaps; }
    std::optional<RaycastHit> Raycast(base::Vector3 /*origin*/, base::Vector3 /*direction*/,
                                      float /*maxDistance*/) override {
        return std::nullopt;
    }
    base::Vector3 Gravity() const override { return {}; }

    std::vector<TriggerOverlap> overlaps;
};

std::unique_ptr<PhysicsWorld> MakeScriptedWorld(Scene& /*scene*/) {
    return std::make_unique<ScriptedWorld>();
}

class HookScene {
public:
    HookScene() {
        engine_.Scenes().Register("hooks", [](Scene&) {});
        engine_.Scenes().LoadSceneNow("hooks");
    }

    Scene& GetScene() { return *engine_.Scenes().ActiveScene(); }
    ScriptedWorld& World() { return static_cast<ScriptedWorld&>(GetScene().Physics()); }

    // An object with a box collider and a recorder.
    Collider& Box(const std::string& name, bool trigger) {
        GameObject& object = GetScene().CreateObject(name);
        BoxColliderDef def;
        def.isTrigger = trigger;
        Collider& collider = object.AddComponent<BoxCollider>(def);
        object.AddComponent<Recorder>(lines);
        return collider;
    }

    // One frame, one physics step, after which the world reports these overlaps.
    void Frame(std::vector<TriggerOverlap> overlaps) {
        World().overlaps = std::move(overlaps);
        engine_.RunFrame(0.02f);
    }

    std::vector<std::string> lines;

private:
    static EngineDef Scripted() {
        EngineDef def;
        def.physicsBackEnd = MakeScriptedWorld;
        return def;
    }

    base::Log log_;
    MemoryPrefStore prefs_;
    Engine engine_{log_, prefs_, Scripted()};
};

using HookCase = testing::RecordedCase<HookScene>;

class TriggerHooksTest : public ::testing::TestWithParam<HookCase> {};

TEST_P(TriggerHooksTest, HooksMatchTheTable) {
    testing::ExpectRecorded(GetParam());
}

// The first frame creates the behaviours; its step reports nothing, so events start in frame 2.
const HookCase hookCases[] = {
    {"AStandingOverlapEntersOnceAndExitsWhenNoLongerReported",
     [](HookScene& s) {
         Collider& zone = s.Box("Zone", true);
         Collider& runner = s.Box("Runner", false);
         s.Frame({});
         s.Frame({{&zone, &runner, false}});
         s.Frame({{&zone, &runner, false}});
         s.Frame({});
     },
     {"f2 Zone enter Runner", "f2 Runner enter Zone", "f4 Zone exit Runner", "f4 Runner exit Zone"}},
    {"OfTwoTriggersTheOneTakenInFirstIsTheTriggerSide",
     [](HookScene& s) {
         Collider& first = s.Box("First", true);
         Collider& second = s.Box("Second", true);
         s.Frame({});
         s.Frame({{&second, &first, true}});
     },
     {"f2 First enter Second", "f2 Second enter First"}},
    {"APairReportedFromBothSidesIsOnePair",
     [](HookScene& s) {
         Collider& first = s.Box("First", true);
         Collider& second = s.Box("Second", true);
         s.Frame({});
         s.Frame({{&first, &second, true}, {&second, &first, true}});
         s.Frame({});
     },
     {"f2 First enter Second", "f2 Second enter First", "f3 First exit Second", "f3 Second exit First"}},
    {"ExitsComeBeforeEntersAndEachGoesInTheOrderCollidersWereTakenIn",
     [](HookScene& s) {
         Collider& a = s.Box("A", true);
         Collider& b = s.Box("B", true);
         Collider& runner = s.Box("Runner", false);
         s.Frame({});
         s.Frame({{&b, &runner, false}});
         s.Frame({{&a, &runner, false}});
     },
     {"f2 B enter Runner", "f2 Runner enter B", "f3 B exit Runner", "f3 Runner exit B", "f3 A enter Runner",
      "f3 Runner enter A"}},
    {"AColliderWhoseObjectWasDestroyedLeavesWithAStandIn",
     [](HookScene& s) {
         Collider& zone = s.Box("Zone", true);
         Collider& runner = s.Box("Runner", false);
         s.Frame({});
         s.Frame({{&zone, &runner, false}});
         s.GetScene().Destroy(zone.GetGameObject());
         // The zone leaves the scene at the end of this frame; its exit comes with the next step.
         s.Frame({{&zone, &runner, false}});
         s.Frame({});
     },
     {"f2 Zone enter Runner", "f2 Runner enter Zone", "f4 Runner exit Zone (gone)"}},
};

INSTANTIATE_TEST_SUITE_P(Table, TriggerHooksTest, ::testing::ValuesIn(hookCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Writes "f<frame> <own name> stay <other's name>" for each step an overlap goes on.
class StayRecorder final : public Behaviour {
public:
    explicit StayRecorder(std::vector<std::string>& lines) : lines_(&lines) {}

    void OnTriggerStay(Collider& other) override {
        lines_->push_back("f" + std::to_string(GetEngine().Clock().FrameCount()) + " " + GetGameObject().Name() +
                          " stay " + other.GetGameObject().Name());
    }

private:
    std::vector<std::string>* lines_ = nullptr;
};

TEST(TriggerStayTest, AnOverlapStaysEveryStepBetweenItsEnterAndExitAfterTheStepsOtherEvents) {
    HookScene s;
    Collider& a = s.Box("A", true);
    Collider& b = s.Box("B", true);
    Collider& runner = s.Box("Runner", false);
    for (Collider* collider : {&a, &b, &runner}) {
        collider->GetGameObject().AddComponent<StayRecorder>(s.lines);
    }
    s.Frame({});
    s.Frame({{&b, &runner, false}});
    s.Frame({{&b, &runner, false}, {&a, &runner, false}});
    s.Frame({{&a, &runner, false}});
    s.Frame({});
    EXPECT_THAT(s.lines, ::testing::ElementsAre("f2 B enter Runner", "f2 Runner enter B",  //
                                                "f3 A enter Runner", "f3 Runner enter A",  //
                                                "f3 B stay Runner", "f3 Runner stay B",    //
                                                "f4 B exit Runner", "f4 Runner exit B",    //
                                                "f4 A stay Runner", "f4 Runner stay A",    //
                                                "f5 A exit Runner", "f5 Runner exit A"));
}

}  // namespace
}  // namespace kite::engine
