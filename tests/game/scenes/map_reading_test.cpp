// The open map as a runner reads it, on the real run scenes: every leg of every course, on three phone shapes, with
// the map turning and north-up, and the map's taps, drags, zoom, sky selector and marker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/map/map_style.h"
#include "engine/core/engine.h"
#include "engine/input/input_state.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "game/fixtures/fake_resources.h"
#include "game/runscreen/map_follower.h"
#include "game/scenes/run_scenes.h"
#include "game/scenes/scene_loading.h"
#include "game/state/catalogue.h"
#include "game/state/globall_obj.h"
#include "game/state/picture_paths.h"
#include "game/state/pref_keys.h"
#include "game/state/skies.h"
#include "game/world/control_stand.h"
#include "game/world/game_content.h"
#include "platform/headless/headless_platform.h"

namespace kite::game::scenes {
namespace {

using base::Vector2;
using base::Vector3;

// The shapes of phone the run screen must read on.
const engine::Screen portrait{1080, 1920};
const engine::Screen tallPortrait{1080, 2400};
const engine::Screen landscape{1920, 1080};

std::string Named(const engine::Screen& screen) {
    return std::to_string(screen.width) + "x" + std::to_string(screen.height);
}

// A run scene of a stored course, on a headless phone of one shape; on content of its own, or on the content given,
// which it shares with the scenes before and after it.
class RunScene {
public:
    explicit RunScene(engine::Screen screen, float frameTime, GameContent* shared = nullptr)
        : platform_(platform::HeadlessDef{frameTime, screen, false}) {
        GloballObj::ResetForTests();
        platform_.GetEngine().SetContent(shared != nullptr ? shared : &content_);
        platform_.GetEngine().SetResources(&resources_);
        for (const MapRow& map : Maps()) {
            platform_.GetEngine().Scenes().Register(std::string(map.name), BuildRunScene);
        }
    }
    ~RunScene() { GloballObj::ResetForTests(); }
    RunScene(const RunScene&) = delete;
    RunScene& operator=(const RunScene&) = delete;

    // Stores the course as the course selection does, then opens its scene: the course placed, the map still hidden.
    void Open(const CourseRow& course) {
        engine::PrefStore& prefs = Prefs();
        prefs.Set(keys::map, course.map);
        prefs.Set(keys::dist, course.distance);
        prefs.Set(keys::rang, course.rank);
        prefs.Set(keys::distNum, course.number);
        GloballObj::refresh(prefs);
        map_ = nullptr;
        ASSERT_TRUE(platform_.Start(std::string(course.map)));
        ASSERT_TRUE(SceneLoading::WaitUntilLoaded(platform_.GetEngine(), [this] { platform_.RunFrame(); }));
        platform_.RunFrame();
    }
    // A tap on the left half, where the map is shown or hidden.
    void TapMapSide() { Tap({Width() * 0.25f, Height() * 0.5f}); }
    void Tap(Vector2 at) {
        platform_.Click(at);
        platform_.RunFrame();
    }

