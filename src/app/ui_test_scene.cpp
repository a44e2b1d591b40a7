/*
 * Builds a scene that exercises the UI one feature at a time: pictures, transparency, rotation,
 * scale, text alignment and live widgets. Two test pictures are painted pixel by pixel in memory,
 * and small helpers fill in the layout and text definitions. BuildUiTestScene then creates the
 * objects from back to front and ends with a probe that reports what the widgets read. The widgets
 * must exist before the probe, which is given their addresses.
 */
#include "app/ui_test_scene.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "app/ui_test_probe.h"
#include "base/color.h"
#include "base/quaternion.h"
#include "engine/resources/picture.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"
#include "game/state/skies.h"

namespace kite::app {

namespace {

using base::Color;
using base::Vector2;
using engine::GameObject;
using engine::Scene;
using engine::TextAlign;
using engine::TextDef;
using engine::UiRectDef;

// Pixels lie row by row, four bytes each, with row 0 at the top. In a picture 64 wide, x 2 and y 1
// start at byte (64 + 2) * 4 = 264. Nothing checks the range, so x and y must lie inside the
// picture. Channels are clamped before rounding: 0.5 becomes 128 and 1.3 becomes 255.
void SetPixel(engine::Picture& picture, int x, int y, Color color) {
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4;
    const auto channel = [](float value) {
        return static_cast<uint8_t>(std::lround(std::fmin(std::fmax(value, 0.0f), 1.0f) * 255.0f));
    };
    picture.rgba[at + 0] = channel(color.r);
    picture.rgba[at + 1] = channel(color.g);
    picture.rgba[at + 2] = channel(color.b);
    picture.rgba[at + 3] = channel(color.a);
}

// The buffer gets its full size here, which SetPixel relies on, and starts all zero, so an
// unpainted pixel is fully transparent.
engine::Picture EmptyPicture(std::string name, int width, int height) {
    engine::Picture picture;
    picture.name = std::move(name);
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    return picture;
}

// Orange and white squares: shows that a picture arrives whole, the right way up and unstretched.
engine::PictureRef Checkerboard() {
    engine::Picture picture = EmptyPicture("ui-test/checker", 64, 64);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Squares are 8 pixels wide, eight to a side. Pixel (8, 8) gives 1 + 1, even, so
            // orange; pixel (8, 16) gives 1 + 2, odd, so white.
            const bool orange = ((x / 8) + (y / 8)) % 2 == 0;
            // A dark top row tells the top from the bottom.
            const bool topRow = y < 8;
            SetPixel(
                picture, x, y,
                topRow ? Color{0.15f, 0.15f, 0.2f, 1.0f} : (orange ? Color{0.95f, 0.5f, 0.1f, 1.0f} : Color::White()));
        }
    }
    return std::make_shared<const engine::Picture>(std::move(picture));
}

// A compass rose with soft edges: a ring of colour round a red north point, transparent outside.
engine::PictureRef Rose() {
    engine::Picture picture = EmptyPicture("ui-test/rose", 128, 128);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Measured from pixel centres to the picture's middle: columns 63 and 64 give -0.5 and
            // 0.5, which keeps the rose symmetrical. dy is turned round because rows count
            // downwards while north is up.
            const float dx = static_cast<float>(x) + 0.5f - 64.0f;
            const float dy = 64.0f - (static_cast<float>(y) + 0.5f);
            const float radius = std::sqrt(dx * dx + dy * dy);
            // Opacity falls from 1 to 0 over the last pixel of the radius: 1 at 59, 0.5 at 59.5
            // and 0 from 60 on. This is the soft edge.
            const float edge = std::fmin(std::fmax(60.0f - radius, 0.0f), 1.0f);
            // With dx first, the angle counts from north towards east. The spoke value peaks at
            // the four main directions and drops to 0 on the diagonals, so the colour swings four
            // times round the ring.
            const float angle = std::atan2(dx, dy);
            const float spoke = std::fabs(std::cos(2.0f * angle));
            Color color{0.2f + 0.6f * spoke, 0.3f + 0.3f * spoke, 0.7f - 0.3f * spoke, edge};
            // The north point: a narrow wedge up the top.
            if (dy > 0.0f && std::fabs(dx) < (60.0f - dy) * 0.25f && radius < 60.0f) {
                color = Color{0.85f, 0.1f, 0.1f, 1.0f};
            }
            SetPixel(picture, x, y, color);
        }
    }
    return std::make_shared<const engine::Picture>(std::move(picture));
}

// Sets only size and offset; anchors and pivot keep the defaults of UiRectDef.
UiRectDef Centred(Vector2 size, Vector2 offset) {
    UiRectDef def;
    def.size = size;
    def.offset = offset;
    return def;
}

