// A clipping window in the drawn picture: what lies under it shows only inside its rectangle.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_clip.h"
#include "engine/ui/ui_rect.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/offscreen_renderer.h"

namespace kite::engine::gles3 {
namespace {

constexpr int width = 160;
constexpr int height = 90;

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// Screen pixels with y up.
Rgb At(const Picture& picture, int x, int y) {
    // Row 0 of the bytes is the top of the picture, so the row is flipped: in a picture 90 high, y
    // = 0 reads row 89 and y = 89 reads row 0. Nothing is clamped, so x and y must lie inside the
    // picture.
    const int row = picture.height - 1 - y;
    const size_t at = (static_cast<size_t>(row) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4;
    return {picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2]};
}

GameObject& Element(Scene& scene, const std::string& name, base::Vector2 centre, base::Vector2 size,
                    GameObject* parent = nullptr) {
    GameObject& object = scene.CreateObject(name, parent);
    UiRectDef def;
    def.size = size;
    // Both anchors sit on the parent's lower left corner, so the offset counts from there: (30,
    // 20) in a parent of 60 by 40 is its middle.
    def.anchorMin = def.anchorMax = {0.0f, 0.0f};
    def.offset = centre;
    object.AddComponent<UiRect>(def);
    return object;
}

struct ClipCase {
    const char* what;
    int x = 0;
    int y = 0;
    bool red = false;
};

TEST(UiClipRenderTest, ChildrenShowOnlyInsideTheWindowAndNothingElseIsCut) {
    platform::HeadlessPlatform platform{platform::HeadlessDef{0.02f, Screen{width, height}, false}};
    platform.GetEngine().Scenes().Register("s", [](Scene& scene) {
        // A window over the left half's middle, a red picture three times its size under it, turned a little.
        GameObject& window = Element(scene, "Window", {40.0f, 45.0f}, {60.0f, 40.0f});
        window.AddComponent<UiClip>();
        // Centred on the window and 180 by 120, the picture still covers each probed point after
        // its turn, so red missing at a point outside the window comes from the clipping and not
        // from the picture's own edge.
        GameObject& picture = Element(scene, "Picture", {30.0f, 20.0f}, {180.0f, 120.0f}, &window);
        picture.AddComponent<Image>(nullptr, base::Color::Red());
        picture.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 10.0f});
        // Beside the window, not under it: drawn whole.
        Element(scene, "Beside", {120.0f, 45.0f}, {60.0f, 80.0f}).AddComponent<Image>(nullptr, base::Color::Green());
    });
    std::string error;
    const std::unique_ptr<platform::OffscreenRenderer> offscreen =
        platform::OffscreenRenderer::Attach(platform.GetEngine(), platform.GetLog(), error);
    ASSERT_NE(offscreen, nullptr) << error;
    ASSERT_TRUE(platform.Start("s"));
    platform.RunFrame();
    const Picture picture = offscreen->Read();
    ASSERT_EQ(picture.width, width);

    // The window covers x from 10 to 70 and y from 25 to 65, so the points lie a few pixels to
    // either side of its edges: x = 12 is in and x = 5 is out, y = 63 is in and y = 70 is out.
    const ClipCase cases[] = {
        {"the window's middle", 40, 45, true},      {"just inside its left edge", 12, 45, true},
        {"just inside its top edge", 40, 63, true}, {"left of the window", 5, 45, false},
        {"above the window", 40, 70, false},        {"below the window", 40, 20, false},
    };
    for (const ClipCase& c : cases) {
        const Rgb rgb = At(picture, c.x, c.y);
        EXPECT_EQ(rgb.r > 200 && rgb.g < 50, c.red)
            << c.what << ": (" << rgb.r << ", " << rgb.g << ", " << rgb.b << ")";
    }
    // "Beside" covers y from 5 to 85. Height 80 is above the window's top at 65, so a clip still
    // in force after the window's children would show here.
    const Rgb beside = At(picture, 120, 80);
    EXPECT_GT(beside.g, 200) << "an element outside the window was cut: " << beside.r << ", " << beside.g;
}

}  // namespace
}  // namespace kite::engine::gles3
