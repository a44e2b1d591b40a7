// The renderer drawing real scenes into pictures, through Mesa's offscreen driver.
#include "engine/render/gles3/gles3_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/gles3/camera.h"
#include "engine/render/gles3/mesh.h"
#include "engine/render/gles3/render_target.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/attitude_indicator.h"
#include "platform/sdl/offscreen_renderer.h"

namespace kite::engine::gles3 {
namespace {

using base::Color;
using base::Vector2;

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// Found through the namespace of Rgb when a check streams a colour into its message, so a failure
// reads like "left half: (0, 0, 0)".
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Screen pixels with y up, as the UI is laid out.
Rgb At(const Picture& picture, int x, int y) {
    // Picture rows run from the top down, so y is flipped here. In a 160 by 90 picture the point
    // (10, 80) lies in row 9, and its pixel starts at byte (9 * 160 + 10) * 4 = 5800. There is no
    // range check: x and y must lie inside the picture.
    const int row = picture.height - 1 - y;
    const size_t at = (static_cast<size_t>(row) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4;
    return {picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2]};
}

// Compares each channel on its own and goes on after a miss, so one failure shows every channel
// that is off. The tolerance, ends included, absorbs the rounding of blending in 8 bits.
void ExpectNear(const Rgb& actual, const Rgb& expected, int tolerance, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what << ": " << actual;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what << ": " << actual;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what << ": " << actual;
}

// The bytes are RGBA, four to a pixel, top row first, with straight alpha. Their number is not
// checked against the size, which the broken picture test relies on; that test also finds its log
// line by the name given here.
PictureRef MakePicture(int width, int height, std::vector<uint8_t> rgba, std::string name = "test") {
    auto picture = std::make_shared<Picture>();
    picture->name = std::move(name);
    picture->width = width;
    picture->height = height;
    picture->rgba = std::move(rgba);
    return picture;
}

// A UI element with its pivot at its centre, placed in pixels from the screen's bottom-left corner.
GameObject& Element(Scene& scene, const std::string& name, Vector2 centre, Vector2 size, GameObject* parent = nullptr) {
    GameObject& object = scene.CreateObject(name, parent);
    UiRectDef def;
    def.size = size;
    // Both anchors sit on the corner, so the offset is simply the centre in pixels. A centre of
    // (40, 45) with a size of (80, 90) covers x from 0 to 80 and y from 0 to 90.
    def.anchorMin = def.anchorMax = {0.0f, 0.0f};
    def.offset = centre;
    object.AddComponent<UiRect>(def);
    return object;
}

// Holds a headless platform and the renderer attached to it. Members are destroyed in reverse
// order, so the picture and the renderer go before the platform whose engine the renderer was
// attached to.
class RendererTest : public ::testing::Test {
protected:
    // The tests below write their positions as plain numbers for this size, so changing it moves
    // every sample point off its element.
    static constexpr int width = 160;
    static constexpr int height = 90;

    // Builds the scene, attaches the offscreen renderer and draws the given number of frames.
    void Draw(const std::function<void(Scene&)>& build, int frames = 1) {
        // The scene is registered and the renderer attached before Start, so that both are in
        // place for the first frame. The ASSERT macros need a function that returns void, which is
        // why the results are left in members.
        platform.GetEngine().Scenes().Register("s", build);
        std::string error;
        offscreen = platform::OffscreenRenderer::Attach(platform.GetEngine(), platform.GetLog(), error);
        // A machine without GL ES 3 fails here, loudly.
        ASSERT_NE(offscreen, nullptr) << error;
        ASSERT_TRUE(platform.Start("s"));
        platform.RunFrames(frames);
        // A copy of the last frame drawn. A test that runs more frames afterwards has to call Read
        // again, or it would check the old pixels.
        picture = offscreen->Read();
        ASSERT_EQ(picture.width, width);
        ASSERT_EQ(picture.height, height);
    }
    // Usable only once Draw has attached the renderer; before that the pointer is null.
    Gles3Renderer& Renderer() { return offscreen->Renderer(); }