// Both anchors are the same point of the parent, so the element keeps its fixed size whatever the
// screen's. The pivot is the element's own point that is placed there, and the offset moves it on.
UiRectDef Anchored(Vector2 anchor, Vector2 pivot, Vector2 size, Vector2 offset) {
    UiRectDef def;
    def.anchorMin = anchor;
    def.anchorMax = anchor;
    def.pivot = pivot;
    def.size = size;
    def.offset = offset;
    return def;
}

// Anchors that differ make the element follow its parent's size. The size is set to zero so that
// the anchors alone decide the extent.
UiRectDef Stretched(Vector2 anchorMin, Vector2 anchorMax) {
    UiRectDef def;
    def.anchorMin = anchorMin;
    def.anchorMax = anchorMax;
    def.size = {0.0f, 0.0f};
    return def;
}

// The UiRect goes on first and the object is returned, so callers can add the visible component in
// the same statement.
GameObject& Element(Scene& scene, std::string name, const UiRectDef& rect, GameObject* parent = nullptr) {
    GameObject& object = scene.CreateObject(std::move(name), parent);
    object.AddComponent<engine::UiRect>(rect);
    return object;
}

TextDef Label(std::string text, float fontSize, Color color, TextAlign align = TextAlign::Center, bool bold = false) {
    TextDef def;
    def.text = std::move(text);
    def.fontSize = fontSize;
    def.color = color;
    def.align = align;
    def.bold = bold;
    return def;
}

}  // namespace

