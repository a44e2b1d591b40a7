/*
 * Creates the UI objects of a scene from places given in reference pixels. The constructor fixes
 * one scale from the screen's size, and Element applies it to sizes and offsets, so callers pass
 * unscaled measures. Picture and Label build on Element, and Button on both; Fill stretches over
 * its parent and needs no scale.
 */
#include "game/scenes/ui_kit.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "game/state/picture_paths.h"

namespace kite::game {

namespace {

constexpr float referenceLong = 1920.0f;
constexpr float referenceShort = 1080.0f;

}  // namespace

UiKit::UiKit(engine::Scene& scene) : scene_(scene) {
    const engine::Screen& screen = scene.GetEngine().GetScreen();
    // At least 1, so that a screen without a size cannot make the scale zero and the divisions
    // below fail.
    const float width = static_cast<float>(std::max(screen.width, 1));
    const float height = static_cast<float>(std::max(screen.height, 1));
    landscape_ = width >= height;
    const float longSide = std::max(width, height);
    const float shortSide = std::min(width, height);
    // The layouts are drawn for 1920 x 1080 either way round; a screen of another shape scales by the tighter side.
    scale_ = std::min(longSide / referenceLong, shortSide / referenceShort);
    // The screen measured in reference pixels; the looser side comes out longer than drawn. For
    // 1280 x 800 the scale is min(0.667, 0.741) = 0.667, which gives 1920 x 1200.
    referenceScreen_ = {width / scale_, height / scale_};
}

engine::GameObject& UiKit::Element(std::string name, const Place& place, engine::GameObject* parent) {
    engine::GameObject& object = scene_.CreateObject(std::move(name), parent);
    engine::UiRectDef rect;
    // Both anchors are the same point, so the rect keeps its own size whatever the parent's.
    rect.anchorMin = place.anchor;
    rect.anchorMax = place.anchor;
    rect.pivot = place.pivot;
    rect.size = place.size * scale_;
    rect.offset = place.offset * scale_;
    object.AddComponent<engine::UiRect>(rect);
    return object;
}

engine::GameObject& UiKit::Fill(std::string name, engine::GameObject* parent) {
    engine::GameObject& object = scene_.CreateObject(std::move(name), parent);
    engine::UiRectDef rect;
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    // With the anchors at opposite corners the size adds to the parent's, so zero means an exact
    // fit.
    rect.size = {0.0f, 0.0f};
    rect.raycastTarget = false;
    object.AddComponent<engine::UiRect>(rect);
    return object;
}

engine::GameObject& UiKit::Picture(std::string name, const Place& place, engine::PictureRef picture, base::Color color,
                                   engine::GameObject* parent, bool catchesPointer) {
    engine::GameObject& object = Element(std::move(name), place, parent);
    object.GetComponent<engine::UiRect>()->SetRaycastTarget(catchesPointer);
    object.AddComponent<engine::Image>(std::move(picture), color);
    return object;
}

engine::Text& UiKit::Label(std::string name, const Place& place, std::string text, float fontSize,
                           engine::GameObject* parent, base::Color color, engine::TextAlign align, bool bold) {
    engine::GameObject& object = Element(std::move(name), place, parent);
    // A label lets the pointer through, so a caption does not take the presses meant for its
    // button.
    object.GetComponent<engine::UiRect>()->SetRaycastTarget(false);
    engine::TextDef def;
    def.text = std::move(text);
    def.fontSize = fontSize * scale_;
    def.color = color;
    def.align = align;
    def.bold = bold;
    return object.AddComponent<engine::Text>(def);
}

engine::GameObject& UiKit::Button(std::string name, const Place& place, std::string caption, engine::GameObject* parent,
                                  float fontSize) {
    // Built before name is moved into Picture below.
    const std::string captionName = name + " caption";
    engine::GameObject& button =
        Picture(std::move(name), place, LoadPicture(game::picture_paths::button), base::Color::White(), parent, true);
    if (!caption.empty()) {
        Place inner;
        // Taken from the unscaled place, since Label scales it again through Element.
        inner.size = {place.size.x * 0.9f, place.size.y * 0.8f};
        Label(captionName, inner, std::move(caption), fontSize, &button, ButtonInk(), engine::TextAlign::Center, true);
    }
    return button;
}

engine::PictureRef UiKit::LoadPicture(std::string_view path) const {
    engine::Resources* resources = scene_.GetEngine().GetResources();
    // Without a resource store the picture is null, and the object is still built.
    return resources != nullptr ? resources->LoadImage(path) : nullptr;
}

}  // namespace kite::game