    engine::PrefStore& Prefs() { return platform_.GetEngine().Prefs(); }
    engine::Scene& Scene() { return *platform_.GetEngine().Scenes().ActiveScene(); }
    engine::GameObject& Object(std::string_view name) {
        engine::GameObject* object = Scene().FindIncludingInactive(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    engine::Transform& Runner() { return Object("Runner").GetTransform(); }
    platform::HeadlessPlatform& Platform() { return platform_; }
    float Width() { return static_cast<float>(platform_.GetEngine().GetScreen().width); }
    float Height() { return static_cast<float>(platform_.GetEngine().GetScreen().height); }

    engine::Rect Panel() { return Object("MapPanel").GetComponent<engine::UiRect>()->ScreenRect(); }
    // A world point (x, z) where the map shows it on the screen.
    Vector2 OnScreen(Vector3 world) {
        const Vector3 at = Map().GetTransform().TransformPoint({world.x, world.z, 0.0f});
        return {at.x, at.y};
    }
    // Whether a screen point shows map paper rather than what lies behind the map.
    bool ShowsMap(Vector2 screen) {
        engine::GameObject& map = Map();
        const Vector3 local = map.GetTransform().InverseTransformPoint({screen.x, screen.y, 0.0f});
        return map.GetComponent<engine::UiRect>()->LocalRect().Contains({local.x, local.y});
    }
    // The scene's "MAP", looked up once a scene.
    engine::GameObject& Map() {
        if (map_ == nullptr) {
            map_ = &Object("MAP");
        }
        return *map_;
    }
    MapFollower& Follower() { return *Map().GetComponent<MapFollower>(); }

private:
    // Before the platform, so that it outlives the scenes built on it.
    GameContent content_;
    fixtures::FakeResources resources_;
    platform::HeadlessPlatform platform_;
    engine::GameObject* map_ = nullptr;
};

bool Inside(const engine::Rect& rect, Vector2 point, float inset = 0.0f) {
    return point.x >= rect.x + inset && point.x <= rect.x + rect.width - inset && point.y >= rect.y + inset &&
           point.y <= rect.y + rect.height - inset;
}

// The share of the panel that shows map, over a grid of sample points.
float Covered(RunScene& run, const engine::Rect& panel) {
    constexpr int samples = 24;
    int shown = 0;
    for (int i = 0; i < samples; ++i) {
        for (int j = 0; j < samples; ++j) {
            const Vector2 at{panel.x + panel.width * (static_cast<float>(i) + 0.5f) / samples,
                             panel.y + panel.height * (static_cast<float>(j) + 0.5f) / samples};
            shown += run.ShowsMap(at) ? 1 : 0;
        }
    }
    return static_cast<float>(shown) / static_cast<float>(samples * samples);
}

// Whether the line from the runner toward the next control shows map all the way to the panel's edge.
bool LegShown(RunScene& run, const engine::Rect& panel, Vector2 runner, Vector2 control) {
    const Vector2 way = control - runner;
    const float length = way.Magnitude();
    constexpr float step = 4.0f;
    for (float along = 0.0f; along <= length; along += step) {
        const Vector2 at = runner + way * (along / length);
        if (!Inside(panel, at)) {
            return true;
        }
        if (!run.ShowsMap(at)) {
            return false;
        }
    }
    return true;
}

struct LegReading {
    std::string where;
    bool runnerInside = false;
    bool controlInside = false;
    bool legShown = false;
    float covered = 0.0f;

    bool Readable() const { return runnerInside && (controlInside || legShown) && covered >= 0.6f; }
    std::string Describe() const {
        return where + ": runner " + (runnerInside ? "in" : "OUT") + ", control " + (controlInside ? "in" : "out") +
               ", leg " + (legShown ? "shown" : "NOT SHOWN") + ", map " +
               std::to_string(static_cast<int>(covered * 100.0f)) + " %";
    }
};

LegReading Read(RunScene& run, std::string where, Vector3 runner, Vector3 next) {
    run.Runner().SetPosition(runner);
    run.Platform().RunFrame();
    LegReading reading;
    reading.where = std::move(where);
    const engine::Rect panel = run.Panel();
    const Vector2 runnerAt = run.OnScreen(runner);
    const Vector2 controlAt = run.OnScreen(next);
    const float circle = static_cast<float>(content::map_style::controlCircleDiameter) * 0.5f *
                         content::map_style::metresPerMillimetre * run.Follower().PixelsPerMetre();
    reading.runnerInside = Inside(panel, runnerAt);
    reading.controlInside = Inside(panel, controlAt, circle);
    reading.legShown = LegShown(run, panel, runnerAt, controlAt);
    reading.covered = Covered(run, panel);
    return reading;
}

// The settings a reading is taken with: the map turning for a beginner who tilts, north-up for an elite runner with
// the joystick, so both markers' owners and both steering layouts are met.
struct Reading {
    int32_t rotateMap;
    int32_t level;
    int32_t control;
};

TEST(MapReadingTest, EveryLegReadsOnEveryPhoneShapeWithTheMapTurningOrNot) {
    std::vector<LegReading> unreadable;
    int legs = 0;
    GameContent gameContent;
    for (const engine::Screen& screen : {portrait, tallPortrait, landscape}) {
        // Frames far shorter than a physics step: a reading needs the map's frame, not the runner's physics.
        RunScene run(screen, 0.001f, &gameContent);
        for (const Reading settings : {Reading{0, 0, 0}, Reading{1, 2, 1}}) {
            run.Prefs().Set(keys::rotateMap, settings.rotateMap);
            run.Prefs().Set(keys::level, settings.level);
            run.Prefs().Set(keys::control, settings.control);
            for (const CourseRow& course : Courses()) {
                const std::string name = Named(screen) + (settings.rotateMap == 0 ? " turning " : " north-up ") +
                                         std::string(course.map) + " " + std::string(course.distance);
                SCOPED_TRACE(name);
                run.Open(course);
                run.TapMapSide();
                ASSERT_TRUE(GloballObj::isVisL);
                const size_t controls = course.table->size() - 7;
                for (size_t leg = 0; leg <= controls; ++leg) {
                    std::string error;
                    // The leg begins where the last one ended: the start passed, or the control just punched.
                    ASSERT_TRUE(ControlStand::Pass(run.Scene(), static_cast<int>(leg), error)) << error;
                    const std::string from = ControlStand::ObjectName(static_cast<int>(leg));
                    const std::string to = leg == controls ? std::string("Finish(Clone)")
                                                           : ControlStand::ObjectName(static_cast<int>(leg) + 1);
                    const Vector3 a = run.Object(from).GetTransform().Position();
                    const Vector3 b = run.Object(to).GetTransform().Position();
                    const std::string label = name + " leg " + std::to_string(leg + 1);
                    for (const LegReading& reading :
                         {Read(run, label + " at its start", a, b), Read(run, label + " halfway", (a + b) * 0.5f, b)}) {
                        ++legs;
                        if (!reading.Readable()) {
                            unreadable.push_back(reading);
                        }
                    }
                }
            }
        }
    }
    std::sort(unreadable.begin(), unreadable.end(),
              [](const LegReading& a, const LegReading& b) { return a.covered < b.covered; });
    std::string worst;
    for (size_t i = 0; i < std::min<size_t>(unreadable.size(), 15); ++i) {
        worst += "\n  " + unreadable[i].Describe();
    }
    EXPECT_TRUE(unreadable.empty()) << unreadable.size() << " of " << legs
                                    << " readings unreadable; the worst:" << worst;
}

// The beginner's course of the first map, its map open, on a landscape phone.
class OpenMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        run.Open(Courses().front());
        run.TapMapSide();
        ASSERT_TRUE(GloballObj::isVisL);
        panel = run.Panel();
        middle = {panel.x + panel.width * 0.5f, panel.y + panel.height * 0.5f};
    }
    Vector3 MapAt() { return run.Object("MAP").GetTransform().Position(); }

