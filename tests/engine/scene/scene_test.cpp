/*
 * Runs small scenes on a headless platform and checks when the engine calls the hooks of their
 * behaviours. A test registers a builder under a name, starts that scene and runs frames, while
 * the behaviours write each hook into a shared journal. The journal is then compared with the
 * expected order, and often cleared before the next frame so that one frame can be judged alone.
 * Besides the order of physics steps, creation and frame hooks, the tests cover loading, spawning,
 * finding, hiding and destroying, the structure number, step timing and routines.
 */
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/behaviour.h"
#include "platform/headless/headless_platform.h"

namespace kite::engine {
namespace {

using platform::HeadlessPlatform;

// Writes every hook it receives into a shared journal, as "name:hook".
class Recorder final : public Behaviour {
public:
    // The journal is kept by reference, so it must live as long as hooks can still arrive.
    Recorder(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

    void OnEnable() override { Note("enable"); }
    void OnCreate() override { Note("create"); }
    void OnFrame() override { Note("frame"); }
    void OnPhysicsStep() override { Note("step"); }

private:
    void Note(const char* hook) { journal_.push_back(tag_ + ":" + hook); }

    std::vector<std::string>& journal_;
    std::string tag_;
};

// Static state outlives scenes, like the game's own record.
int survivingCounter = 0;

class SceneTest : public ::testing::Test {
protected:
    // The platform must stay above the engine reference, which is taken from it when the fixture
    // is built.
    HeadlessPlatform platform;
    Engine& engine = platform.GetEngine();
    std::vector<std::string> journal;
};

TEST_F(SceneTest, FrameRunsPhasesInOrder) {
    engine.Scenes().Register("order", [this](Scene& scene) {
        scene.CreateObject("a").AddComponent<Recorder>(journal, "a");
        scene.CreateObject("b").AddComponent<Recorder>(journal, "b");
    });
    ASSERT_TRUE(platform.Start("order"));
    // Frame 1 at 0.02 s: one physics step comes before creation, then creation in creation order, then frames.
    platform.RunFrame();
    // The first frame's step leaves no entry because no behaviour has been created yet. Enable and
    // create come in pairs: "a" has had both before "b" gets its first.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a:enable", "a:create", "b:enable", "b:create", "a:frame", "b:frame"}));
    journal.clear();
    platform.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:step", "b:step", "a:frame", "b:frame"}));
}

TEST_F(SceneTest, PhysicsStepsFollowUnevenFrameTimes) {
    engine.Scenes().Register("steps",
                             [this](Scene& scene) { scene.CreateObject("a").AddComponent<Recorder>(journal, "a"); });
    ASSERT_TRUE(platform.Start("steps"));
    struct Case {
        float frameTime;
        int steps;
    };
    // 0.02 s steps: the remainder carries from frame to frame.
    const Case cases[] = {{0.01f, 0}, {0.01f, 1}, {0.05f, 2}, {0.03f, 2}, {0.001f, 0}, {0.039f, 2}};
    // Traced with the remainder: 0.01 gives no step, another 0.01 makes 0.02 and one step, 0.05
    // gives two and leaves 0.01, 0.03 makes 0.04 and two steps, 0.001 gives none, and 0.039 fills
    // that up to 0.04 for two more.
    for (const Case& c : cases) {
        journal.clear();
        // Calls the engine directly, since the platform's own RunFrame gives it no frame time to
        // choose.
        engine.RunFrame(c.frameTime);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:step"), c.steps) << "frame time " << c.frameTime;
    }
}

TEST_F(SceneTest, SceneLoadTakesEffectAfterTheFrame) {
    // Asks for the next scene in its frame hook, then checks that the old scene still answers.
    class Loader final : public Behaviour {
    public:
        explicit Loader(std::string& seenAfterRequest) : seenAfterRequest_(seenAfterRequest) {}
        void OnFrame() override {
            ++survivingCounter;
            // This only files the request. The name and the lookup on the next line still answer
            // from the old scene, which is what "first+found" proves.
            Scenes().LoadScene("second");
            seenAfterRequest_ = Scenes().ActiveSceneName() + (Find("first object") != nullptr ? "+found" : "");
        }

    private:
        std::string& seenAfterRequest_;
    };
    std::string seen;
    // The counter is shared by the whole program, so it is reset in case the test runs more than
    // once.
    survivingCounter = 0;
    engine.Scenes().Register("first",
                             [&seen](Scene& scene) { scene.CreateObject("first object").AddComponent<Loader>(seen); });
    engine.Scenes().Register("second", [](Scene& scene) { scene.CreateObject("second object"); });
    ASSERT_TRUE(platform.Start("first"));
    platform.RunFrame();
    EXPECT_EQ(seen, "first+found");
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "second");
    ASSERT_NE(engine.Scenes().ActiveScene(), nullptr);
    EXPECT_NE(engine.Scenes().ActiveScene()->Find("second object"), nullptr);
    EXPECT_EQ(engine.Scenes().ActiveScene()->Find("first object"), nullptr);
    // One means that the loader had a single frame and that the change of scene did not touch the
    // counter.
    EXPECT_EQ(survivingCounter, 1);
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndIgnored) {
    engine.Scenes().Register("only", [](Scene& scene) { scene.CreateObject("x"); });
    ASSERT_TRUE(platform.Start("only"));
    // An unknown name is reported in two ways: LoadScene returns nothing to check, so it leaves a
    // log line and the scene stays, while Start returns false.
    engine.Scenes().LoadScene("nowhere");
    platform.RunFrame();
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "only");
    EXPECT_TRUE(platform.LogLines().Contains("nowhere"));
    EXPECT_FALSE(platform.Start("nowhere"));
}

TEST_F(SceneTest, SpawnedCopyExistsAtOnceAndIsCreatedAfterTheCallback) {
    // Spawns in its frame hook and records what it sees right after spawning.
    class Spawner final : public Behaviour {
    public:
        Spawner(const ObjectTemplate& t, std::vector<std::string>& journal) : template_(t), journal_(journal) {}
        void OnFrame() override {
            // One spawn is enough; without the guard each frame would add another copy and more
            // journal lines.
            if (done_) {
                return;
            }
            done_ = true;
            GameObject& copy = CurrentScene().Spawn(template_, {1.0f, 2.0f, 3.0f}, base::Quaternion::Identity());
            // Compares addresses, so finding some other object of that name would not count. The
            // copy bears the template's name with "(Clone)" added.
            journal_.push_back("spawned " + copy.Name() + (Find("KP_1(Clone)") == &copy ? " found" : " missing"));
            journal_.push_back("spawner returns");
        }

    private:
        const ObjectTemplate& template_;
        std::vector<std::string>& journal_;
        bool done_ = false;
    };
    // The spawner keeps only a reference to this template, so it has to outlive the frames in
    // which the spawner runs.
    const ObjectTemplate kp{"KP_1", [this](GameObject& object) { object.AddComponent<Recorder>(journal, "kp"); }};
    engine.Scenes().Register("spawn", [&](Scene& scene) {
        scene.CreateObject("spawner").AddComponent<Spawner>(kp, journal);
        scene.CreateObject("after").AddComponent<Recorder>(journal, "after");
    });
    ASSERT_TRUE(platform.Start("spawn"));
    platform.RunFrame();
    // The copy's enable and create come after "spawner returns" but before "after" has its frame,
    // so creation waits for the running callback and not for the end of the phase. There is no
    // "kp:frame": a behaviour created during the frame phase gets its first frame hook in the next
    // frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"after:enable", "after:create", "spawned KP_1(Clone) found",
                                                 "spawner returns", "kp:enable", "kp:create", "after:frame"}));
    // Templates are no objects of the scene.
    EXPECT_EQ(engine.Scenes().ActiveScene()->Find("KP_1"), nullptr);
}

