/*
 * Drives the pointer dispatcher and the UI widgets through a headless platform, with no real
 * screen or input device. A test describes its scene in a lambda, Build registers and starts it,
 * and the test then injects pointer events at screen coordinates. Raw downs, moves and ups are
 * followed by a RunFrame before results are read, while Click needs no extra frame. Results come
 * back either as lines that button scripts append to one shared journal, in order of arrival, or
 * as widget values and listener calls.
 */
#include "engine/ui/pointer_dispatcher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "engine/ui/joystick.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_clip.h"
#include "engine/ui/ui_rect.h"
#include "platform/headless/headless_platform.h"

namespace kite::engine {
namespace {

using base::Vector2;

// A button script that writes what it receives.
class Button final : public Behaviour {
public:
    explicit Button(std::vector<std::string>& journal) : journal_(journal) {}
    void OnPress(const PointerEvent&) override { Note("press"); }
    void OnRelease(const PointerEvent&) override { Note("release"); }
    void OnClick(const PointerEvent&) override { Note("click"); }
    // The casts drop fractions so that the text compares exactly: a move from {200, 200} to {250,
    // 210} reads "drag 50,10".
    void OnDrag(const PointerEvent& event) override {
        Note("drag " + std::to_string(static_cast<int>(event.delta.x)) + "," +
             std::to_string(static_cast<int>(event.delta.y)));
    }

private:
    // Writes the name of the object that carries the script, not of the element under the pointer,
    // so a press on a child label is noted under its button's name.
    void Note(const std::string& what) { journal_.push_back(GetGameObject().Name() + " " + what); }
    std::vector<std::string>& journal_;
};

// An element with its pivot at the centre, anchored at the bottom-left corner of the screen.
GameObject& Element(Scene& scene, const char* name, Vector2 centre, Vector2 size, GameObject* parent = nullptr) {
    GameObject& object = scene.CreateObject(name, parent);
    UiRectDef def;
    def.size = size;
    // Equal anchors give the rect a fixed size, and at zero they make the offset a plain distance
    // from the corner, so tests can reuse the same numbers as click positions.
    def.anchorMin = def.anchorMax = {0.0f, 0.0f};
    def.offset = centre;
    object.AddComponent<UiRect>(def);
    return object;
}

// googletest creates a new fixture for each test, so the platform, the scene and the journal start
// fresh every time.
class PointerTest : public ::testing::Test {
protected:
    // The build lambda runs while the scene starts, so pointers it stores in the test's locals can
    // be used once Build returns. A failed assertion leaves this method but does not end the
    // calling test.
    void Build(const std::function<void(Scene&)>& build) {
        platform.GetEngine().Scenes().Register("ui", build);
        ASSERT_TRUE(platform.Start("ui"));
        platform.RunFrame();
    }
    // Expected positions depend on this portrait screen, 1080 wide and 1920 high.
    platform::HeadlessPlatform platform{platform::HeadlessDef{0.02f, Screen{1080, 1920}, false}};
    std::vector<std::string> journal;
};

TEST_F(PointerTest, TopmostElementWinsAndLabelsPassEventsToTheirButton) {
    Build([this](Scene& scene) {
        Element(scene, "below", {500, 500}, {400, 400}).AddComponent<Button>(journal);
        GameObject& above = Element(scene, "above", {600, 600}, {200, 200});
        above.AddComponent<Button>(journal);
        // A label child of "above" with no handler of its own.
        Element(scene, "label", {600, 600}, {100, 50}, &above);
    });
    struct Case {
        Vector2 at;
        const char* expected;
    };
    // "below" covers 300..700 on both axes and "above" 500..700. {680, 680} therefore lies in
    // both, and the element created later must win.
    const Case cases[] = {
        {{600, 600}, "above click"},  // on the label: bubbles to its button
        {{680, 680}, "above click"},  // on "above" where it overlaps "below"
        {{350, 350}, "below click"},  // only "below"
    };
    for (const Case& c : cases) {
        journal.clear();
        platform.Click(c.at);
        // A click gives exactly press, release and click. More entries would mean that a second
        // element had also received the events.
        ASSERT_EQ(journal.size(), 3u) << c.expected;
        EXPECT_EQ(journal[2], c.expected);
    }
    journal.clear();
    platform.Click({50, 50});
    EXPECT_TRUE(journal.empty());
}

// Button "a" covers x 100..300 and "b" x 700..900. The press fixes the receiver, so "b" gets
// nothing although the pointer ends over it, and "a" gets the release without a click.
TEST_F(PointerTest, ClickOnlyWhenReleasedOverTheSameElementAndDragsGoToThePressedOne) {
    Build([this](Scene& scene) {
        Element(scene, "a", {200, 200}, {200, 200}).AddComponent<Button>(journal);
        Element(scene, "b", {800, 200}, {200, 200}).AddComponent<Button>(journal);
    });
    platform.PointerDown({200, 200});
    platform.RunFrame();
    platform.PointerMove({250, 210});
    // Both moves fall in one frame yet stay separate drags, each measured from the previous
    // position: 800 - 250 = 550 and 200 - 210 = -10.
    platform.PointerMove({800, 200});
    platform.RunFrame();
    platform.PointerUp({800, 200});
    platform.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a press", "a drag 50,10", "a drag 550,-10", "a release"}));

    // Leaving and coming back before release still clicks.
    journal.clear();
    platform.PointerDown({200, 200});
    platform.PointerMove({900, 900});
    platform.PointerMove({210, 200});
    platform.PointerUp({210, 200});
    platform.RunFrame();
    EXPECT_EQ(journal.back(), "a click");
}

// The second press arrives while the first is still held. With a single shared press state it
// would replace "a", and the first release could not click it. The expected list also fixes that
// release comes before click.
TEST_F(PointerTest, TwoPointersAreTrackedApart) {
    Build([this](Scene& scene) {
        Element(scene, "a", {200, 200}, {200, 200}).AddComponent<Button>(journal);
        Element(scene, "b", {800, 200}, {200, 200}).AddComponent<Button>(journal);
    });
    platform.PointerDown({200, 200}, 1);
    platform.PointerDown({800, 200}, 2);
    platform.PointerUp({200, 200}, 1);
    platform.PointerUp({800, 200}, 2);
    platform.RunFrame();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a press", "b press", "a release", "a click", "b release", "b click"}));
}

TEST_F(PointerTest, HiddenAndMovedAwayElementsAreNotHit) {
    Build([this](Scene& scene) {
        GameObject& panel = Element(scene, "panel", {500, 500}, {300, 300});
        panel.AddComponent<Button>(journal);
        // Same place and size as the panel but created later, so it would be the topmost hit if
        // inactive elements counted.
        Element(scene, "hidden", {500, 500}, {300, 300}).SetActive(false);
    });
    platform.Click({500, 500});
    EXPECT_EQ(journal.back(), "panel click");
    // Hiding a run-screen panel moves it 10000 to the left.
    platform.GetEngine().Scenes().ActiveScene()->Find("panel")->GetTransform().TranslateWorld({-10000, 0, 0});
    journal.clear();
    platform.Click({500, 500});
    EXPECT_TRUE(journal.empty());
}

TEST_F(PointerTest, RotatedAndScaledElementsHitWhereTheyAreDrawn) {
    Build([this](Scene& scene) {
        GameObject& map = Element(scene, "MAP", {500, 500}, {400, 100});
        map.AddComponent<Button>(journal);
        map.GetTransform().SetEulerAngles({0, 0, 90});
        map.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    });
    // Turned a quarter: 50 wide and 200 tall on screen.
    platform.Click({500, 590});
    EXPECT_EQ(journal.size(), 3u);
    journal.clear();
    // Without the rotation the scaled element would span x 400..600 and catch this point. Turned,
    // it spans only x 475..525.
    platform.Click({590, 500});
    EXPECT_TRUE(journal.empty());
}

TEST_F(PointerTest, WhatAClipHidesCatchesNothing) {
    Build([this](Scene& scene) {
        Element(scene, "behind", {500, 500}, {1000, 1000}).AddComponent<Button>(journal);
        GameObject& window = Element(scene, "window", {500, 500}, {200, 200});
        window.AddComponent<UiClip>();
        // A map far bigger than its window, turned, as the run screen's map is.
        GameObject& map = Element(scene, "map", {0, 0}, {800, 800}, &window);
        // Centres the map on the window, replacing the position that came from its offset, so the
        // window shows the map's middle.
        map.GetTransform().SetLocalPosition({0, 0, 0});
        map.GetTransform().SetEulerAngles({0, 0, 30});
        map.AddComponent<Button>(journal);
    });
    struct Case {
        Vector2 at;
        const char* expected;
    };
    // The window spans 400..600 on both axes. The map reaches at least 400 from {500, 500} in
    // every direction whatever its angle, so {700, 500} and {500, 150} lie on it and only the clip
    // lets "behind" have them.
    const Case cases[] = {
        {{500, 500}, "map click"},     // in the window
        {{590, 410}, "map click"},     // at the window's corner, inside
        {{700, 500}, "behind click"},  // on the map, but clipped away
        {{500, 150}, "behind click"},  // likewise, below the window
    };
    for (const Case& c : cases) {
        journal.clear();
        platform.Click(c.at);
        ASSERT_FALSE(journal.empty()) << c.expected;
        EXPECT_EQ(journal.back(), c.expected);
    }
}

TEST_F(PointerTest, ScrollbarNotifiesOnlyOnChangeAndClamps) {
    Scrollbar* bar = nullptr;
    std::vector<float> heard;
    Build([&](Scene& scene) {
        GameObject& object = Element(scene, "slider", {540, 500}, {1000, 60});
        bar = &object.AddComponent<Scrollbar>(ScrollbarDef{0.5f, 0.0f});
        bar->AddListener([&heard](float value) { heard.push_back(value); });
    });
    struct Case {
        float set;
        float value;
    };
    // Starting from 0.5, the first row changes nothing. The repeated 0.25, the 2.0 that clamps to
    // the 1.0 already held, and the NaN that leaves 0 are silent too, so seven calls give three
    // notices.
    const Case cases[] = {{0.5f, 0.5f}, {0.25f, 0.25f}, {0.25f, 0.25f},       {1.5f, 1.0f},
                          {2.0f, 1.0f}, {-1.0f, 0.0f},  {std::nanf(""), 0.0f}};
    for (const Case& c : cases) {
        bar->SetValue(c.set);
        EXPECT_EQ(bar->Value(), c.value) << c.set;
    }
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 1.0f, 0.0f}));
    // Dragging: the bar spans x 40..1040 with no handle length, so x 790 is three quarters.
    heard.clear();
    // The press alone sets a value: (790 - 40) / 1000 = 0.75. The move past the right end clamps
    // to 1, and the release at the same spot adds no notice.
    platform.PointerDown({790, 500});
    platform.PointerMove({1500, 500});
    platform.PointerUp({1500, 500});
    platform.RunFrame();
    EXPECT_EQ(heard, (std::vector<float>{0.75f, 1.0f}));
}

