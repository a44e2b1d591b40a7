// The main menu, the help buttons, the video and quit buttons and the orientation setter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/game_object.h"
#include "game/fixtures/menu_fixture.h"
#include "game/state/config.h"
#include "game/state/globall_obj.h"

namespace kite::game {
namespace {

using fixtures::MenuFixture;
using fixtures::MenuFixtureDef;

// Every TEST_F gets its own MenuFixture and calls Start itself, so preferences and adverts can be
// set up first. Tests that go through a table of cases use plain TEST and build a new fixture for
// each case instead.
class MainMenuTest : public ::testing::Test {
protected:
    bool Shown(const char* name) { return fixture.Object(name).ActiveSelf(); }
    int MusicPlays() { return fixture.Audio().Plays("BtnSound", "music"); }
    // Counts by comparing with the exact text of the audio log, so renaming the object or the
    // clip, or changing the log's wording, would bring this to 0.
    int MusicStops() {
        int stops = 0;
        for (const std::string& call : fixture.Audio().calls) {
            stops += call == "stop BtnSound music" ? 1 : 0;
        }
        return stops;
    }
    // An advert loaded and due, so that an offer shows it.
    void AdvertDue() {
        // Set before the request, so that the advert asked for on the next line is loaded by the
        // time a button offers it.
        fixture.ads.ads.loadAtOnce = true;
        GloballObj::RequestInterstitial(fixture.Engine());
    }

