// The whole road of a player through the built scenes, headless: a fresh install in the EEA gives consent, picks
// "Study map" "Distance 1" on the course selection, runs it from the countdown to the finish, leaves, and finds
// "Distance 2" unlocked.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "fixtures/player_moves.h"
#include "game/ads/but_privat.h"
#include "game/ads/my_consent.h"
#include "game/fixtures/fake_resources.h"
#include "game/fixtures/menu_fake_ads.h"
#include "game/fixtures/menu_fake_consent.h"
#include "game/fixtures/recording_audio.h"
#include "game/menus/course_buttons.h"
#include "game/menus/sel_dist.h"
#include "game/scenes/menu_scenes.h"
#include "game/scenes/run_scenes.h"
#include "game/scenes/scene_loading.h"
#include "game/state/catalogue.h"
#include "game/state/config.h"
#include "game/state/control_order.h"
#include "game/state/globall_obj.h"
#include "game/state/picture_paths.h"
#include "game/state/pref_keys.h"
#include "game/world/game_content.h"
#include "platform/headless/headless_platform.h"

namespace kite::game::scenes {
namespace {

using engine::EeaRegion;

// One installation kept through the whole test: the platform, the fakes for ads, consent and
// sound, and the scenes the player can reach. Scenes come and go on it while the engine's
// preferences stay, so the course selection opened after a run can reflect that run.
class PlayerRoad {
public:
    PlayerRoad() : platform_(platform::HeadlessDef{0.02f, {1920, 1080}, false}) {
        GloballObj::ResetForTests();
        // Consent and the privacy button keep static state too, so all three resets are needed for
        // the install to be a fresh one.
        MyConsent::ResetForTests();
        ButPrivat::ResetForTests();
        engine::Engine& engine = platform_.GetEngine();
        engine.SetContent(&content_);
        engine.SetResources(&resources_);
        engine.SetAudioOutput(&audio_);
        ads.Install(engine);
        // Points into the engine, so it is good only while platform_ lives.
        ads.ads.prefs = &engine.Prefs();
        engine.SetConsent(&consent);
        engine::SceneManager& scenes = engine.Scenes();
        scenes.Register("start", BuildStartScene);
        scenes.Register("menu", BuildMainMenuScene);
        scenes.Register("select", BuildSelectScene);
        scenes.Register("settings", BuildSettingsScene);
        scenes.Register("Help", BuildHelpScene);
        scenes.Register("Demonstrate", BuildDemonstrateScene);
        // One builder serves all four maps. The name matters to the test, which expects "Study
        // map" both as a course's map and as the name of the active scene.
        for (const char* map : {"Study map", "Three swamps", "Three hills", "Riverside"}) {
            scenes.Register(map, BuildRunScene);
        }
    }
    ~PlayerRoad() {
        GloballObj::ResetForTests();
        MyConsent::ResetForTests();
        ButPrivat::ResetForTests();
    }
    // The engine holds the addresses of this object's members, so a copy could not simply take
    // them over.
    PlayerRoad(const PlayerRoad&) = delete;
    PlayerRoad& operator=(const PlayerRoad&) = delete;

    platform::HeadlessPlatform& Platform() { return platform_; }
    engine::Scene& Scene() { return *platform_.GetEngine().Scenes().ActiveScene(); }
    std::string SceneName() { return platform_.GetEngine().Scenes().ActiveSceneName(); }
    engine::GameObject* Find(std::string_view name) { return Scene().Find(name); }

    // A press on the middle of the element in one frame, its release in the next, as a finger taps.
    void Tap(std::string_view name) {
        // The ASSERT leaves Tap only, not the test. Unlike Click in the menu tests, no further
        // frame runs here, so the test runs one itself before it checks for a new scene.
        ASSERT_TRUE(kite::fixtures::TapNamed(platform_, name)) << "no \"" << name << "\" to tap in " << SceneName();
    }

    // Runs onto the object through the world, in short hops that the physics sees one by one.
    void RunTo(std::string_view name) {
        engine::GameObject* target = Find(name);
        ASSERT_NE(target, nullptr) << "no \"" << name << "\" on the course";
        // The callback runs two frames after each hop, so the world moves on between one position
        // and the next.
        kite::fixtures::HopRunnerTo(*Find("Runner"), target->GetTransform().Position(),
                                    [this] { platform_.RunFrames(2); });
    }