TEST_F(SceneTest, FindSeesOnlyActiveObjectsByExactName) {
    engine.Scenes().Register("find", [](Scene& scene) {
        // The hidden "MAP" is created first, so a search that stopped at the first matching name
        // would fail here.
        GameObject& hidden = scene.CreateObject("MAP");
        hidden.SetActive(false);
        scene.CreateObject("MAP");
        GameObject& parent = scene.CreateObject("panel");
        // "hand" is active itself and hidden only through its parent. That must be enough to keep
        // Find from seeing it.
        scene.CreateObject("hand", &parent);
        parent.SetActive(false);
    });
    ASSERT_TRUE(platform.Start("find"));
    Scene& scene = *engine.Scenes().ActiveScene();
    struct Case {
        const char* name;
        bool found;
    };
    const Case cases[] = {{"MAP", true},   {"map", false},   {"MAP ", false},
                          {"hand", false}, {"panel", false}, {"", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(scene.Find(c.name) != nullptr, c.found) << c.name;
    }
    // The active "MAP" is the second one created.
    EXPECT_TRUE(scene.Find("MAP")->ActiveSelf());
    // Find can't return the hidden panel, hence the other lookup. Showing the parent alone makes
    // "hand" visible to Find again.
    scene.FindIncludingInactive("panel")->SetActive(true);
    EXPECT_NE(scene.Find("hand"), nullptr);
}

TEST_F(SceneTest, ShowingAnObjectRunsOnEnableEachTimeAndCreatesOnce) {
    engine.Scenes().Register("dialog", [this](Scene& scene) {
        GameObject& dialog = scene.CreateObject("dialog");
        dialog.AddComponent<Recorder>(journal, "yes");
        // Hidden while the scene is still being built, so the first frame neither enables nor
        // creates the behaviour and the journal stays empty.
        dialog.SetActive(false);
    });
    ASSERT_TRUE(platform.Start("dialog"));
    platform.RunFrame();
    EXPECT_TRUE(journal.empty());
    GameObject* dialog = engine.Scenes().ActiveScene()->FindIncludingInactive("dialog");
    dialog->SetActive(true);
    platform.RunFrame();
    dialog->SetActive(false);
    // No frame runs between this and the check, so the last "yes:enable" must come from SetActive
    // itself. There is no second "yes:create", as the behaviour already exists.
    dialog->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"yes:enable", "yes:create", "yes:frame", "yes:enable"}));
}

