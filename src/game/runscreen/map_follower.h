// Keeps the run screen's map readable while the runner runs: at a reading scale fitted to its panel, with the
// runner's map point at the panel's reading point, the panel covered by map as far as the map reaches, zoomed by
// pinch, wheel and keys for the rest of the run, and panned by a drag until the map is hidden or turned again.
//
// The map image "MAP" keeps the markers' rules: its local units are world metres with the world origin at its
// pivot, and the map view update turns it. This script owns only where the pivot stands and how big a metre is.
#pragma once

#include <vector>

#include "base/quaternion.h"
#include "base/vector2.h"
#include "base/vector3.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"

namespace kite::game {

struct MapFollowerDef {
    // The runner, whose map point the map follows, and the panel the map shows in (its parent, with a UiRect).
    engine::GameObject* runner = nullptr;
    engine::GameObject* panel = nullptr;
    // The marker the map view update puts on the point just reached, and the runner's position marker: both keep
    // their screen size whatever the zoom, and "hand" keeps pointing at its point.
    engine::GameObject* hand = nullptr;
    engine::GameObject* marker = nullptr;
    // Screen pixels per metre at zoom 1: the panel's reading scale (FitScale).
    float scale = 3.0f;
    // Where the runner stands in the panel, as shares of its width and height from the bottom-left corner: low in
    // the panel when the map turns the leg upward, so that the leg ahead shows; in the middle when it stays north-up.
    base::Vector2 readingPointTurning{0.5f, 0.35f};
    base::Vector2 readingPointNorthUp{0.5f, 0.5f};
    bool turns = true;
    // Room kept between the runner's point and the panel's edge, in screen pixels.
    float edgeMargin = 40.0f;
    // How far the view may run past the map's edge to keep the runner at the reading point, as a share of the panel's
    // reach from its middle: beyond it the view stops at the edge and the runner moves off the reading point.
    float edgeOverhang = 0.2f;
};

class MapFollower final : public engine::Behaviour {
public:
    static constexpr float minZoom = 0.5f;
    static constexpr float maxZoom = 4.0f;
    // One press of + or -, one wheel turn.
    static constexpr float zoomStep = 1.25f;

    explicit MapFollower(const MapFollowerDef& def) : def_(def) {}

    // The reading scale for a panel and a map (both sizes in screen pixels and metres): print size, or bigger
    // where a map smaller than the panel must still fill it.
    static float FitScale(base::Vector2 panel, base::Vector2 map, float printScale);

    void OnCreate() override;
    void OnFrame() override;

    // Multiplies the zoom, within its limits; a pinch calls it as the fingers move.
    void Zoom(float factor);
    // Screen pixels per metre now.
    float PixelsPerMetre() const { return def_.scale * zoom_; }

private:
    void ReadZoomInput();
    // Where the pivot goes in the panel's frame so that the runner reads at the reading point.
    base::Vector2 PivotFor(base::Vector2 runner, float scale, base::Quaternion turn) const;
    void KeepMarkers(float scale);
    void Place();

    MapFollowerDef def_;
    float zoom_ = 1.0f;
    // The map's extent in its own units (world metres).
    base::Vector2 low_;
    base::Vector2 high_;
    // A drag's offset from the followed place, in the panel's pixels.
    base::Vector2 pan_;
    // What this script last set, to tell a drag or a turn from its own moves.
    base::Vector3 placed_;
    float placedTurn_ = 0.0f;
    // The map point "hand" points at, and where this script last put it.
    base::Vector2 handPoint_;
    base::Vector3 handPlaced_;
    bool handKnown_ = false;
};

}  // namespace kite::game