    RunScene run{landscape, 0.02f};
    engine::Rect panel;
    Vector2 middle;
};

TEST_F(OpenMapTest, ATapOnTheMapClosesItADragMovesItAndItsHiddenPartIsNotThere) {
    // A drag: the map moves with the finger and stays open.
    const Vector3 before = MapAt();
    run.Platform().PointerDown(middle);
    run.Platform().RunFrame();
    for (float dx = 40.0f; dx <= 200.0f; dx += 40.0f) {
        run.Platform().PointerMove({middle.x + dx, middle.y + dx * 0.5f});
        run.Platform().RunFrame();
    }
    run.Platform().PointerUp({middle.x + 200.0f, middle.y + 100.0f});
    run.Platform().RunFrames(5);
    EXPECT_TRUE(GloballObj::isVisL);
    EXPECT_NEAR(MapAt().x - before.x, 200.0f, 1.0f);
    EXPECT_NEAR(MapAt().y - before.y, 100.0f, 1.0f);

    // A finger that barely moves taps: the map does not move, and the tap hides it as one on the left half does.
    const Vector3 dragged = MapAt();
    run.Platform().PointerDown(middle);
    run.Platform().PointerMove({middle.x + 10.0f, middle.y - 10.0f});
    run.Platform().RunFrame();
    // The runner may still be settling onto the ground by a hair, and the map follows it by as much: far less than
    // the finger's 10 pixels.
    EXPECT_NEAR(MapAt().x, dragged.x, 0.05f);
    EXPECT_NEAR(MapAt().y, dragged.y, 0.05f);
    run.Platform().PointerUp({middle.x + 10.0f, middle.y - 10.0f});
    run.Platform().RunFrame();
    EXPECT_FALSE(GloballObj::isVisL);

    // Opened again, the map follows the runner afresh. Where the panel clips it away the map is not there: a drag
    // from there does not move it, and the release is the tap area's (the right half: the run buttons).
    run.TapMapSide();
    ASSERT_TRUE(GloballObj::isVisL);
    EXPECT_NEAR(MapAt().x, before.x, 1.0f);
    const Vector2 clipped{panel.x + panel.width + 40.0f, middle.y};
    ASSERT_TRUE(run.ShowsMap(clipped)) << "the map reaches past its panel here";
    ASSERT_FALSE(GloballObj::isVisR);
    run.Platform().PointerDown(clipped);
    run.Platform().RunFrame();
    run.Platform().PointerMove({clipped.x + 150.0f, clipped.y});
    run.Platform().RunFrame();
    run.Platform().PointerUp({clipped.x + 150.0f, clipped.y});
    run.Platform().RunFrame();
    EXPECT_TRUE(GloballObj::isVisL);
    EXPECT_TRUE(GloballObj::isVisR);
    EXPECT_NEAR(MapAt().x, before.x, 1.0f);
}

TEST_F(OpenMapTest, KeysWheelAndPinchZoomWithinLimitsAndTheMarkersKeepTheirSize) {
    MapFollower& follower = run.Follower();
    const float fitted = follower.PixelsPerMetre();
    const auto handWidth = [&] {
        engine::GameObject& hand = run.Object("hand");
        return hand.GetComponent<engine::UiRect>()->Size().x * hand.GetTransform().LossyScale().x;
    };
    const float hand = handWidth();
    struct Step {
        const char* what;
        std::function<void()> act;
        float zoom;
    };
    const auto press = [&](engine::Key key) {
        run.Platform().SetKey(key, true);
        run.Platform().RunFrame();
        run.Platform().SetKey(key, false);
        run.Platform().RunFrame();
    };
    const Step steps[] = {
        {"+", [&] { press(engine::Key::Plus); }, MapFollower::zoomStep},
        {"-", [&] { press(engine::Key::Minus); }, 1.0f},
        {"two wheel turns",
         [&] {
             run.Platform().GetEngine().Input().AddScroll(2.0f);
             run.Platform().RunFrame();
         },
         MapFollower::zoomStep * MapFollower::zoomStep},
        {"a pinch back to half the spread",
         [&] {
             run.Platform().PointerDown({middle.x - 200.0f, middle.y}, 0);
             run.Platform().PointerDown({middle.x + 200.0f, middle.y}, 1);
             run.Platform().RunFrame();
             run.Platform().PointerMove({middle.x - 100.0f, middle.y}, 0);
             run.Platform().PointerMove({middle.x + 100.0f, middle.y}, 1);
             run.Platform().RunFrame();
             run.Platform().PointerUp({middle.x - 100.0f, middle.y}, 0);
             run.Platform().PointerUp({middle.x + 100.0f, middle.y}, 1);
             run.Platform().RunFrame();
         },
         MapFollower::zoomStep * MapFollower::zoomStep * 0.5f},
        {"many presses of +",
         [&] {
             for (int i = 0; i < 20; ++i)
                 press(engine::Key::Plus);
         },
         MapFollower::maxZoom},
        {"many wheel turns back",
         [&] {
             run.Platform().GetEngine().Input().AddScroll(-40.0f);
             run.Platform().RunFrame();
         },
         MapFollower::minZoom},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_NEAR(follower.PixelsPerMetre(), fitted * step.zoom, fitted * 1e-3f);
        EXPECT_NEAR(handWidth(), hand, 0.5f);
        EXPECT_TRUE(GloballObj::isVisL) << "zooming is not a tap";
    }
    // The zoom holds for the run, the map hidden and shown again.
    run.TapMapSide();
    run.TapMapSide();
    EXPECT_NEAR(follower.PixelsPerMetre(), fitted * MapFollower::minZoom, fitted * 1e-3f);
}

TEST_F(OpenMapTest, TheSkyButtonOpensThumbnailsThatKeepTheirPictures) {
    engine::GameObject& skyPanel = run.Object("SkyPanel");
    EXPECT_FALSE(skyPanel.ActiveSelf());
    const auto centre = [&](std::string_view name) {
        const engine::Rect r = run.Object(name).GetComponent<engine::UiRect>()->ScreenRect();
        return Vector2{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    };
    run.Tap(centre("SkyButton"));
    ASSERT_TRUE(skyPanel.ActiveSelf());
    EXPECT_FALSE(GloballObj::isVisR) << "the button's tap is its own";
    run.Tap(centre("Sky 4"));
    EXPECT_EQ(run.Scene().Sky().name, std::string(game::namedSkies[3].name));
    EXPECT_FALSE(skyPanel.ActiveSelf());
    EXPECT_EQ(fixtures::PictureName(run.Object("SkyButton").GetComponent<engine::Image>()->GetPicture()),
              game::picture_paths::SkyThumbnail(3));
    // Lit or dimmed, every thumbnail still shows its sky.
    for (int i = 0; i < game::skyCount; ++i) {
        const engine::Image& image = *run.Object("Sky " + std::to_string(i + 1)).GetComponent<engine::Image>();
        EXPECT_EQ(fixtures::PictureName(image.GetPicture()), game::picture_paths::SkyThumbnail(i));
        EXPECT_EQ(image.GetColor().a, i == 3 ? 1.0f : 0.5f) << i;
    }
}

// Seconds between the marker's changes from shown to hidden and back, over some seconds of a run.
std::vector<float> BlinkSpans(RunScene& run, float seconds) {
    std::vector<float> spans;
    engine::GameObject& marker = run.Object("Marker");
    bool shown = marker.ActiveSelf();
    float since = 0.0f;
    for (float t = 0.0f; t < seconds; t += 0.02f) {
        run.Platform().RunFrame();
        since += 0.02f;
        if (marker.ActiveSelf() != shown) {
            shown = marker.ActiveSelf();
            spans.push_back(since);
            since = 0.0f;
        }
    }
    return spans;
}

TEST(MarkerTest, OneScriptBlinksTheMarkerASecondOnAndASecondOff) {
    // The runner's controller at the beginner level, the position indicator at the elite level; joystick steering,
    // which needs no waking tilt.
    GameContent gameContent;
    for (const int32_t level : {0, 2}) {
        SCOPED_TRACE("level " + std::to_string(level));
        RunScene run(portrait, 0.02f, &gameContent);
        run.Prefs().Set(keys::level, level);
        run.Prefs().Set(keys::control, 1);
        run.Prefs().Set(keys::potitionInd, 0);
        run.Open(Courses().front());
        run.TapMapSide();
        const std::vector<float> spans = BlinkSpans(run, 6.0f);
        ASSERT_GE(spans.size(), 4u);
        // The first change shows the marker once it is first placed; every change after is a second apart.
        for (size_t i = 1; i < spans.size(); ++i) {
            EXPECT_NEAR(spans[i], 1.0f, 0.05f) << "change " << i;
        }
    }
}

}  // namespace
}  // namespace kite::game::scenes