TEST_F(SceneTest, ChildrenByIndexAndBadIndexLogs) {
    engine.Scenes().Register("children", [](Scene& scene) {
        GameObject& parent = scene.CreateObject("selector");
        for (const char* name : {"sky0", "sky1", "sky2"}) {
            scene.CreateObject(name, &parent);
        }
    });
    ASSERT_TRUE(platform.Start("children"));
    Transform& selector = engine.Scenes().ActiveScene()->Find("selector")->GetTransform();
    ASSERT_EQ(selector.ChildCount(), 3);
    EXPECT_EQ(selector.GetChild(2)->GetGameObject().Name(), "sky2");
    // One index below the range, the first one past it (three children end at index 2) and one far
    // outside. Each gives null, and the log line names the index and the parent.
    for (int bad : {-1, 3, 100}) {
        EXPECT_EQ(selector.GetChild(bad), nullptr);
    }
    EXPECT_TRUE(platform.LogLines().Contains("No child 3 under \"selector\""));
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrame) {
    engine.Scenes().Register("destroy", [this](Scene& scene) {
        GameObject& parent = scene.CreateObject("parent");
        scene.CreateObject("child", &parent).AddComponent<Recorder>(journal, "child");
    });
    ASSERT_TRUE(platform.Start("destroy"));
    platform.RunFrame();
    Scene& scene = *engine.Scenes().ActiveScene();
    GameObject* parent = scene.Find("parent");
    // The id is read while the child can still be found; after the destroy there is nothing left
    // to ask for it.
    const ObjectId childId = scene.Find("child")->Id();
    scene.Destroy(*parent);
    // Gone for finding at once, and the child with it; the memory goes at the end of the frame.
    EXPECT_EQ(scene.Find("child"), nullptr);
    EXPECT_EQ(scene.FindById(childId), nullptr);
    journal.clear();
    // The child's recorder was already running, so an empty journal shows that a destroyed object
    // gets neither a step nor a frame while it waits to be removed.
    platform.RunFrame();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(scene.Objects().empty());
}

