#include "game/runscreen/map_follower.h"

#include <algorithm>
#include <cmath>

#include "base/assert.h"
#include "base/quaternion.h"
#include "engine/core/screen.h"
#include "engine/input/input_state.h"
#include "engine/ui/ui_rect.h"
#include "game/run/map_view_update.h"
#include "game/state/globall_obj.h"

namespace kite::game {

namespace {

base::Vector2 Flat(base::Vector3 v) {
    return {v.x, v.y};
}

base::Vector2 Turned(base::Quaternion turn, base::Vector2 v) {
    return Flat(turn * base::Vector3{v.x, v.y, 0.0f});
}

// The centre that keeps a window of half sizes `half` inside [low, high] along one axis, or the middle when the
// window is the wider.
float KeepInside(float centre, float half, float low, float high) {
    if (high - low <= 2.0f * half) {
        return (low + high) * 0.5f;
    }
    return std::clamp(centre, low + half, high - half);
}

}  // namespace

void MapFollower::OnCreate() {
    KITE_ASSERT(def_.runner != nullptr && def_.panel != nullptr);
    const engine::UiRect* mapRect = GetGameObject().GetComponent<engine::UiRect>();
    KITE_ASSERT(mapRect != nullptr && def_.panel->GetComponent<engine::UiRect>() != nullptr && def_.scale > 0.0f);
    const engine::Rect extent = mapRect->LocalRect();
    low_ = {extent.x, extent.y};
    high_ = {extent.x + extent.width, extent.y + extent.height};
    if (def_.hand != nullptr) {
        handPlaced_ = def_.hand->GetTransform().LocalPosition();
    }
    Place();
}

float MapFollower::FitScale(base::Vector2 panel, base::Vector2 map, float printScale) {
    if (!(map.x > 0.0f) || !(map.y > 0.0f)) {
        return printScale;
    }
    return std::max({printScale, panel.x / map.x, panel.y / map.y});
}

void MapFollower::OnFrame() {
    ReadZoomInput();
    const engine::Transform& map = GetTransform();
    // Anything else that moved the map since the last frame was the player's drag: it pans until the map is hidden
    // or turned toward another leg.
    const float turn = map.LocalEulerAngles().z;
    if (!GloballObj::isVisL || turn != placedTurn_) {
        pan_ = {};
    } else {
        pan_ = pan_ + Flat(map.LocalPosition() - placed_);
    }
    Place();
}

void MapFollower::Zoom(float factor) {
    if (std::isfinite(factor) && factor > 0.0f) {
        zoom_ = std::clamp(zoom_ * factor, minZoom, maxZoom);
    }
}

void MapFollower::ReadZoomInput() {
    if (!GloballObj::isVisL) {
        return;
    }
    const engine::InputState& input = Input();
    if (input.GetKeyDown(engine::Key::Plus)) {
        Zoom(zoomStep);
    }
    if (input.GetKeyDown(engine::Key::Minus)) {
        Zoom(1.0f / zoomStep);
    }
    if (input.Scroll() != 0.0f) {
        Zoom(std::pow(zoomStep, input.Scroll()));
    }
}

base::Vector2 MapFollower::PivotFor(base::Vector2 runner, float scale, base::Quaternion turn) const {
    const engine::Rect panel = def_.panel->GetComponent<engine::UiRect>()->LocalRect();
    const base::Vector2 half{panel.width * 0.5f, panel.height * 0.5f};
    const base::Vector2 centre{panel.x + half.x, panel.y + half.y};
    const base::Vector2 share = def_.turns ? def_.readingPointTurning : def_.readingPointNorthUp;
    const base::Vector2 reading{panel.x + panel.width * share.x, panel.y + panel.height * share.y};
    const base::Quaternion back = turn.Inverse();

    // The map point at the panel's centre when the runner stands at the reading point...
    base::Vector2 middle = runner + Turned(back, centre - reading) * (1.0f / scale);
    // ...moved so that the panel, turned as the map is, stays on the map (but for a little overhang) where the map is
    // big enough...
    const base::Vector2 axisX = Turned(back, {1.0f, 0.0f});
    const base::Vector2 axisY = Turned(back, {0.0f, 1.0f});
    const float onMap = 1.0f - def_.edgeOverhang;
    const float reachX = onMap * (std::abs(axisX.x) * half.x + std::abs(axisY.x) * half.y) / scale;
    const float reachY = onMap * (std::abs(axisX.y) * half.x + std::abs(axisY.y) * half.y) / scale;
    middle = {KeepInside(middle.x, reachX, low_.x, high_.x), KeepInside(middle.y, reachY, low_.y, high_.y)};
    // ...but never so far that the runner leaves the panel.
    const base::Vector2 fromMiddle = Turned(turn, runner - middle) * scale;
    const float roomX = std::max(half.x - def_.edgeMargin, 0.0f);
    const float roomY = std::max(half.y - def_.edgeMargin, 0.0f);
    const base::Vector2 kept{std::clamp(fromMiddle.x, -roomX, roomX), std::clamp(fromMiddle.y, -roomY, roomY)};
    middle = runner - Turned(back, kept) * (1.0f / scale);
    return centre - Turned(turn, middle) * scale;
}

void MapFollower::Place() {
    engine::Transform& map = GetTransform();
    const float scale = PixelsPerMetre();
    const base::Quaternion turn = map.LocalRotation();
    const base::Vector3 runner = def_.runner->GetTransform().Position();
    base::Vector2 pivot = PivotFor({runner.x, runner.z}, scale, turn);

    // A drag looks about the map, but not off it: the panel's middle stays on the map.
    const engine::Rect panel = def_.panel->GetComponent<engine::UiRect>()->LocalRect();
    const base::Vector2 centre{panel.x + panel.width * 0.5f, panel.y + panel.height * 0.5f};
    const base::Vector2 looked = Turned(turn.Inverse(), centre - pivot - pan_) * (1.0f / scale);
    const base::Vector2 onMap{std::clamp(looked.x, low_.x, high_.x), std::clamp(looked.y, low_.y, high_.y)};
    pan_ = centre - pivot - Turned(turn, onMap) * scale;
    pivot = pivot + pan_;

    KeepMarkers(scale);
    placed_ = {pivot.x, pivot.y, map.LocalPosition().z};
    placedTurn_ = map.LocalEulerAngles().z;
    map.SetLocalPosition(placed_);
    map.SetLocalScale({scale, scale, 1.0f});
    if (def_.hand != nullptr && handKnown_) {
        // The hand stands off its point by a fixed number of screen pixels, whatever the zoom.
        const base::Vector3 point = map.TransformPoint({handPoint_.x, handPoint_.y, 0.0f});
        const engine::Screen& screen = GetScreen();
        def_.hand->GetTransform().SetPosition({point.x - static_cast<float>(MarkerShiftX(screen.width)),
                                               point.y - static_cast<float>(MarkerShiftY(screen.width)), point.z});
        handPlaced_ = def_.hand->GetTransform().LocalPosition();
    }
}

void MapFollower::KeepMarkers(float scale) {
    engine::Transform& map = GetTransform();
    const float size = def_.scale / scale;
    for (engine::GameObject* marker : {def_.hand, def_.marker}) {
        if (marker != nullptr) {
            marker->GetTransform().SetLocalScale({size, size, 1.0f});
        }
    }
    // The map view update put the hand somewhere new: learn the point it points at, with the map as it stood then.
    if (def_.hand != nullptr && def_.hand->GetTransform().LocalPosition() != handPlaced_) {
        const engine::Screen& screen = GetScreen();
        const base::Vector3 at = def_.hand->GetTransform().Position();
        const base::Vector3 point =
            map.InverseTransformPoint({at.x + static_cast<float>(MarkerShiftX(screen.width)),
                                       at.y + static_cast<float>(MarkerShiftY(screen.width)), at.z});
        handPoint_ = {point.x, point.y};
        handKnown_ = true;
    }
}

}  // namespace kite::game
