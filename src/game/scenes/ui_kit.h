// Builds a screen's UI elements from a 1920 x 1080 reference layout: sizes, offsets and fonts are given in
// reference pixels and scaled so that the layout fits the screen the scene is built for, in landscape and in
// portrait alike. Anchors keep each element at its edge or centre when the screen later changes size.
#pragma once

#include <string>
#include <string_view>

#include "base/color.h"
#include "base/vector2.h"
#include "engine/resources/picture.h"
#include "engine/ui/text.h"

namespace kite::engine {
class GameObject;
class Scene;
}  // namespace kite::engine

namespace kite::game {

// Where an element sits: one anchor point in its parent (0..1 on each axis, y up), the element's own point that
// goes there, and the element's size and offset in reference pixels.
struct Place {
    base::Vector2 anchor{0.5f, 0.5f};
    base::Vector2 pivot{0.5f, 0.5f};
    base::Vector2 size{100.0f, 100.0f};
    base::Vector2 offset;
};

inline Place At(base::Vector2 anchor, base::Vector2 pivot, base::Vector2 size, base::Vector2 offset = {}) {
    return Place{anchor, pivot, size, offset};
}

class UiKit final {
public:
    // The game's colours, shared by every screen so that they read as one game.
    static base::Color Backdrop() { return {0.11f, 0.23f, 0.16f, 1.0f}; }
    static base::Color PanelColor() { return {0.05f, 0.12f, 0.08f, 0.85f}; }
    static base::Color Ink() { return base::Color::White(); }
    static base::Color Accent() { return {1.0f, 0.62f, 0.12f, 1.0f}; }
    static base::Color ButtonInk() { return {0.08f, 0.1f, 0.12f, 1.0f}; }
    // The map behind the menus, dimmed to the backdrop's green so that white text reads over its white forest.
    // A slider's track where it is not filled.
    static base::Color TrackColor() { return {0.62f, 0.72f, 0.66f, 1.0f}; }
    static base::Color MapTint() { return {0.27f, 0.4f, 0.31f, 1.0f}; }

    explicit UiKit(engine::Scene& scene);

    engine::Scene& GetScene() const { return scene_; }
    // Reference pixels to screen pixels.
    float Scale() const { return scale_; }
    // True when the screen is at least as wide as it is high.
    bool Landscape() const { return landscape_; }
    // The screen's size in reference pixels.
    base::Vector2 ReferenceScreen() const { return referenceScreen_; }

    engine::GameObject& Element(std::string name, const Place& place, engine::GameObject* parent = nullptr);
    // An element stretched over its whole parent (the screen for a top-level one).
    engine::GameObject& Fill(std::string name, engine::GameObject* parent = nullptr);
    // A flat colour or a picture; neither catches the pointer unless asked.
    engine::GameObject& Picture(std::string name, const Place& place, engine::PictureRef picture,
                                base::Color color = base::Color::White(), engine::GameObject* parent = nullptr,
                                bool catchesPointer = false);
    engine::Text& Label(std::string name, const Place& place, std::string text, float fontSize,
                        engine::GameObject* parent = nullptr, base::Color color = Ink(),
                        engine::TextAlign align = engine::TextAlign::Center, bool bold = false);
    // A pressable button: the button picture with its caption over it. Its scripts are added by the caller.
    engine::GameObject& Button(std::string name, const Place& place, std::string caption,
                               engine::GameObject* parent = nullptr, float fontSize = 44.0f);
    // A picture from the game's resources; nullptr (a flat tint) when the game has none by that path.
    engine::PictureRef LoadPicture(std::string_view path) const;

private:
    engine::Scene& scene_;
    float scale_ = 1.0f;
    bool landscape_ = true;
    base::Vector2 referenceScreen_{1920.0f, 1080.0f};
};

}  // namespace kite::game