void BuildUiTestScene(Scene& scene) {
    scene.SetSky(game::SkyNamed("ui-test sky"));
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.GetTransform().SetPosition({0.0f, 1.7f, 0.0f});
    // Looking north, a little up, so the sky fills the top of the screen and the ground panel the rest.
    camera.GetTransform().SetRotation(base::Quaternion::Euler(-8.0f, 0.0f, 0.0f));

    GameObject& ground = Element(scene, "Ground", Stretched({0.0f, 0.0f}, {1.0f, 0.42f}));
    ground.AddComponent<engine::Image>(nullptr, Color{0.20f, 0.34f, 0.20f, 1.0f});
    // The panel spans the full width of the lower screen, where the widgets are, so it is kept
    // from taking their touches. Element has just added the UiRect, so the pointer is not null.
    ground.GetComponent<engine::UiRect>()->SetRaycastTarget(false);

    // Laid out to fit a 1280 x 720 window and a 1080 x 1920 phone alike: a centre column, the joystick in the
    // bottom-left corner, the slider and the check box in the bottom-right one.
    Element(scene, "Title", Anchored({0.5f, 1.0f}, {0.5f, 1.0f}, {900.0f, 80.0f}, {0.0f, -16.0f}))
        .AddComponent<engine::Text>(Label("Kite \u2014 UI test", 52.0f, Color::White(), TextAlign::Center, true));
    // Starts empty and is kept by reference, because the probe fills it in on each frame that the
    // readings change.
    engine::Text& status =
        Element(scene, "Status", Anchored({0.0f, 1.0f}, {0.0f, 1.0f}, {520.0f, 72.0f}, {24.0f, -96.0f}))
            .AddComponent<engine::Text>(Label("", 18.0f, Color{0.05f, 0.1f, 0.2f, 1.0f}, TextAlign::Left));

    const Vector2 row{0.5f, 0.6f};
    Element(scene, "Checker", Anchored(row, {0.5f, 0.5f}, {150.0f, 150.0f}, {-330.0f, 0.0f}))
        .AddComponent<engine::Image>(Checkerboard());
    // Half-transparent red laid partly over the checkerboard. Across, the checker runs from -405
    // to -255 and the glass from -345 to -175, so 90 units show the squares through the red and
    // the rest shows plain blending.
    Element(scene, "Glass", Anchored(row, {0.5f, 0.5f}, {170.0f, 80.0f}, {-260.0f, -40.0f}))
        .AddComponent<engine::Image>(nullptr, Color{0.9f, 0.1f, 0.1f, 0.5f});
    GameObject& rose = Element(scene, "Rose", Anchored(row, {0.5f, 0.5f}, {150.0f, 150.0f}, {0.0f, 0.0f}));
    rose.AddComponent<engine::Image>(Rose());
    rose.GetTransform().SetRotation(base::Quaternion::Euler(0.0f, 0.0f, 30.0f));
    // A child turns with its parent.
    Element(scene, "RoseLabel", Centred({150.0f, 40.0f}, {0.0f, -20.0f}), &rose)
        .AddComponent<engine::Text>(Label("30\u00b0", 26.0f, Color::White(), TextAlign::Center, true));
    GameObject& pressed = Element(scene, "Pressed", Anchored(row, {0.5f, 0.5f}, {240.0f, 90.0f}, {330.0f, 0.0f}));
    pressed.AddComponent<engine::Image>(nullptr, Color{0.95f, 0.93f, 0.85f, 1.0f});
    pressed.AddComponent<engine::Text>(Label("Pressed: 0.9", 26.0f, Color::Black(), TextAlign::Center, true));
    // The scale applies to picture and text together: 240 by 90 appears as 216 by 81.
    pressed.GetTransform().SetLocalScale({0.9f, 0.9f, 0.9f});

    GameObject& aligned = Element(scene, "Aligned", Anchored({0.5f, 0.4f}, {0.5f, 0.5f}, {900.0f, 50.0f}, {}));
    aligned.AddComponent<engine::Image>(nullptr, Color{1.0f, 1.0f, 1.0f, 0.8f});
    const TextAlign aligns[3] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
    const char* alignNames[3] = {"  left", "centre", "right  "};
    // Three labels fill the same strip and differ only in alignment, so they share one row without
    // overlapping. The spaces inside the names hold the outer two off the strip's edges.
    for (int i = 0; i < 3; ++i) {
        Element(scene, std::string("Align") + alignNames[i], Stretched({0.0f, 0.0f}, {1.0f, 1.0f}), &aligned)
            .AddComponent<engine::Text>(Label(alignNames[i], 26.0f, Color{0.1f, 0.1f, 0.1f, 1.0f}, aligns[i]));
    }

    Element(scene, "Paragraph", Anchored({0.5f, 0.4f}, {0.5f, 0.5f}, {760.0f, 70.0f}, {0.0f, -70.0f}))
        .AddComponent<engine::Text>(
            Label("Tilt the phone forward to run: the flatter it lies, the faster the runner goes. Tilt it to the side "
                  "to turn. Punch the controls in order \u2013 \u00e4, \u00f6, \u00e5 and \u00b0 are in the font too.",
                  20.0f, Color::White()));

    // The lower edge is 100 units up. The check box below it ends at 30 + 56 = 86, which leaves a
    // gap of 14.
    GameObject& slider =
        Element(scene, "Slider", Anchored({1.0f, 0.0f}, {1.0f, 0.0f}, {360.0f, 40.0f}, {-30.0f, 100.0f}));
    slider.AddComponent<engine::Image>(nullptr, Color{0.85f, 0.85f, 0.85f, 1.0f});
    const engine::Scrollbar& scrollbar = slider.AddComponent<engine::Scrollbar>(engine::ScrollbarDef{0.3f, 0.15f});
    // The label's bottom centre is pinned to the slider's top centre, 4 units above it, and as a
    // child it moves with the slider.
    engine::Text& sliderLabel =
        Element(scene, "SliderLabel", Anchored({0.5f, 1.0f}, {0.5f, 0.0f}, {360.0f, 34.0f}, {0.0f, 4.0f}), &slider)
            .AddComponent<engine::Text>(Label("", 22.0f, Color::White()));

    GameObject& sound = Element(scene, "Sound", Anchored({1.0f, 0.0f}, {1.0f, 0.0f}, {220.0f, 56.0f}, {-30.0f, 30.0f}));
    sound.AddComponent<engine::Image>(nullptr, Color{1.0f, 1.0f, 1.0f, 0.85f});
    const engine::Toggle& toggle = sound.AddComponent<engine::Toggle>(true);
    UiRectDef soundLabel = Stretched({0.0f, 0.0f}, {1.0f, 1.0f});
    soundLabel.offset = {24.0f, 0.0f};
    // The label covers the whole check box, so it is taken out of the touch test to let presses
    // reach the toggle.
    soundLabel.raycastTarget = false;
    Element(scene, "SoundLabel", soundLabel, &sound)
        .AddComponent<engine::Text>(Label("Sound", 26.0f, Color{0.1f, 0.1f, 0.1f, 1.0f}));

    GameObject& joystickObject =
        Element(scene, "Joystick", Anchored({0.0f, 0.0f}, {0.0f, 0.0f}, {170.0f, 170.0f}, {30.0f, 30.0f}));
    const engine::Joystick& joystick = joystickObject.AddComponent<engine::Joystick>();

    // A panel hidden the run screen's way, far to the left: it must never show.
    Element(scene, "Hidden", Centred({400.0f, 400.0f}, {-10000.0f, 0.0f}))
        .AddComponent<engine::Image>(nullptr, Color::Red());

    GameObject& probe = scene.CreateObject("Probe");
    // The initialisers follow the field order of UiTestProbeDef. The first two are both Text
    // pointers, so swapping them would still compile and put each text in the wrong label.
    probe.AddComponent<UiTestProbe>(UiTestProbeDef{&status, &sliderLabel, &joystick, &scrollbar, &toggle});
}

}  // namespace kite::app