    platform::HeadlessPlatform platform{platform::HeadlessDef{0.02f, Screen{width, height}, false}};
    std::unique_ptr<platform::OffscreenRenderer> offscreen;
    Picture picture;
};

TEST_F(RendererTest, ImagesFillTheirRectanglesWithTheirColours) {
    Draw([](Scene& scene) {
        Element(scene, "Left", {40.0f, 45.0f}, {80.0f, 90.0f}).AddComponent<Image>(nullptr, Color::Red());
        // Covers x from 80 to 160 and y from 45 to 90, which leaves the quarter below it bare for
        // the last check.
        Element(scene, "TopRight", {120.0f, 67.5f}, {80.0f, 45.0f}).AddComponent<Image>(nullptr, Color::Blue());
    });
    ExpectNear(At(picture, 40, 45), {255, 0, 0}, 1, "left half");
    ExpectNear(At(picture, 120, 80), {0, 0, 255}, 1, "top right");
    // Nothing drawn at the bottom right: the clear colour.
    ExpectNear(At(picture, 120, 10), {0, 0, 0}, 1, "bottom right");
}

TEST_F(RendererTest, ColoursAndPicturesBlendByTheirAlpha) {
    Draw([](Scene& scene) {
        // Created first, so it is drawn first and lies beneath the other two. Blending depends on
        // that order: the expected colours are mixtures with this white.
        Element(scene, "White", {80.0f, 45.0f}, {160.0f, 90.0f}).AddComponent<Image>(nullptr, Color::White());
        Element(scene, "HalfBlue", {40.0f, 45.0f}, {80.0f, 90.0f})
            .AddComponent<Image>(nullptr, Color{0.0f, 0.0f, 1.0f, 0.5f});
        // Straight alpha in the picture: half-transparent red over white is pink.
        Element(scene, "HalfRed", {120.0f, 45.0f}, {80.0f, 90.0f})
            .AddComponent<Image>(MakePicture(1, 1, {255, 0, 0, 128}));
    });
    // Half of the white's red and green stays, 0.5 * 255 = 127.5, while blue is full in both
    // layers. In the picture, alpha 128 leaves 255 * (1 - 128 / 255) = 127 of the white's green
    // and blue.
    ExpectNear(At(picture, 40, 45), {127, 127, 255}, 2, "half blue over white");
    ExpectNear(At(picture, 120, 45), {255, 127, 127}, 2, "half red picture over white");
}

TEST_F(RendererTest, PicturesStandUprightAndTintedByTheImage) {
    // Top row red, green; bottom row blue, white.
    const PictureRef quadrants =
        MakePicture(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    Draw([&](Scene& scene) {
        Element(scene, "Plain", {40.0f, 45.0f}, {80.0f, 90.0f}).AddComponent<Image>(quadrants);
        Element(scene, "Tinted", {120.0f, 45.0f}, {80.0f, 90.0f})
            .AddComponent<Image>(quadrants, Color{1.0f, 0.5f, 0.0f, 1.0f});
    });
    // The samples lie near the outer corners of the 80 by 90 element, away from its middle, where
    // texture filtering could mix neighbouring quadrants. Red at the top left shows that the first
    // row of bytes is the top one.
    ExpectNear(At(picture, 10, 80), {255, 0, 0}, 2, "top left");
    ExpectNear(At(picture, 70, 80), {0, 255, 0}, 2, "top right");
    ExpectNear(At(picture, 10, 10), {0, 0, 255}, 2, "bottom left");
    ExpectNear(At(picture, 70, 10), {255, 255, 255}, 2, "bottom right");
    // The tint multiplies the picture channel by channel: white times (1, 0.5, 0) gives (255, 127,
    // 0).
    ExpectNear(At(picture, 150, 10), {255, 127, 0}, 2, "white tinted orange");
}

TEST_F(RendererTest, ElementsTurnAndScaleWithTheirTransforms) {
    Draw([](Scene& scene) {
        GameObject& turned = Element(scene, "Turned", {40.0f, 45.0f}, {40.0f, 40.0f});
        turned.AddComponent<Image>(nullptr, Color::White());
        // The square reaches 20 pixels to each side, and its corners 20 * 1.414 = 28.3 from the
        // centre. After the turn a point is inside while |x| + |y| is below 28.3, so (17, 17) with
        // its sum of 34 falls out and (0, 26) comes in.
        turned.GetTransform().SetRotation(base::Quaternion::Euler(0.0f, 0.0f, 45.0f));
        GameObject& half = Element(scene, "Half", {120.0f, 45.0f}, {40.0f, 40.0f});
        half.AddComponent<Image>(nullptr, Color::White());
        // The side shrinks from 40 to 20 pixels, so the square now ends 10 from its centre: 15 is
        // outside and 8 inside.
        half.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
        // A child moves, turns and scales with its parent.
        Element(scene, "Child", {0.0f, 0.0f}, {10.0f, 10.0f}, &half).AddComponent<Image>(nullptr, Color::Red());
    });
    // A diamond now: its old corners are empty, the points above and beside the centre are filled.
    ExpectNear(At(picture, 40 + 17, 45 + 17), {0, 0, 0}, 1, "old corner of the turned square");
    ExpectNear(At(picture, 40, 45 + 26), {255, 255, 255}, 1, "top point of the diamond");
    ExpectNear(At(picture, 120 + 15, 45), {0, 0, 0}, 1, "beyond the half-size square");
    ExpectNear(At(picture, 120 + 8, 45), {255, 255, 255}, 1, "inside the half-size square");
}

TEST_F(RendererTest, HiddenAndInactiveElementsCostNothing) {
    Draw([](Scene& scene) {
        Element(scene, "Shown", {80.0f, 45.0f}, {20.0f, 20.0f}).AddComponent<Image>(nullptr, Color::Green());
        // A run-screen panel hidden far to the left.
        Element(scene, "Panel", {80.0f - 10000.0f, 45.0f}, {100.0f, 100.0f}).AddComponent<Image>(nullptr, Color::Red());
        GameObject& off = Element(scene, "Off", {20.0f, 20.0f}, {20.0f, 20.0f});
        off.AddComponent<Image>(nullptr, Color::Red());
        Element(scene, "OffChild", {0.0f, 0.0f}, {5.0f, 5.0f}, &off).AddComponent<Image>(nullptr, Color::Red());
        // Only the parent is switched off. Its child stays active itself and must still not be
        // drawn.
        off.SetActive(false);
        // An invisible tap area.
        Element(scene, "Tap", {80.0f, 45.0f}, {160.0f, 90.0f}).AddComponent<Image>(nullptr, Color::Clear());
    });
    // Five images were made and one may reach the GPU. The panel spans x from -9970 to -9870,
    // wholly off the screen, the next two are inactive, and the tap area is fully transparent.
    // Counting quads catches what pixels cannot show, such as a clear quad that was drawn anyway.
    EXPECT_EQ(Renderer().LastFrameStats().uiQuads, 1);
    ExpectNear(At(picture, 20, 20), {0, 0, 0}, 1, "inactive element");
    ExpectNear(At(picture, 80, 45), {0, 255, 0}, 1, "shown element");
}

TEST_F(RendererTest, RunsOfTheSameTextureShareADrawCall) {
    const PictureRef picture1 = MakePicture(1, 1, {255, 255, 0, 255});
    Draw([&](Scene& scene) {
        for (int i = 0; i < 8; ++i) {
            Element(scene, "Plain" + std::to_string(i), {5.0f + 10.0f * static_cast<float>(i), 20.0f}, {8.0f, 8.0f})
                .AddComponent<Image>(nullptr, Color::White());
        }
        // The even ones use the picture and the odd ones none, so the texture changes at every
        // element, the first included. Had the first been plain, it would have joined the run
        // before it and the total would be 8 calls, not 9.
        for (int i = 0; i < 8; ++i) {
            Element(scene, "Mixed" + std::to_string(i), {5.0f + 10.0f * static_cast<float>(i), 60.0f}, {8.0f, 8.0f})
                .AddComponent<Image>(i % 2 == 0 ? picture1 : nullptr, Color::White());
        }
    });
    // One call for the eight plain ones, then one for each change of texture.
    EXPECT_EQ(Renderer().LastFrameStats().drawCalls, 1 + 8);
    // Sixteen rectangles of two triangles each; sharing a call does not change this count.
    EXPECT_EQ(Renderer().LastFrameStats().triangles, 32);
}

TEST_F(RendererTest, TextShowsInItsColourAndIsPaintedOnlyWhenItChanges) {
    Text* label = nullptr;
    Draw(
        [&](Scene& scene) {
            TextDef def;
            def.text = "KITE";
            def.fontSize = 40.0f;
            def.color = Color::Red();
            def.bold = true;
            // The scene owns the component. The pointer is kept to change the label after Draw,
            // while the same scene is still running.
            label = &Element(scene, "Label", {80.0f, 45.0f}, {160.0f, 90.0f}).AddComponent<Text>(def);
        },
        3);
    int red = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Loose limits, because the edges of letters are smoothed into the black background.
            // Counting over the whole picture avoids tying the test to the letter shapes of one
            // font.
            const Rgb c = At(picture, x, y);
            red += c.r > 200 && c.g < 30 && c.b < 30 ? 1 : 0;
        }
    }
    EXPECT_GT(red, 100);
    // Three frames, one painting; a colour change is free, a new text is painted once.
    EXPECT_EQ(Renderer().Texts().PaintCount(), 1);
    // The painter makes white letters and the colour comes in when they are drawn, so this change
    // needs no new painting.
    label->SetColor(Color::Blue());
    platform.RunFrame();
    EXPECT_EQ(Renderer().Texts().PaintCount(), 1);
    label->SetText("RUN");
    // Two frames, so that the count also shows the second one reusing the new painting: painting
    // on every frame would give 3.
    platform.RunFrames(2);
    EXPECT_EQ(Renderer().Texts().PaintCount(), 2);
}

TEST_F(RendererTest, WidgetsDrawTheirStandardLook) {
    Toggle* toggle = nullptr;
    Scrollbar* scrollbar = nullptr;
    Draw([&](Scene& scene) {
        GameObject& bar = Element(scene, "Bar", {80.0f, 75.0f}, {160.0f, 20.0f});
        bar.AddComponent<Image>(nullptr, Color::White());
        scrollbar = &bar.AddComponent<Scrollbar>(ScrollbarDef{0.0f, 0.25f});
        toggle = &Element(scene, "Check", {30.0f, 30.0f}, {40.0f, 40.0f}).AddComponent<Toggle>(true);
        Element(scene, "Stick", {120.0f, 30.0f}, {50.0f, 50.0f}).AddComponent<Joystick>();
    });
    // The handle sits at the left end while the value is 0.
    const Rgb handleLeft = At(picture, 10, 75);
    // Both ends of the bar are read now and again after the value becomes 1, when dark and light
    // must have changed places.
    const Rgb barRight = At(picture, 150, 75);
    EXPECT_LT(handleLeft.r, 100) << handleLeft;
    EXPECT_GT(barRight.r, 200) << barRight;
    // The tick is green; the joystick's knob is light at its centre.
    const Rgb tick = At(picture, 30, 28);
    // Green is compared with red, since a light or grey pixel would have plenty of green too.
    EXPECT_GT(tick.g, tick.r + 50) << tick;
    const Rgb knob = At(picture, 120, 30);
    EXPECT_GT(knob.r, 150) << knob;

    scrollbar->SetValue(1.0f);
    toggle->SetIsOn(false);
    // The changes reach the screen only with a new frame, and the picture has to be read again to
    // see them.
    platform.RunFrame();
    picture = offscreen->Read();
    EXPECT_GT(At(picture, 10, 75).r, 200);
    EXPECT_LT(At(picture, 150, 75).r, 100);
    const Rgb unticked = At(picture, 30, 28);
    EXPECT_LT(unticked.g, 40) << unticked;
}

TEST_F(RendererTest, TheSkyIsSeenFromTheSceneCamera) {
    // The scene's own look: a zenith and a ground far apart in colour, the horizon between them.
    SkyLook colors;
    colors.zenith = Color{0.2f, 0.3f, 0.9f, 1.0f};
    colors.horizon = Color{0.8f, 0.8f, 0.7f, 1.0f};
    colors.ground = Color{0.6f, 0.3f, 0.1f, 1.0f};
    Draw([&colors](Scene& scene) {
        scene.SetSky(SkyMaterial{"test sky", colors});
        // The object gets no component, only its name and a rotation. A negative turn about x tips
        // the view up and a positive one down. At 85 degrees the view is 5 short of vertical, and
        // the tolerance of 25 leaves room for some of the horizon's colour.
        scene.CreateObject("Main Camera").GetTransform().SetRotation(base::Quaternion::Euler(-85.0f, 0.0f, 0.0f));
    });
    // The cast drops the fraction, so the zenith becomes (51, 76, 229). The ground's blue is near
    // 25, too far away for one colour to pass as the other.
    const auto rgb = [](Color c) {
        return Rgb{static_cast<int>(c.r * 255.0f), static_cast<int>(c.g * 255.0f), static_cast<int>(c.b * 255.0f)};
    };
    // Looking almost straight up: the zenith's colour at the centre.
    ExpectNear(At(picture, 80, 45), rgb(colors.zenith), 25, "looking up");
    platform.GetEngine()
        .Scenes()
        .ActiveScene()
        ->Find("Main Camera")
        ->GetTransform()
        .SetRotation(base::Quaternion::Euler(85.0f, 0.0f, 0.0f));
    // The same scene goes on with only the camera turned, so the sky has to follow the transform
    // from frame to frame.
    platform.RunFrame();
    picture = offscreen->Read();
    ExpectNear(At(picture, 80, 45), rgb(colors.ground), 25, "looking down");
}

TEST_F(RendererTest, MeshesAreDrawnThroughTheCameraLeftHanded) {
    // The empty scene is drawn only to bring up the renderer and its GL context, which the render
    // target and the mesh below need.
    Draw([](Scene&) {});
    const std::unique_ptr<RenderTarget> target = RenderTarget::Create(64, 64, platform.GetLog());
    ASSERT_NE(target, nullptr);
    // Has to come before the pipeline draws, since drawing goes into whichever target is bound.
    // The black clear makes every green pixel the triangle's.
    target->BindAndClear(Color::Black());
    // A triangle ahead of the camera and to the east of it.
    MeshData data;
    for (const base::Vector3 corner :
         {base::Vector3{1.0f, -1.0f, 5.0f}, base::Vector3{3.0f, -1.0f, 5.0f}, base::Vector3{2.0f, 1.0f, 5.0f}}) {
        Vertex vertex;
        vertex.position = corner;
        // Points along negative z, back towards the camera, which looks along positive z.
        vertex.normal = {0.0f, 0.0f, -1.0f};
        data.vertices.push_back(vertex);
    }
    data.indices = {0, 1, 2};
    Mesh mesh;
    mesh.Upload(data);
    Camera camera;
    // The same square shape as the target, so the projection does not stretch the triangle.
    camera.SetViewport(64, 64);
    Material material;
    material.color = Color::Green();
    // The identity matrix leaves the corners where they are: they are already in world space.
    Renderer().GetPipeline().Draw(mesh, material, glm::mat4(1.0f), camera.ViewProjection());
    const Picture drawn = target->ReadPixels();
    int left = 0;
    int right = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            if (At(drawn, x, y).g > 200) {
                (x < 32 ? left : right) += 1;
            }
        }
    }
    // East is to the right of a camera facing north.
    EXPECT_EQ(left, 0);
    // This check is needed beside the one on the left, which an empty picture would pass as well.
    // A mirrored view would put the triangle's pixels on the left.
    EXPECT_GT(right, 50);
}

