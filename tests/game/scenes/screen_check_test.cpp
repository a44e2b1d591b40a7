/*
 * Builds small scenes of known layout on a headless platform and compares the number of lines
 * ScreenProblems returns with the number expected. Both tests walk a table of cases: each case
 * gets its own platform, registers a builder under "check", starts that scene and hands it to the
 * checker with the same 640 by 360 size the platform was given. One test covers plain, hidden and
 * nested elements, the other a picture clipped by a window. The wording of the lines is not
 * checked, only printed when the number is off.
 */
#include "game/scenes/screen_check.h"

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_clip.h"
#include "engine/ui/ui_rect.h"
#include "platform/headless/headless_platform.h"

namespace kite::game::scenes {
namespace {

// Both elements are 100 by 50, so one at x 100 ends at x 200: a second at x 200 shares an edge but
// no area, while one at (150, 120) shares 50 by 30.
struct CheckCase {
    const char* what;
    base::Vector2 firstOffset;
    base::Vector2 secondOffset;
    bool hideSecond;
    // Counts lines, not mistakes in the layout: a badly placed second element brings its caption
    // along, which makes two.
    size_t problems;
};

TEST(ScreenCheckTest, FindsOverlapsAndElementsOffTheScreen) {
    const CheckCase cases[] = {
        {"apart", {100.0f, 100.0f}, {400.0f, 100.0f}, false, 0},
        {"side by side, touching", {100.0f, 100.0f}, {200.0f, 100.0f}, false, 0},
        {"overlapping, the caption too", {100.0f, 100.0f}, {150.0f, 120.0f}, false, 2},
        {"one off the right edge, with its caption", {100.0f, 100.0f}, {610.0f, 100.0f}, false, 2},
        {"one moved away to hide it", {100.0f, 100.0f}, {-10000.0f, 100.0f}, false, 0},
        {"overlapping but hidden", {100.0f, 100.0f}, {150.0f, 120.0f}, true, 0},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        platform::HeadlessPlatform platform(platform::HeadlessDef{0.02f, {640, 360}, false});
        platform.GetEngine().Scenes().Register("check", [&](engine::Scene& scene) {
            const auto add = [&](const char* name, base::Vector2 offset) -> engine::GameObject& {
                engine::GameObject& object = scene.CreateObject(name);
                engine::UiRectDef rect;
                // With anchors and pivot all at zero the offset is the element's own corner, so
                // the numbers in the table can be read as screen coordinates.
                rect.anchorMin = {0.0f, 0.0f};
                rect.anchorMax = {0.0f, 0.0f};
                rect.pivot = {0.0f, 0.0f};
                rect.size = {100.0f, 50.0f};
                rect.offset = offset;
                object.AddComponent<engine::UiRect>(rect);
                object.AddComponent<engine::Image>();
                return object;
            };
            add("first", c.firstOffset);
            engine::GameObject& second = add("second", c.secondOffset);
            // A label inside its own button is no overlap.
            engine::GameObject& caption = scene.CreateObject("caption", &second);
            engine::UiRectDef captionRect;
            captionRect.size = {80.0f, 30.0f};
            caption.AddComponent<engine::UiRect>(captionRect);
            engine::TextDef text;
            text.text = "caption";
            caption.AddComponent<engine::Text>(text);
            // Hides the parent only. The case expects no problem at all, so the caption must count
            // as hidden through its parent.
            second.SetActive(!c.hideSecond);
        });
        ASSERT_TRUE(platform.Start("check"));
        const std::vector<std::string> problems =
            ScreenProblems(*platform.GetEngine().Scenes().ActiveScene(), {640, 360});
        std::string all;
        for (const std::string& line : problems) {
            all += line + "\n";
        }
        EXPECT_EQ(problems.size(), c.problems) << all;
    }
}

struct WindowCase {
    const char* what;
    // Where a button outside the window stands; the window covers x 100 to 300.
    base::Vector2 outsideOffset;
    // One line at most, although the outside button at x 250 to 350 lies over the window's own
    // rectangle as well as over the picture: the shared area must not be reported twice.
    size_t problems;
};

// A window shows a picture bigger than itself, to be dragged, with buttons over it: the picture's hidden part is
// not off the screen and the buttons stand on it, but what shows of it still must not meet other elements.
TEST(ScreenCheckTest, APictureSeenThroughAWindowCountsOnlyWhereItShows) {
    const WindowCase cases[] = {
        {"the picture runs far off the screen behind its window", {400.0f, 100.0f}, 0},
        {"a button outside meets what shows of the picture", {250.0f, 250.0f}, 1},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.what);
        platform::HeadlessPlatform platform(platform::HeadlessDef{0.02f, {640, 360}, false});
        platform.GetEngine().Scenes().Register("check", [&](engine::Scene& scene) {
            const auto add = [&](const char* name, base::Vector2 offset, base::Vector2 size,
                                 engine::GameObject* parent) -> engine::GameObject& {
                engine::GameObject& object = scene.CreateObject(name, parent);
                engine::UiRectDef rect;
                rect.anchorMin = {0.0f, 0.0f};
                rect.anchorMax = {0.0f, 0.0f};
                rect.pivot = {0.0f, 0.0f};
                rect.size = size;
                rect.offset = offset;
                object.AddComponent<engine::UiRect>(rect);
                object.AddComponent<engine::Image>();
                return object;
            };
            engine::GameObject& window = add("window", {100.0f, 50.0f}, {200.0f, 250.0f}, nullptr);
            window.GetComponent<engine::UiRect>()->SetRaycastTarget(false);
            window.AddComponent<engine::UiClip>();
            // Offsets of children count from the window's corner at (100, 50), so the picture
            // spans x -900 to 2100 and y -950 to 2050. It leaves the screen on all sides yet
            // covers the whole window, which makes it the ground for the button added next.
            add("picture", {-1000.0f, -1000.0f}, {3000.0f, 3000.0f}, &window);
            add("on the picture", {20.0f, 20.0f}, {60.0f, 40.0f}, &window);
            // Has no parent, so the window does not clip it and its offset is in screen
            // coordinates.
            add("outside", c.outsideOffset, {100.0f, 50.0f}, nullptr);
        });
        ASSERT_TRUE(platform.Start("check"));
        const std::vector<std::string> problems =
            ScreenProblems(*platform.GetEngine().Scenes().ActiveScene(), {640, 360});
        std::string all;
        for (const std::string& line : problems) {
            all += line + "\n";
        }
        EXPECT_EQ(problems.size(), c.problems) << all;
    }
}

}  // namespace
}  // namespace kite::game::scenes