TEST_F(PointerTest, ToggleFlipsOnClick) {
    Toggle* toggle = nullptr;
    std::vector<bool> heard;
    Build([&](Scene& scene) {
        toggle = &Element(scene, "ads", {540, 500}, {100, 100}).AddComponent<Toggle>(true);
        toggle->AddListener([&heard](bool on) { heard.push_back(on); });
    });
    platform.Click({540, 500});
    platform.Click({540, 500});
    // The two clicks went from on to off and back to on, so this sets the state it already has and
    // must not call the listener a third time.
    toggle->SetIsOn(true);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(PointerTest, JoystickAxesFromTheCentreAndDisabling) {
    Joystick* stick = nullptr;
    Build([&](Scene& scene) { stick = &Element(scene, "Joystick", {300, 300}, {200, 200}).AddComponent<Joystick>(); });
    // Axes are the distance from the centre divided by the half size of 100: 50 to the right gives
    // 0.5.
    platform.PointerDown({350, 300});
    platform.RunFrame();
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(stick->Vertical(), 0.0f);
    // Beyond the rim the stick stays at length 1.
    platform.PointerMove({300, 0});
    platform.RunFrame();
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
    EXPECT_FLOAT_EQ(stick->Vertical(), -1.0f);
    // Disabling in the middle of a drag zeroes the axes at once, with no frame in between. The
    // held pointer is then lifted while the stick is off, and a new press after Enable must work
    // normally.
    stick->Disable();
    EXPECT_EQ(stick->Vertical(), 0.0f);
    platform.PointerUp({300, 0});
    platform.RunFrame();
    stick->Enable();
    platform.PointerDown({300, 400});
    platform.RunFrame();
    EXPECT_FLOAT_EQ(stick->Vertical(), 1.0f);
    platform.PointerUp({300, 400});
    platform.RunFrame();
    EXPECT_EQ(stick->Vertical(), 0.0f);
}

TEST_F(PointerTest, AnchorsFollowAScreenResizeAndKeepScriptMoves) {
    Build([](Scene& scene) {
        GameObject& corner = scene.CreateObject("pause");
        UiRectDef def;
        def.size = {100, 100};
        def.anchorMin = def.anchorMax = {1.0f, 1.0f};
        def.offset = {-60, -60};
        corner.AddComponent<UiRect>(def);
    });
    Transform& pause = platform.GetEngine().Scenes().ActiveScene()->Find("pause")->GetTransform();
    EXPECT_EQ(pause.Position(), (base::Vector3{1020, 1860, 0}));
    pause.TranslateWorld({-10000, 0, 0});
    // The layout puts the corner at 1920 - 60 = 1860 and 1080 - 60 = 1020. The script's shift must
    // be kept on top of that, giving x -8140; writing the plain layout position would bring a
    // hidden panel back on screen.
    platform.Resize(Screen{1920, 1080});
    EXPECT_EQ(pause.Position(), (base::Vector3{1860 - 10000, 1020, 0}));
}

}  // namespace
}  // namespace kite::engine