// The renderer keeps what it looked up in a scene while this number stays: it must move with every change to what the
// scene is made of, and with nothing that changes from frame to frame.
TEST_F(SceneTest, StructureVersionMovesWithWhatTheSceneIsMadeOfAndNotWithItsState) {
    engine.Scenes().Register("structure", [](Scene& scene) {
        scene.CreateObject("a");
        scene.CreateObject("b");
    });
    ASSERT_TRUE(platform.Start("structure"));
    platform.RunFrame();
    Scene& scene = *engine.Scenes().ActiveScene();
    // These references are used through the whole table, so no change in it may destroy "a" or
    // "b".
    GameObject& a = *scene.Find("a");
    GameObject& b = *scene.Find("b");
    struct Change {
        const char* what;
        std::function<void()> make;
        bool structural;
    };
    // The order of the entries matters. The object "c" is created by the first, destroyed by the
    // fifth and removed by the sixth, which is why the same RemoveDestroyed call at the end finds
    // nothing and must leave the number alone.
    const std::vector<Change> changes{
        {"an object created", [&] { scene.CreateObject("c"); }, true},
        {"a component added", [&] { a.AddComponent<Recorder>(journal, "a"); }, true},
        {"an object moved under another", [&] { b.SetParent(&a); }, true},
        {"an object moved back to the top", [&] { b.SetParent(nullptr); }, true},
        {"an object destroyed", [&] { scene.Destroy(*scene.Find("c")); }, true},
        {"the destroyed object removed", [&] { scene.RemoveDestroyed(); }, true},
        {"an object hidden", [&] { a.SetActive(false); }, false},
        {"an object shown", [&] { a.SetActive(true); }, false},
        {"an object moved and turned",
         [&] {
             b.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
             b.GetTransform().SetRotation(base::Quaternion::Euler(0.0f, 90.0f, 0.0f));
         },
         false},
        {"an object renamed", [&] { b.SetName("renamed"); }, false},
        {"a frame that destroys nothing", [&] { platform.RunFrame(); }, false},
        {"nothing left to remove", [&] { scene.RemoveDestroyed(); }, false},
    };
    std::vector<uint64_t> seen{scene.StructureVersion()};
    for (const Change& change : changes) {
        const uint64_t before = scene.StructureVersion();
        change.make();
        if (change.structural) {
            // A structural change must give a number not seen before, not just a different one.
            // Moving "b" under "a" and back restores the old layout, but the old number must not
            // return, or a reader that kept it would take stale lookups for current ones.
            EXPECT_EQ(std::ranges::count(seen, scene.StructureVersion()), 0) << change.what;
        } else {
            EXPECT_EQ(scene.StructureVersion(), before) << change.what;
        }
        seen.push_back(scene.StructureVersion());
    }
    // Another scene, even one made where this one stood, never starts at a number this one had.
    Scene other(engine, "other");
    EXPECT_EQ(std::ranges::count(seen, other.StructureVersion()), 0);
}

// The benchmarks' split of a physics step: every step is counted while measured, and none after.
TEST_F(SceneTest, PhysicsStepsAreTimedOnlyWhileMeasured) {
    engine.Scenes().Register("timed",
                             [this](Scene& scene) { scene.CreateObject("a").AddComponent<Recorder>(journal, "a"); });
    ASSERT_TRUE(platform.Start("timed"));
    // Gets creation out of the way, so that "a" takes part in each step measured below.
    platform.RunFrame();
    StepTimes times;
    journal.clear();
    // The setting belongs to the class, not to one scene, and keeps a pointer to a local. It must
    // be taken back with nullptr before that local goes out of scope.
    Scene::MeasureSteps(&times);
    platform.RunFrames(5);
    Scene::MeasureSteps(nullptr);
    // "a" writes one line per step, so its lines are an independent count to hold the measured one
    // against.
    const auto steps = std::ranges::count(journal, std::string("a:step"));
    EXPECT_GT(steps, 0);
    EXPECT_EQ(times.steps, steps);
    // The behaviour and trigger parts may be too short for the clock to notice, so they only must
    // not be negative; the world part has to take some time.
    EXPECT_GE(times.behaviourSeconds, 0.0);
    EXPECT_GT(times.worldSeconds, 0.0);
    EXPECT_GE(times.triggerSeconds, 0.0);
    platform.RunFrames(5);
    EXPECT_EQ(times.steps, steps);
}

