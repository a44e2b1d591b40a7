/*
 * Turns an element's anchors, pivot and pixel size into a size and a world position, and answers
 * hit tests and screen bounds from them. CaptureLayout has to run before PlaceLayout, which adds
 * the captured offset to the anchor point in the new parent. PlaceLayout also sets placed_, so
 * that later captures measure from where the object stands.
 */
#include "engine/ui/ui_rect.h"

#include <algorithm>

#include "engine/scene/game_object.h"

namespace kite::engine {

using base::Vector2;
using base::Vector3;

Rect UiRect::LocalRect() const {
    // The pivot is the origin: a size of 100 by 40 with the pivot at 0.5, 0.5 gives x -50 and y
    // -20.
    return {-def_.pivot.x * size_.x, -def_.pivot.y * size_.y, size_.x, size_.y};
}

bool UiRect::ContainsScreenPoint(Vector2 point) const {
    const Vector3 local = GetTransform().InverseTransformPoint({point.x, point.y, GetTransform().Position().z});
    return LocalRect().Contains({local.x, local.y});
}

Rect UiRect::ScreenRect() const {
    const Vector3 position = GetTransform().Position();
    const Vector3 scale = GetTransform().LossyScale();
    const Rect local = LocalRect();
    return {position.x + local.x * scale.x, position.y + local.y * scale.y, local.width * scale.x,
            local.height * scale.y};
}

Rect UiRect::ScreenBounds() const {
    const Rect local = LocalRect();
    const Transform& transform = GetTransform();
    Vector2 low{};
    Vector2 high{};
    for (int corner = 0; corner < 4; ++corner) {
        const float x = local.x + ((corner & 1) != 0 ? local.width : 0.0f);
        const float y = local.y + ((corner & 2) != 0 ? local.height : 0.0f);
        const Vector3 placed = transform.TransformPoint({x, y, 0.0f});
        // The first corner seeds both extremes; starting from zero would stretch the bounds to the
        // screen's origin.
        low = corner == 0 ? Vector2{placed.x, placed.y} : Vector2{std::min(low.x, placed.x), std::min(low.y, placed.y)};
        high =
            corner == 0 ? Vector2{placed.x, placed.y} : Vector2{std::max(high.x, placed.x), std::max(high.y, placed.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// With anchors at 0.25 and 0.75 of a parent 800 wide at x 0 and a pivot of 0.5, low is 200, high
// is 600 and the result is 400.
Vector2 UiRect::AnchorPoint(const Rect& parent) const {
    const Vector2 low{parent.x + def_.anchorMin.x * parent.width, parent.y + def_.anchorMin.y * parent.height};
    const Vector2 high{parent.x + def_.anchorMax.x * parent.width, parent.y + def_.anchorMax.y * parent.height};
    return {low.x + (high.x - low.x) * def_.pivot.x, low.y + (high.y - low.y) * def_.pivot.y};
}

// Equal anchors leave the defined size as it is; anchors 0 and 1 with a size of -20 in a parent
// 800 wide give 780.
Vector2 UiRect::SizeIn(const Rect& parent) const {
    return {def_.size.x + (def_.anchorMax.x - def_.anchorMin.x) * parent.width,
            def_.size.y + (def_.anchorMax.y - def_.anchorMin.y) * parent.height};
}

void UiRect::CaptureLayout(const Rect& oldParent) {
    offset_ = def_.offset;
    if (placed_) {
        const Vector3 position = GetTransform().Position();
        const Vector2 anchor = AnchorPoint(oldParent);
        offset_ = {position.x - anchor.x, position.y - anchor.y};
    }
}

void UiRect::PlaceLayout(const Rect& newParent) {
    Transform& transform = GetTransform();
    const Vector2 anchor = AnchorPoint(newParent);
    // Recomputed from the def, so a size given through SetSize lasts only until the next layout.
    size_ = SizeIn(newParent);
    transform.SetPosition({anchor.x + offset_.x, anchor.y + offset_.y, transform.Position().z});
    placed_ = true;
}

}  // namespace kite::engine