TEST_F(RendererTest, TheOverlayAndTheAttitudeIndicatorShowOnTop) {
    Draw([](Scene& scene) {
        // A white background gives the panels something to darken: where nothing lies on top, red
        // stays at 255.
        Element(scene, "White", {80.0f, 45.0f}, {160.0f, 90.0f}).AddComponent<Image>(nullptr, Color::White());
    });
    EXPECT_EQ(Renderer().Overlay().Text(), "");
    Renderer().SetOverlayVisible(true);
    // The desktop's tilt indicator, as the desktop shows it through the platform's layer.
    platform::AttitudeIndicator indicator(platform.GetLog());
    Renderer().ShowPlatformPicture(
        indicator.Show(content::PhoneAttitude{45.0f, 10.0f, {0.17f, -0.70f, -0.69f}}, Screen{width, height}));
    // The overlay's text is empty until it has been made visible and a frame has run, so it is
    // read only after these.
    platform.RunFrames(2);
    picture = offscreen->Read();
    EXPECT_NE(Renderer().Overlay().Text().find("draw calls"), std::string::npos) << Renderer().Overlay().Text();
    // The overlay's dark panel in the top-left corner, the indicator's in the bottom-right one.
    EXPECT_LT(At(picture, 10, height - 10).r, 160);
    // The limit lies well above black because a panel may let some of the white through; bare
    // white would still fail it.
    EXPECT_LT(At(picture, width - 8, 8).r, 200);
    // The white background still shows between them.
    EXPECT_GT(At(picture, width - 5, height - 5).r, 250);
}