TEST_F(SceneTest, RoutineOfABehaviourEndsOnTheRightFrameAndStopsWithItsObject) {
    // Three one-second waits, as the start countdown does.
    class Countdown final : public Behaviour {
    public:
        explicit Countdown(std::vector<std::string>& journal) : journal_(journal) {}
        // The routine runs up to its first wait in the frame of creation, which is why "3" belongs
        // to frame 1.
        void OnCreate() override { StartRoutine(Run()); }

    private:
        Routine Run() {
            for (int t = 3; t > 0; --t) {
                journal_.push_back(std::to_string(t));
                co_await WaitSeconds{1.0f};
            }
            journal_.push_back("go");
        }
        std::vector<std::string>& journal_;
    };
    engine.Scenes().Register("countdown",
                             [this](Scene& scene) { scene.CreateObject("btn").AddComponent<Countdown>(journal); });
    ASSERT_TRUE(platform.Start("countdown"));
    // Created in frame 1; each wait ends 50 frames of 0.02 s later.
    platform.RunFrames(150);
    EXPECT_EQ(journal, (std::vector<std::string>{"3", "2", "1"}));
    platform.RunFrame();
    EXPECT_EQ(journal.back(), "go");

    journal.clear();
    // Starting the same name again builds a new scene with a new countdown. Ten frames in, only
    // its "3" has been written.
    platform.Start("countdown");
    platform.RunFrames(10);
    Scene& scene = *engine.Scenes().ActiveScene();
    scene.Destroy(*scene.Find("btn"));
    // Far more frames than the countdown needs, so a routine that outlived its object would have
    // written "2" by now.
    platform.RunFrames(200);
    EXPECT_EQ(journal, (std::vector<std::string>{"3"}));
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

// A behaviour that does one thing to the scene in its first physics step, and records its hooks as Recorder does.
class Actor final : public Behaviour {
public:
    // The act may be empty; the behaviour then only records its hooks.
    Actor(std::vector<std::string>& journal, std::string tag, std::function<void(Scene&)> act)
        : journal_(journal), tag_(std::move(tag)), act_(std::move(act)) {}

    void OnEnable() override { journal_.push_back(tag_ + ":enable"); }
    void OnCreate() override { journal_.push_back(tag_ + ":create"); }
    void OnFrame() override { journal_.push_back(tag_ + ":frame"); }
    void OnPhysicsStep() override {
        journal_.push_back(tag_ + ":step");
        if (act_) {
            // The act is taken out of the member before it is called, so it runs once and does not
            // depend on the member while it changes the scene, which may include destroying this
            // very object. A moved-from function is in no particular state, hence the explicit
            // null.
            auto act = std::move(act_);
            act_ = nullptr;
            act(CurrentScene());
        }
    }

private:
    std::vector<std::string>& journal_;
    std::string tag_;
    std::function<void(Scene&)> act_;
};

// Overrides only OnFrame: the physics phase need not call it, the frame phase must.
class FrameOnly final : public Behaviour {
public:
    explicit FrameOnly(std::vector<std::string>& journal) : journal_(journal) {}
    void OnFrame() override { journal_.push_back("frameonly:frame"); }

private:
    std::vector<std::string>& journal_;
};

struct PhaseCase {
    const char* name;
    // Done by "a" in the second frame's physics step, before "b" (created after "a") steps. "h", created after "b"
    // under a hidden object, has waited since the first frame.
    std::function<void(Scene&, std::vector<std::string>&)> act;
    // The journal of that second frame and of the third.
    std::vector<std::string> second;
    // Shows that the change has settled: what was created in the second frame now steps with the
    // others, and what was destroyed or disabled stays silent.
    std::vector<std::string> third;
};

// With no change made, a frame would read a:step, b:step, f:frame, a:frame, b:frame. The cases
// differ from that by one rule: a behaviour added during a step is enabled and created as soon as
// "a" returns but first steps in the next frame, while "h", which was waiting before the step
// began, still steps in the same one. Both get their frame hook in the same frame.
const std::vector<PhaseCase>& PhaseCases() {
    static const std::vector<PhaseCase> cases = {
        {"a behaviour created mid-step",
         [](Scene& s, std::vector<std::string>& j) { s.CreateObject("c").AddComponent<Recorder>(j, "c"); },
         {"a:step", "c:enable", "c:create", "b:step", "f:frame", "a:frame", "b:frame", "c:frame"},
         {"a:step", "b:step", "c:step", "f:frame", "a:frame", "b:frame", "c:frame"}},
        {"a later behaviour disabled",
         [](Scene& s, std::vector<std::string>&) { s.Find("b")->SetActive(false); },
         {"a:step", "f:frame", "a:frame"},
         {"a:step", "f:frame", "a:frame"}},
        {"a later behaviour disabled and enabled again",
         [](Scene& s, std::vector<std::string>&) {
             s.Find("b")->SetActive(false);
             // Once disabled, "b" is hidden from Find, so it must be fetched the other way. It is
             // enabled again but not created again, and since its turn comes after "a" it does not
             // miss its step.
             s.FindIncludingInactive("b")->SetActive(true);
         },
         {"a:step", "b:enable", "b:step", "f:frame", "a:frame", "b:frame"},
         {"a:step", "b:step", "f:frame", "a:frame", "b:frame"}},
        {"a later behaviour destroyed",
         [](Scene& s, std::vector<std::string>&) { s.Destroy(*s.Find("b")); },
         {"a:step", "f:frame", "a:frame"},
         {"a:step", "f:frame", "a:frame"}},
        {"itself destroyed",
         [](Scene& s, std::vector<std::string>&) { s.Destroy(*s.Find("a")); },
         {"a:step", "b:step", "f:frame", "b:frame"},
         {"b:step", "f:frame", "b:frame"}},
        {"a hidden object with a waiting behaviour shown",
         [](Scene& s, std::vector<std::string>&) { s.FindIncludingInactive("hidden")->SetActive(true); },
         {"a:step", "h:enable", "h:create", "b:step", "h:step", "f:frame", "a:frame", "b:frame", "h:frame"},
         {"a:step", "b:step", "h:step", "f:frame", "a:frame", "b:frame", "h:frame"}},
        {"a waiting behaviour's object moved from its hidden parent to a shown one",
         [](Scene& s, std::vector<std::string>&) { s.FindIncludingInactive("h")->SetParent(s.Find("b")); },
         {"a:step", "h:enable", "h:create", "b:step", "h:step", "f:frame", "a:frame", "b:frame", "h:frame"},
         {"a:step", "b:step", "h:step", "f:frame", "a:frame", "b:frame", "h:frame"}},
        {"a behaviour added to a hidden object, then the object shown in the same callback",
         [](Scene& s, std::vector<std::string>& j) {
             GameObject& hidden = s.CreateObject("late");
             // Hidden before the component is added, so the behaviour starts out waiting. Showing
             // the object in the same callback must still create it once, right after that
             // callback.
             hidden.SetActive(false);
             hidden.AddComponent<Recorder>(j, "late");
             hidden.SetActive(true);
         },
         {"a:step", "late:enable", "late:create", "b:step", "f:frame", "a:frame", "b:frame", "late:frame"},
         {"a:step", "b:step", "late:step", "f:frame", "a:frame", "b:frame", "late:frame"}},
        {"a component added to an existing object",
         [](Scene& s, std::vector<std::string>& j) { s.Find("b")->AddComponent<Recorder>(j, "b2"); },
         {"a:step", "b2:enable", "b2:create", "b:step", "f:frame", "a:frame", "b:frame", "b2:frame"},
         {"a:step", "b:step", "b2:step", "f:frame", "a:frame", "b:frame", "b2:frame"}},
    };
    return cases;
}

// A fixture of its own because table tests need TestWithParam as their base; the members are those
// of SceneTest.
class PhaseListTest : public ::testing::TestWithParam<PhaseCase> {
protected:
    HeadlessPlatform platform;
    Engine& engine = platform.GetEngine();
    std::vector<std::string> journal;
};

TEST_P(PhaseListTest, EachPhaseCallsTheRunningBehavioursThatUseItInCreationOrder) {
    const PhaseCase& c = GetParam();
    int steps = 0;
    engine.Scenes().Register("phases", [&](Scene& scene) {
        // The order of creation here, "f", "a", "b" and then "h", is the order the tables expect
        // within each phase.
        scene.CreateObject("f").AddComponent<FrameOnly>(journal);
        scene.CreateObject("a").AddComponent<Actor>(journal, "a", [&](Scene& s) {
            ++steps;
            c.act(s, journal);
        });
        scene.CreateObject("b").AddComponent<Recorder>(journal, "b");
        // Waits from the first frame on for its object to be shown.
        GameObject& hidden = scene.CreateObject("hidden");
        // "h" is active itself but sits under an object that is hidden before the builder ends, so
        // its behaviour is left waiting.
        scene.CreateObject("h", &hidden).AddComponent<Recorder>(journal, "h");
        hidden.SetActive(false);
    });
    ASSERT_TRUE(platform.Start("phases"));
    platform.RunFrame();
    // Fixes the common starting point: nothing has stepped yet and "h" has left no trace. If this
    // fails, the tables below have no meaning, hence the assert.
    ASSERT_EQ(journal, (std::vector<std::string>{"a:enable", "a:create", "b:enable", "b:create", "frameonly:frame",
                                                 "a:frame", "b:frame"}));
    // "f" stands for the frame-only behaviour in the tables.
    const auto frame = [&] {
        // Clearing first means that each call returns the lines of one frame alone. The first call
        // below is the scene's second frame and the next its third, so the two checks can't be
        // swapped.
        journal.clear();
        platform.RunFrame();
        std::replace(journal.begin(), journal.end(), std::string("frameonly:frame"), std::string("f:frame"));
        return journal;
    };
    EXPECT_EQ(frame(), c.second) << c.name;
    // The act belongs to the second frame alone; had it run more than once, the third frame's
    // journal would mix in a new change.
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(frame(), c.third) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, PhaseListTest, ::testing::ValuesIn(PhaseCases()),
                         [](const ::testing::TestParamInfo<PhaseCase>& info) {
                             std::string name = info.param.name;
                             // Anything but a letter or digit becomes an underscore, since
                             // GoogleTest allows no spaces or apostrophes in names: "itself
                             // destroyed" becomes "itself_destroyed".
                             std::replace_if(
                                 name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
                             return name;
                         });

TEST_F(SceneTest, ABehaviourWaitingForItsObjectIsCreatedRightAfterTheCallbackThatShowsIt) {
    // "shower" shows the panel in its frame hook; the panel's behaviour is created before "after" has its frame.
    engine.Scenes().Register("panel", [this](Scene& scene) {
        // Created before "shower", so its place in the frame phase has already passed when it is
        // shown.
        GameObject& panel = scene.CreateObject("panel");
        panel.AddComponent<Recorder>(journal, "panel");
        panel.SetActive(false);
        class Shower final : public Behaviour {
        public:
            void OnFrame() override {
                if (!done_) {
                    // Limits the change to the first frame, so that the second one shows the
                    // settled order.
                    done_ = true;
                    CurrentScene().FindIncludingInactive("panel")->SetActive(true);
                }
            }

        private:
            bool done_ = false;
        };
        scene.CreateObject("shower").AddComponent<Shower>();
        scene.CreateObject("after").AddComponent<Recorder>(journal, "after");
    });
    ASSERT_TRUE(platform.Start("panel"));
    platform.RunFrame();
    // The panel gets enable and create but no frame hook in this frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"after:enable", "after:create", "panel:enable", "panel:create",
                                                 "after:frame"}));
    journal.clear();
    platform.RunFrame();
    // From the second frame on the panel comes before "after", so its place follows from when it
    // was created and not from when it was first shown.
    EXPECT_EQ(journal, (std::vector<std::string>{"panel:step", "after:step", "panel:frame", "after:frame"}));
}

}  // namespace
}  // namespace kite::engine