    MenuFixture fixture;
};

TEST_F(MainMenuTest, FreshInstallationPlaysMusicAndNamesTheCoursePlayRuns) {
    fixture.Start("menu");
    EXPECT_EQ(MusicPlays(), 1);
    EXPECT_TRUE(Shown("SoundOn"));
    EXPECT_FALSE(Shown("SoundOff"));
    EXPECT_EQ(fixture.TextOf("CourseLabel"), "Study map: For beginer");
    // A missing key counts as sound on, and opening the menu must not write it: only a click on
    // the sound button stores a choice.
    EXPECT_FALSE(fixture.Prefs().HasKey("Sound"));

    fixture.Click("Play");
    // With no stored map, Play falls back to the same map that the label names.
    EXPECT_EQ(fixture.SceneName(), "Study map");
}

TEST_F(MainMenuTest, SoundButtonSwitchesTheMusicAndStoresNoOrYes) {
    fixture.Start("menu");
    fixture.Click("BtnSound");
    // No value was stored, which means on, so the first click turns the sound off.
    EXPECT_EQ(fixture.Prefs().GetString("Sound", ""), "no");
    EXPECT_FALSE(Shown("SoundOn"));
    EXPECT_TRUE(Shown("SoundOff"));
    EXPECT_EQ(MusicStops(), 1);

    fixture.Click("BtnSound");
    EXPECT_EQ(fixture.Prefs().GetString("Sound", ""), "yes");
    EXPECT_TRUE(Shown("SoundOn"));
    EXPECT_FALSE(Shown("SoundOff"));
    // One play from opening the menu and one from switching the sound back on.
    EXPECT_EQ(MusicPlays(), 2);
    EXPECT_EQ(fixture.SceneName(), "menu");
}

TEST(MainMenuSoundTest, StoredSoundDecidesHowTheMenuOpens) {
    struct Case {
        const char* stored;
        bool on;
    };
    // Only "no" means off.
    const Case cases[] = {{"no", false}, {"yes", true}, {"", true}, {"No", true}, {"off", true}};
    // The comparison is exact: "No" with a capital, an empty text and "off" all leave the music
    // on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        MenuFixture menu;
        menu.Prefs().SetString("Sound", c.stored);
        menu.Start("menu");
        EXPECT_EQ(menu.Object("SoundOn").ActiveSelf(), c.on);
        EXPECT_EQ(menu.Object("SoundOff").ActiveSelf(), !c.on);
        // IsPlaying gives the state after the start and the count below gives the number of play
        // calls, so music started twice would fail even though it is playing.
        EXPECT_EQ(menu.Object("BtnSound").GetComponent<engine::AudioSource>()->IsPlaying(), c.on);
        EXPECT_EQ(menu.Audio().Plays("BtnSound", "music"), c.on ? 1 : 0);
    }
}

TEST(MainMenuLabelTest, CourseLabelJoinsMapAndDistance) {
    struct Case {
        const char* map;
        const char* dist;
        const char* label;
    };
    // A nullptr leaves the key unstored, and each key has its own fallback. A missing map becomes
    // "Study map", but a missing distance beside a stored map becomes "Distance 1", whereas a
    // fresh installation with neither key shows "For beginer".
    const Case cases[] = {
        {"Three hills", "Distance 4", "Three hills: Distance 4"},
        {"Riverside", nullptr, "Riverside: Distance 1"},
        {nullptr, "For beginer", "Study map: For beginer"},
        {"Study map", "For beginer", "Study map: For beginer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MenuFixture menu;
        if (c.map != nullptr) {
            menu.Prefs().SetString("Map", c.map);
        }
        if (c.dist != nullptr) {
            menu.Prefs().SetString("Dist", c.dist);
        }
        menu.Start("menu");
        EXPECT_EQ(menu.TextOf("CourseLabel"), c.label);
    }
}

TEST_F(MainMenuTest, ButtonsShrinkWhilePressedAndActOnRelease) {
    fixture.Start("menu");
    fixture.Press("BtnLevel");
    EXPECT_FLOAT_EQ(fixture.ScaleOf("BtnLevel"), 0.9f);
    // The press alone must not leave the menu; the scene changes on the release.
    EXPECT_EQ(fixture.SceneName(), "menu");
    fixture.Release("BtnLevel");
    EXPECT_EQ(fixture.SceneName(), "select");
}

TEST(MainMenuButtonsTest, EachButtonLeadsToItsSceneAndOnlyThreeOfferAnAdvert) {
    struct Case {
        const char* button;
        const char* scene;
        int adverts;
    };
    // The last three buttons keep the menu scene. Play leads to "Study map" because no map is
    // stored.
    const Case cases[] = {
        {"Play", "Study map", 1}, {"BtnLevel", "select", 1}, {"BtnSettings", "settings", 1}, {"BtnHowTo", "Help", 0},
        {"BtnOther", "menu", 0},  {"BtnQuit", "menu", 0},    {"BtnVideo", "menu", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        MenuFixture menu;
        // An advert is ready in every case, so a count of 0 means that the button made no offer,
        // not that there was nothing to show.
        menu.ads.ads.loadAtOnce = true;
        GloballObj::RequestInterstitial(menu.Engine());
        menu.Start("menu");
        menu.Click(c.button);
        EXPECT_EQ(menu.SceneName(), c.scene);
        // The scene changes without waiting for the advert to close.
        EXPECT_EQ(menu.ads.ads.Shows(), c.adverts);
    }
}

TEST(MainMenuPlayTest, PlayResetsTheRunAndStartsTheStoredMap) {
    struct Case {
        const char* stored;
        const char* scene;
    };
    // A stored name that is no map, such as "Moon" or an empty text, starts "Study map" just as a
    // missing key does.
    const Case cases[] = {{nullptr, "Study map"},
                          {"Three swamps", "Three swamps"},
                          {"Riverside", "Riverside"},
                          {"Moon", "Study map"},
                          {"", "Study map"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        MenuFixture menu;
        if (c.stored != nullptr) {
            menu.Prefs().SetString("Map", c.stored);
        }
        menu.Start("menu");
        GloballObj::isRun = true;
        // Takes one entry out of a list that must not be empty at this point. The 12 expected
        // after the click shows that Play fills the list again, as it also clears isRun and
        // returns KP from 6 to 1.
        GloballObj::dist->erase(GloballObj::dist->begin());
        menu.Prefs().SetInt("KP", 6);
        menu.Click("Play");
        EXPECT_EQ(menu.SceneName(), c.scene);
        EXPECT_FALSE(GloballObj::isRun);
        EXPECT_EQ(GloballObj::dist->size(), 12u);
        EXPECT_EQ(menu.Prefs().GetInt("KP", 0), 1);
    }
}

TEST_F(MainMenuTest, AdvertIsShownOnlyWhenDue) {
    AdvertDue();
    // The last advert is stored as only 100 before the fixture's clock, which is too recent. The
    // loaded advert is held back, but the button still changes the scene.
    fixture.Prefs().SetInt("lastAd", GloballObj::ConvertDateTimeToInt32(fixture.ads.clock.now) - 100);
    fixture.Start("menu");
    fixture.Click("BtnSettings");
    EXPECT_EQ(fixture.SceneName(), "settings");
    EXPECT_EQ(fixture.ads.ads.Shows(), 0);
}

TEST_F(MainMenuTest, BackKeyQuitsOnlyOnAndroid) {
    fixture.Start("menu");
    fixture.Back();
    // The same key press does nothing until the platform reports Android.
    EXPECT_EQ(fixture.Platform().Services().QuitRequests(), 0);
    fixture.Platform().Services().SetAndroid(true);
    fixture.Back();
    // Asks for at least one request, not exactly one. The headless platform only records it, so
    // the menu is still the active scene afterwards.
    EXPECT_GE(fixture.Platform().Services().QuitRequests(), 1);
    EXPECT_EQ(fixture.SceneName(), "menu");
}

TEST_F(MainMenuTest, VideoOpensTheTutorialAndTheScreenStays) {
    fixture.Start("menu");
    fixture.Click("BtnVideo");
    // Comparing the whole list also shows that one click opens the address once and opens nothing
    // else.
    EXPECT_EQ(fixture.Platform().Services().OpenedUrls(),
              std::vector<std::string>{std::string(config::tutorialVideoUrl)});
    EXPECT_EQ(fixture.SceneName(), "menu");
    // The button stays on screen after the click, so it has to return to full size.
    EXPECT_FLOAT_EQ(fixture.ScaleOf("BtnVideo"), 1.0f);
}

TEST_F(MainMenuTest, QuitButtonOnlyGivesPressFeedback) {
    fixture.Start("menu");
    fixture.Press("BtnQuit");
    EXPECT_FLOAT_EQ(fixture.ScaleOf("BtnQuit"), 0.9f);
    fixture.Release("BtnQuit");
    EXPECT_FLOAT_EQ(fixture.ScaleOf("BtnQuit"), 1.0f);
    EXPECT_EQ(fixture.SceneName(), "menu");
    // Unlike the back key on Android, this button makes no quit request, and the line below shows
    // that it opens no page either.
    EXPECT_EQ(fixture.Platform().Services().QuitRequests(), 0);
    EXPECT_TRUE(fixture.Platform().Services().OpenedUrls().empty());
}

TEST(HelpMenuTest, ButtonsAndBackKey) {
    struct Case {
        const char* button;
        const char* scene;
        int helpBuilds;
    };
    // "back" and "other" both end in the Help scene, so the name cannot tell them apart. The build
    // count does: "back" loads Help a second time, while "other" leaves the first one standing.
    const Case cases[] = {{"menu", "menu", 1}, {"back", "Help", 2}, {"other", "Help", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        MenuFixture help;
        help.Start("Help");
        help.Click(c.button);
        EXPECT_EQ(help.SceneName(), c.scene);
        EXPECT_EQ(help.Builds("Help"), c.helpBuilds);
    }

    MenuFixture help;
    help.Start("Help");
    help.Back();
    EXPECT_EQ(help.SceneName(), "Help");
    help.Platform().Services().SetAndroid(true);
    help.Back();
    EXPECT_EQ(help.SceneName(), "menu");
}

TEST(OrientationSetterTest, EachSettingAppliesItsStepsInOrderAndRemovesItsObject) {
    struct Case {
        Orientation orientation;
        std::vector<std::string> calls;
    };
    // The steps are compared in order. Portrait and Landscape first force their direction, then
    // turn autorotation on and set all four permissions; Any skips the forced step. The fixed
    // settings make one call and touch no permission. The value 7 matches no setting and makes no
    // call.
    const Case cases[] = {
        {Orientation::Any,
         {"orientation AutoRotation", "autorotate PortraitUpsideDown on", "autorotate Portrait on",
          "autorotate LandscapeRight on", "autorotate LandscapeLeft on"}},
        {Orientation::Portrait,
         {"orientation Portrait", "orientation AutoRotation", "autorotate PortraitUpsideDown on",
          "autorotate Portrait on", "autorotate LandscapeRight off", "autorotate LandscapeLeft off"}},
        {Orientation::PortraitFixed, {"orientation Portrait"}},
        {Orientation::Landscape,
         {"orientation LandscapeLeft", "orientation AutoRotation", "autorotate PortraitUpsideDown off",
          "autorotate Portrait off", "autorotate LandscapeRight on", "autorotate LandscapeLeft on"}},
        {Orientation::LandscapeFixed, {"orientation LandscapeLeft"}},
        {static_cast<Orientation>(7), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        MenuFixtureDef def;
        def.menuOrientation = c.orientation;
        MenuFixture menu(def);
        menu.Start("menu");
        EXPECT_EQ(menu.Platform().Services().OrientationCalls(), c.calls);
        // The object is gone in every case, even for the value that applied nothing, so removing
        // it does not depend on a known setting.
        EXPECT_FALSE(menu.Has("Orientation"));
    }
}

TEST(OrientationSetterTest, PortraitFixedLeavesEveryAutorotationPermission) {
    MenuFixture menu;
    // Uses the fixture's default orientation. Its result is a portrait screen with all four
    // permissions still on, because the fixed setting changes only the orientation itself.
    menu.Start("menu");
    for (const auto orientation :
         {engine::ScreenOrientation::Portrait, engine::ScreenOrientation::PortraitUpsideDown,
          engine::ScreenOrientation::LandscapeLeft, engine::ScreenOrientation::LandscapeRight}) {
        EXPECT_TRUE(menu.Platform().Services().AutorotateAllowed(orientation));
    }
    EXPECT_EQ(menu.Platform().Services().Orientation(), engine::ScreenOrientation::Portrait);
}

}  // namespace
}  // namespace kite::game
