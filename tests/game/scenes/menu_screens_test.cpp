/*
 * Opens the menu scenes on a headless platform at several screen sizes and checks what they show:
 * layout problems, help pages, captions, stored choices, best times and slider geometry. A test
 * builds a MenuScreen, writes any preferences its case needs, calls Open, and then looks objects
 * up by name to compare their text, picture or rectangle. Preferences go in before Open so that
 * they are in place when the scene is first built and run. The GloballObj state is static and
 * outlives a single test, so the fixture resets it at both ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "fixtures/player_moves.h"
#include "game/fixtures/fake_resources.h"
#include "game/menus/course_buttons.h"
#include "game/scenes/menu_scenes.h"
#include "game/scenes/screen_check.h"
#include "game/state/globall_obj.h"
#include "game/state/picture_paths.h"
#include "game/state/pref_keys.h"
#include "game/world/game_content.h"
#include "platform/headless/headless_platform.h"

namespace kite::game::scenes {
namespace {

struct ScreenCase {
    const char* scene;
    engine::Screen screen;
};

// On content of its own, or on the content given, which it shares with the screens before and after it.
class MenuScreen {
public:
    // A null shared selects the fixture's own content_. A given one must outlive this object,
    // because the engine is handed its address.
    explicit MenuScreen(engine::Screen screen, GameContent* shared = nullptr)
        : platform_(platform::HeadlessDef{0.02f, screen, false}) {
        // Comes before anything is built, so that static state left by an earlier test cannot
        // colour the scenes.
        GloballObj::ResetForTests();
        platform_.GetEngine().SetContent(shared != nullptr ? shared : &content_);
        platform_.GetEngine().SetResources(&resources_);
        engine::SceneManager& scenes = platform_.GetEngine().Scenes();
        // These names are the keys that Open passes to Start, so they must match to the letter:
        // "Help" has a capital, the others do not.
        scenes.Register("menu", BuildMainMenuScene);
        scenes.Register("select", BuildSelectScene);
        scenes.Register("settings", BuildSettingsScene);
        scenes.Register("Help", BuildHelpScene);
        scenes.Register("start", BuildStartScene);
    }
    // The destructor body runs before the members are destroyed, so the reset happens while the
    // platform and its scenes still exist.
    ~MenuScreen() { GloballObj::ResetForTests(); }

    // ASSERT_TRUE returns from Open only: after a failed start the frame is skipped, but the
    // calling test still goes on to its next line.
    void Open(const std::string& name) {
        ASSERT_TRUE(platform_.Start(name));
        platform_.RunFrame();
    }
    // Needs a started scene, as the pointer is dereferenced unchecked. Fetch it again after a
    // click that may change the scene instead of keeping the reference.
    engine::Scene& Scene() { return *platform_.GetEngine().Scenes().ActiveScene(); }
    // Searches hidden objects too, which lets the help test ask a closed page for its ActiveSelf.
    // A null result means that no object has the name.
    engine::GameObject* Find(const std::string& name) { return Scene().FindIncludingInactive(name); }
    // A missed tap is recorded with the element's name but does not stop the test. The extra frame
    // lets the effect of the tap show before the caller looks.
    void Click(const std::string& name) {
        EXPECT_TRUE(kite::fixtures::TapNamed(platform_, name)) << name;
        platform_.RunFrame();
    }
    platform::HeadlessPlatform& Platform() { return platform_; }

private:
    // Before the platform, so that it outlives the scenes built on it.
    GameContent content_;
    // Also handed to the engine by address, so it has to stay above the platform as well.
    fixtures::FakeResources resources_;
    platform::HeadlessPlatform platform_;
};

// Turns a list of problems into one string, so that a comparison with "" prints them all on
// failure. Two entries "a" and "b" give "a\nb\n"; no entries give "". The newline also makes a
// blank entry count as a problem.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) {
        all += line + "\n";
    }
    return all;
}

const std::vector<engine::Screen>& Screens() {
    // The reference both ways round, a long phone both ways round, and a small old phone.
    static const std::vector<engine::Screen> screens = {{1920, 1080}, {1080, 1920}, {2400, 1080},
                                                        {1080, 2400}, {800, 480},   {720, 1280}};
    return screens;
}

// Six screens, three scenes and two privacy states make 36 fixtures. They share one GameContent,
// declared outside the loops so that it outlives each of them.
TEST(MenuScreensTest, EveryMenuFitsEveryScreenWithoutOverlaps) {
    GameContent gameContent;
    for (const engine::Screen& screen : Screens()) {
        for (const char* name : {"menu", "select", "settings"}) {
            // A player in the EEA has the privacy button as well.
            for (const bool privacy : {false, true}) {
                SCOPED_TRACE(std::string(name) + " at " + std::to_string(screen.width) + "x" +
                             std::to_string(screen.height) + (privacy ? " with the privacy button" : ""));
                MenuScreen menu(screen, &gameContent);
                // Without the privacy button the preference is left unwritten, as on a fresh
                // install, and not set to 0.
                if (privacy) {
                    menu.Platform().GetEngine().Prefs().Set(keys::isInEEA, 1);
                }
                menu.Open(name);
                EXPECT_EQ(Joined(ScreenProblems(menu.Scene(), screen)), "");
            }
        }
    }
}

TEST(MenuScreensTest, EveryHelpPageFitsEveryScreenWithoutOverlaps) {
    GameContent gameContent;
    for (const engine::Screen& screen : Screens()) {
        // One fixture serves all four tabs of a screen size, so each page is checked after
        // switching from the one before, as a player would reach it.
        MenuScreen help(screen, &gameContent);
        help.Open("Help");
        for (int tab = 1; tab <= 4; ++tab) {
            SCOPED_TRACE("help page " + std::to_string(tab) + " at " + std::to_string(screen.width) + "x" +
                         std::to_string(screen.height));
            help.Click("Tab" + std::to_string(tab));
            EXPECT_EQ(Joined(ScreenProblems(help.Scene(), screen)), "");
        }
    }
}

TEST(MenuScreensTest, HelpTabsShowOnePageEach) {
    MenuScreen help({1920, 1080});
    help.Open("Help");
    const std::vector<std::string> pages = {"PagePlaying", "PageControls", "PageMap", "PageSymbols"};
    // Page 0 is checked without a click, which makes it the page that must be open at first.
    // Indexes count from zero and object names from one: tab 2 clicks "Tab3" and expects
    // "PageMap".
    for (size_t tab = 0; tab < pages.size(); ++tab) {
        if (tab > 0) {
            help.Click("Tab" + std::to_string(tab + 1));
        }
        for (size_t page = 0; page < pages.size(); ++page) {
            EXPECT_EQ(help.Find(pages[page])->ActiveSelf(), page == tab) << "tab " << tab + 1 << ", " << pages[page];
            // The open page's tab, and only that one, looks chosen.
            const std::string face = fixtures::PictureName(
                help.Find("Tab" + std::to_string(page + 1))->GetComponent<engine::Image>()->GetPicture());
            EXPECT_EQ(face, page == tab ? picture_paths::optionChosen : picture_paths::option)
                << "tab " << tab + 1 << " open, tab " << page + 1;
        }
    }
    // Find includes inactive objects, so a card counts wherever it sits, on the open page or a
    // hidden one.
    for (int n = 1; n <= 20; ++n) {
        EXPECT_NE(help.Find("View" + std::to_string(n)), nullptr) << n;
    }
    // A card opens the demonstration: the scene asked for is the one the cards' script loads.
    help.Click("View7");
    // Card names count from one and the stored symbol from zero, so "View7" stores 6. The default
    // of -1 makes the check fail if nothing was written.
    EXPECT_EQ(help.Platform().GetEngine().Prefs().Get(keys::symbol, -1), 6);
}

TEST(MenuScreensTest, SelectionHasEveryCourseButtonCaptioned) {
    MenuScreen select({1080, 1920});
    select.Open("select");
    for (const CourseButtonRow& row : CourseButtons()) {
        engine::GameObject* button = select.Find(std::string(row.name));
        ASSERT_NE(button, nullptr) << row.name;
        // The caption is looked for among the button's children. Both ASSERTs guard the
        // dereferences that follow them.
        const auto* caption = button->GetComponentInChildren<engine::Text>();
        ASSERT_NE(caption, nullptr) << row.name;
        EXPECT_FALSE(caption->GetText().empty()) << row.name;
    }
}

TEST(MenuScreensTest, SettingsMarksTheStoredChoices) {
    MenuScreen settings({1920, 1080});
    settings.Open("settings");
    // Each group shows its stored choice, and only that one.
    const std::vector<std::vector<const char*>> groups = {
        {"levelB", "levelA", "levelE"}, {"rY", "rN"}, {"pA", "pN", "pBM"}, {"cR1", "cJ"}};
    for (const std::vector<const char*>& group : groups) {
        // The choice is marked by a text of "."; counting the marks catches a group with none as
        // well as one with two.
        int marked = 0;
        for (const char* mark : group) {
            marked += settings.Find(mark)->GetComponent<engine::Text>()->GetText() == "." ? 1 : 0;
        }
        EXPECT_EQ(marked, 1) << group.front();
    }
    // A click must move the mark, not add one: levelE takes it and levelB has to be empty.
    settings.Click("imgElite");
    EXPECT_EQ(settings.Find("levelE")->GetComponent<engine::Text>()->GetText(), ".");
    EXPECT_EQ(settings.Find("levelB")->GetComponent<engine::Text>()->GetText(), "");
    for (const char* label : {"SliderMaxLabel", "SliderRotateLabel", "SliderStopLabel"}) {
        EXPECT_FALSE(settings.Find(label)->GetComponent<engine::Text>()->GetText().empty()) << label;
    }
}

TEST(MenuScreensTest, EachCourseButtonShowsTheBestTimeKeptForIt) {
    struct Case {
        const char* button;
        const char* key;
        // Seconds, or a negative value to leave the key unwritten, which tests a course that was
        // never run.
        int32_t stored;
        // Minutes and seconds: 512 is 8 * 60 + 32, so "08:32". Minutes run on without hours, so
        // 9999 is 166 * 60 + 39 and shows "166:39".
        const char* shown;
    };
    // 10000 is what the finish compares against while no time is kept; it is never a time to show.
    const Case cases[] = {{"Dist", "DistTime0", 300, "Best 05:00"},
                          {"Dist2_1", "DistTime5", 512, "Best 08:32"},
                          {"Dist4_5", "DistTime20", 9999, "Best 166:39"},
                          {"Dist3_1", "DistTime10", 10000, ""},
                          {"Dist1_1", "DistTime1", -1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        MenuScreen select({1080, 1920});
        if (c.stored >= 0) {
            select.Platform().GetEngine().Prefs().SetInt(c.key, c.stored);
        }
        select.Open("select");
        // The " best" object must exist even with no time to show; its text is then empty.
        EXPECT_EQ(select.Find(std::string(c.button) + " best")->GetComponent<engine::Text>()->GetText(), c.shown);
        // Only that course has a time.
        EXPECT_EQ(select.Find("Dist3_2 best")->GetComponent<engine::Text>()->GetText(), "");
    }
}

TEST(MenuScreensTest, CourseCaptionsKeepClearOfTheLockAndTheFastMark) {
    for (const engine::Screen& screen : Screens()) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        MenuScreen select(screen);
        select.Open("select");
        for (const CourseButtonRow& row : CourseButtons()) {
            const engine::Rect button =
                select.Find(std::string(row.name))->GetComponent<engine::UiRect>()->ScreenRect();
            // The lock and the stopwatch are painted in the square at the button's right end.
            const float markLeft = button.x + button.width - button.height;
            for (const char* part : {" caption", " best"}) {
                const engine::Rect text =
                    select.Find(std::string(row.name) + part)->GetComponent<engine::UiRect>()->ScreenRect();
                EXPECT_LE(text.x + text.width, markLeft + 0.5f) << row.name << part;
                EXPECT_GE(text.x, button.x) << row.name << part;
            }
        }
    }
}

TEST(MenuScreensTest, TheChosenOptionsButtonLooksChosen) {
    MenuScreen settings({1080, 1920});
    // A stored 1 must select imgAmater, which shows that the picture follows the preference.
    settings.Platform().GetEngine().Prefs().Set(keys::level, 1);
    settings.Open("settings");
    // Looks the button up at each call, so a call after a click sees the new picture.
    const auto face = [&](const char* button) {
        return fixtures::PictureName(settings.Find(button)->GetComponent<engine::Image>()->GetPicture());
    };
    const std::string chosen(picture_paths::optionChosen);
    const std::string other(picture_paths::option);
    EXPECT_EQ(face("imgBeginner"), other);
    EXPECT_EQ(face("imgAmater"), chosen);
    EXPECT_EQ(face("imgElite"), other);
    // Each group has its own chosen button: the fresh defaults of the other groups.
    EXPECT_EQ(face("imgRYes"), chosen);
    EXPECT_EQ(face("imgRNo"), other);
    EXPECT_EQ(face("imgJoystick"), other);

    settings.Click("imgElite");
    EXPECT_EQ(face("imgAmater"), other);
    EXPECT_EQ(face("imgElite"), chosen);
    EXPECT_EQ(face("imgRYes"), chosen);
    // Changing the control group must leave the level group alone: imgElite, chosen earlier, stays
    // chosen.
    settings.Click("imgJoystick");
    EXPECT_EQ(face("imgRotate"), other);
    EXPECT_EQ(face("imgJoystick"), chosen);
    EXPECT_EQ(face("imgElite"), chosen);
}

TEST(MenuScreensTest, EachSliderShowsItsValueWithItsKnobAndFill) {
    struct Case {
        const char* slider;
        const char* key;
        // A fraction of the bar from 0 to 1; the cases take both ends and the middle.
        float stored;
    };
    const Case cases[] = {
        {"SliderMax", "angleSpeedMax", 0.0f}, {"SliderRotate", "rotSpeed", 0.5f}, {"SliderStop", "angleStop", 1.0f}};
    for (const engine::Screen& screen : {engine::Screen{1080, 1920}, engine::Screen{1920, 1080}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.slider) + " at " + std::to_string(screen.width) + "x" +
                         std::to_string(screen.height));
            MenuScreen settings(screen);
            settings.Platform().GetEngine().Prefs().SetFloat(c.key, c.stored);
            settings.Open("settings");
            // A second frame after the one in Open, run before the rectangles are read.
            settings.Platform().RunFrame();
            const engine::Rect bar = settings.Find(c.slider)->GetComponent<engine::UiRect>()->ScreenRect();
            const engine::Rect knob =
                settings.Find(std::string(c.slider) + "Knob")->GetComponent<engine::UiRect>()->ScreenRect();
            const engine::Rect fill =
                settings.Find(std::string(c.slider) + "Fill")->GetComponent<engine::UiRect>()->ScreenRect();
            // The knob's centre, not its edge, marks the value. On a bar at x 200 and 600 wide,
            // 0.5 puts the centre at 500, while 0 and 1 put it on the bar's ends, so half the knob
            // hangs over.
            EXPECT_NEAR(knob.x + knob.width * 0.5f, bar.x + bar.width * c.stored, 0.5f);
            EXPECT_NEAR(knob.y + knob.height * 0.5f, bar.y + bar.height * 0.5f, 0.5f);
            EXPECT_NEAR(fill.x, bar.x, 0.5f);
            // The fill grows from the bar's left edge: at 0.5 a 600 wide bar has 300 filled, at 0
            // nothing.
            EXPECT_NEAR(fill.width, bar.width * c.stored, 0.5f);
        }
    }
}

}  // namespace
}  // namespace kite::game::scenes