TEST_F(RendererTest, ABrokenPictureIsAPlainRectangleAndOneLogLine) {
    // A 4 by 4 picture needs 64 bytes and this one has 3. It is drawn for three frames, so a
    // renderer that complained on each frame would leave three lines.
    const PictureRef broken = MakePicture(4, 4, {1, 2, 3}, "broken");
    Draw(
        [&](Scene& scene) {
            Element(scene, "Broken", {80.0f, 45.0f}, {160.0f, 90.0f})
                .AddComponent<Image>(broken, Color{0.0f, 1.0f, 1.0f, 1.0f});
        },
        3);
    ExpectNear(At(picture, 80, 45), {0, 255, 255}, 1, "broken picture");
    int lines = 0;
    // Only lines with the quoted name count, so other messages do not disturb the result.
    for (const std::string& line : platform.LogLines().Lines()) {
        lines += line.find("\"broken\"") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
}

TEST_F(RendererTest, APictureTooBigForTheGpuIsRefusedWithAReason) {
    Draw([](Scene&) {});
    // More than a million pixels wide, far beyond the texture limits of GPUs. This size and the
    // empty one below must both give null, not a target that fails later.
    EXPECT_EQ(RenderTarget::Create(1 << 20, 16, platform.GetLog()), nullptr);
    EXPECT_EQ(RenderTarget::Create(0, 16, platform.GetLog()), nullptr);
    EXPECT_TRUE(platform.LogLines().Contains("cannot be drawn here"));
}

}  // namespace
}  // namespace kite::engine::gles3
