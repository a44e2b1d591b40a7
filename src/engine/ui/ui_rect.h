// The rectangle of a UI element. Its object's world position is the pivot's pixel position on the screen.
// Anchors place the element inside its parent's rectangle (the screen for a top-level element) when the
// layout is applied: at scene build and whenever the screen changes size.
#pragma once

#include "base/vector2.h"
#include "engine/scene/component.h"

namespace kite::engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool Contains(base::Vector2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
};

struct UiRectDef {
    // Size in pixels; along an axis whose anchors differ it is added to the anchored span.
    base::Vector2 size{100.0f, 100.0f};
    base::Vector2 pivot{0.5f, 0.5f};
    base::Vector2 anchorMin{0.5f, 0.5f};
    base::Vector2 anchorMax{0.5f, 0.5f};
    // From the anchor point (between the anchors, at the pivot's fraction) to the pivot.
    base::Vector2 offset;
    // Whether the element can be the one a pointer lands on.
    bool raycastTarget = true;
};

class UiRect final : public Component {
public:
    explicit UiRect(const UiRectDef& def = {}) : def_(def), size_(def.size) {}

    const UiRectDef& Def() const { return def_; }
    // The rectangle's current size in pixels, before the object's scale.
    base::Vector2 Size() const { return size_; }
    void SetSize(base::Vector2 size) { size_ = size; }
    // Gives the element another size for every layout to come, as if it had been made with it: for an element
    // measured by what is put in it after it was made.
    void Resize(base::Vector2 size) {
        def_.size = size;
        size_ = size;
    }
    bool RaycastTarget() const { return def_.raycastTarget; }
    void SetRaycastTarget(bool target) { def_.raycastTarget = target; }

    // The rectangle in the object's own frame, relative to its pivot.
    Rect LocalRect() const;
    // True when the screen point lies inside the rectangle as it stands, rotated and scaled.
    bool ContainsScreenPoint(base::Vector2 point) const;
    // The rectangle on screen, ignoring rotation.
    Rect ScreenRect() const;
    // The upright screen rectangle round the rectangle as it stands, rotated and scaled: what a clip keeps.
    Rect ScreenBounds() const;

    // Layout in two passes over the whole tree. Capture takes the offset from the anchor point from where the
    // element stands in its parent's old rectangle, so a panel a script moved stays moved; the first layout
    // uses the offset it was made with. Place then puts the element in the parent's new rectangle.
    void CaptureLayout(const Rect& oldParent);
    void PlaceLayout(const Rect& newParent);

private:
    base::Vector2 AnchorPoint(const Rect& parent) const;
    base::Vector2 SizeIn(const Rect& parent) const;

    UiRectDef def_;
    base::Vector2 size_;
    base::Vector2 offset_;
    bool placed_ = false;
};

}  // namespace kite::engine