    // Public, because the test itself plays the part of the consent service and answers through
    // it.
    fixtures::FakeAdServices ads;
    fixtures::FakeConsent consent;

private:
    // Before the platform, so that it outlives the scenes built on it.
    GameContent content_;
    fixtures::FakeResources resources_;
    fixtures::RecordingAudio audio_;
    platform::HeadlessPlatform platform_;
};

// Finds the button row whose course has this map and distance. With no match it records a failure
// and still returns the first row, since a reference has to refer to something and a fatal ASSERT
// cannot be used in a function that returns a value. The table must not be empty.
const CourseButtonRow& ButtonOf(std::string_view map, std::string_view distance) {
    for (const CourseButtonRow& row : CourseButtons()) {
        const CourseRow& course = CourseOf(row);
        if (course.map == map && course.distance == distance) {
            return row;
        }
    }
    ADD_FAILURE() << "no button for " << map << " " << distance;
    return CourseButtons().front();
}

// ASSERT guards the steps that later ones depend on; EXPECT is for findings the road can continue
// past.
TEST(PlayerRoadTest, FreshInstallToTheNextDistanceUnlocked) {
    PlayerRoad road;
    ASSERT_TRUE(road.Platform().Start("start"));
    road.Platform().RunFrame();
    // The answer comes after the first frame, once the start scene has had a chance to run. Only
    // the answer InEea has to bring up the dialog that is completed next.
    road.consent.Answer(EeaRegion::InEea);
    ASSERT_NE(road.consent.Latest(), nullptr) << "no consent dialog in the EEA";
    road.consent.Latest()->Complete(std::string(config::AcceptButtonId),
                                    std::map<std::string, bool>{{std::string(config::AdsToggleId), true}});
    road.Platform().RunFrames(2);
    ASSERT_EQ(road.SceneName(), "menu");
    // In the EEA the privacy button is offered.
    EXPECT_NE(road.Find("BtnPrivacy"), nullptr);

    road.Tap("BtnLevel");
    road.Platform().RunFrame();
    ASSERT_EQ(road.SceneName(), "select");
    const CourseButtonRow& first = ButtonOf("Study map", "Distance 1");
    const CourseButtonRow& second = ButtonOf("Study map", "Distance 2");
    ASSERT_NE(road.Find(second.name), nullptr);
    // The starting point for the last checks: without it, a course that was open all along would
    // pass as unlocked.
    EXPECT_FALSE(road.Find(second.name)->GetComponent<SelDist>()->IsActive()) << "Distance 2 open before any run";
    road.Tap(first.name);
    road.Platform().RunFrame();
    // Choosing a course leads back to the menu and does not start the run; the label shows what
    // was chosen.
    ASSERT_EQ(road.SceneName(), "menu");
    EXPECT_EQ(road.Find("CourseLabel")->GetComponent<engine::Text>()->GetText(), "Study map: Distance 1");

    road.Tap("Play");
    road.Platform().RunFrame();
    ASSERT_EQ(road.SceneName(), "Study map");
    // Waits for loading by running frames through the callback, and stops the test if the wait
    // reports failure.
    ASSERT_TRUE(SceneLoading::WaitUntilLoaded(road.Platform().GetEngine(), [&road] { road.Platform().RunFrame(); }));
    road.Platform().RunFrame();
    ASSERT_NE(road.Find("Start(Clone)"), nullptr);
    ASSERT_NE(road.Find("Finish(Clone)"), nullptr);
    EXPECT_FALSE(GloballObj::isRun);

    road.Tap("StartBtn");
    // The countdown: three seconds, then the signal.
    road.Platform().RunFrames(100);
    EXPECT_FALSE(GloballObj::isRun) << "the run began before the countdown ended";
    // At 0.02 seconds a frame, the first 100 frames make 2 seconds, short of the three. These 150
    // bring the total to 5, past the countdown and the signal.
    road.Platform().RunFrames(150);
    ASSERT_TRUE(GloballObj::isRun);

    road.RunTo("Start(Clone)");
    // This is the game's live list, not a copy. The loop below never changes it, so each entry
    // that goes was taken off by the game as the runner reached a control.
    const NameList order = ControlOrderFor(1);
    ASSERT_NE(order, nullptr);
    ASSERT_FALSE(order->empty());
    int legs = 0;
    // The limit of 30 legs ends the loop even if the list keeps changing without ever becoming
    // empty.
    while (!order->empty() && legs < 30) {
        // A copy, because reaching the control removes the front entry and the name is still
        // needed for the check.
        const std::string next = order->front();
        road.RunTo(next);
        ++legs;
        // With A and B left, the front must be B after the leg to A, and the list empty after the
        // leg to B. It also ends the test if RunTo gave up on a missing object.
        ASSERT_TRUE(order->empty() || order->front() != next) << next << " was not punched";
    }
    EXPECT_TRUE(order->empty());
    // No separate trip to Finish(Clone) is made: once the list is empty, the run has to be over
    // within these five frames.
    road.Platform().RunFrames(5);
    EXPECT_FALSE(GloballObj::isRun) << "the finish did not end the run";
    EXPECT_TRUE(GloballObj::isVisR) << "the run buttons stayed hidden after the finish";
    // The default of 0 tells a finish that stored nothing from one that did.
    EXPECT_EQ(road.Platform().GetEngine().Prefs().Get(keys::levelDo1, 0), 1);

    road.Tap("menu");
    road.Platform().RunFrame();
    ASSERT_EQ(road.SceneName(), "menu");
    road.Tap("BtnLevel");
    road.Platform().RunFrame();
    ASSERT_EQ(road.SceneName(), "select");
    // Looked up again, because the selection has been opened anew since the first check.
    engine::GameObject* unlocked = road.Find(second.name);
    ASSERT_NE(unlocked, nullptr);
    EXPECT_TRUE(unlocked->GetComponent<SelDist>()->IsActive());
    // Only the locked picture is ruled out; which picture an open course has is left free.
    EXPECT_NE(fixtures::PictureName(unlocked->GetComponent<engine::Image>()->GetPicture()),
              game::picture_paths::lockedCourse);
}

}  // namespace
}  // namespace kite::game::scenes
