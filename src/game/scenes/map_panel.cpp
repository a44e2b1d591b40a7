#include "game/scenes/map_panel.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_clip.h"
#include "engine/ui/ui_rect.h"
#include "game/run/map_view_update.h"
#include "game/runscreen/canvas_click.h"
#include "game/runscreen/map_follower.h"
#include "game/runscreen/rotate_controller.h"
#include "game/scenes/run_parts.h"
#include "game/state/picture_paths.h"
#include "game/world/run_world.h"

namespace kite::game {

namespace {

using engine::GameObject;
namespace paths = game::picture_paths;

// Markers on the map, in screen pixels on the reference screen.
constexpr float handSide = 120.0f;
constexpr float markerSide = 48.0f;

// How far a finger may move on the map and still tap it rather than drag it, in reference pixels: about 3 mm on a
// phone of 400 to 450 pixels an inch.
constexpr float mapTapSlop = 50.0f;

// Room the portrait panel leaves for the run screen's top row (clock, next control, compass) and, below it, for the
// start button and the run buttons.
constexpr float portraitTopRow = 300.0f;
constexpr float portraitBottomRow = 480.0f;

}  // namespace

MapPanel AddMapPanel(UiKit& kit, const std::string& worldName) {
    engine::Scene& scene = kit.GetScene();
    const base::Vector2 screen = kit.ReferenceScreen();
    // On a landscape screen the panel takes the left half over the joystick, which stays free to run with the map
    // open; on a portrait one the whole width between the run screen's top row and the start button.
    const Place panelPlace =
        kit.Landscape()
            ? At({0.0f, 1.0f}, {0.0f, 1.0f}, {screen.x * 0.5f, screen.y - stickTop - 40.0f}, {20.0f, -20.0f})
            : At({0.5f, 0.5f}, {0.5f, 0.5f}, {screen.x - 40.0f, screen.y - portraitTopRow - portraitBottomRow},
                 {0.0f, (portraitBottomRow - portraitTopRow) * 0.5f});
    GameObject& panel = Backing(kit, "MapPanel", panelPlace);
    // The map is bigger than the panel, to be dragged about in it: only the part inside the panel shows.
    panel.AddComponent<engine::UiClip>();

    const MapArea area = MapAreaOf(worldName, scene.GetEngine().GetLog());
    const float wide = area.metresWide;
    const float high = area.metresHigh;
    // Printed size: one picture pixel a screen pixel on the reference screen, never less than fills the panel.
    const float pixelsPerMetre =
        MapFollower::FitScale(panelPlace.size * kit.Scale(), {wide, high}, area.pixelsPerMetre * kit.Scale());
    GameObject& map = scene.CreateObject("MAP", &panel);
    engine::UiRectDef mapRect;
    mapRect.size = {wide, high};
    mapRect.pivot = {-area.origin.x / wide, -area.origin.y / high};
    map.AddComponent<engine::UiRect>(mapRect);
    map.GetTransform().SetLocalScale({pixelsPerMetre, pixelsPerMetre, 1.0f});
    auto& mapImage = map.AddComponent<engine::Image>();

    // Both markers start on the world origin, the map's pivot; their sizes are screen pixels over the map's scale.
    const auto onOrigin = [&](const std::string& name, float side, std::string_view picture) -> GameObject& {
        GameObject& object = scene.CreateObject(name, &map);
        engine::UiRectDef rect;
        rect.anchorMin = mapRect.pivot;
        rect.anchorMax = mapRect.pivot;
        const float size = side * kit.Scale() / pixelsPerMetre;
        rect.size = {size, size};
        rect.raycastTarget = false;
        object.AddComponent<engine::UiRect>(rect);
        object.AddComponent<engine::Image>(kit.LoadPicture(picture));
        return object;
    };
    GameObject& hand = onOrigin("hand", handSide, paths::hand);
    GameObject& marker = onOrigin("Marker", markerSide, paths::position);
    // Off until its owner first puts it on the runner (it shows from then): at the world origin it would mark a place
    // nobody stands.
    marker.SetActive(false);
    return {&panel, &map, &mapImage, &hand, &marker, pixelsPerMetre};
}

void FollowAndHandle(const MapPanel& panel, UiKit& kit, GameObject& runner, CanvasClick& tapArea) {
    MapFollowerDef follow;
    follow.runner = &runner;
    follow.panel = panel.panel;
    follow.hand = panel.hand;
    follow.marker = panel.marker;
    follow.scale = panel.scale;
    follow.turns = MapTurns(kit.GetScene().GetEngine().Prefs());
    follow.edgeMargin = 60.0f * kit.Scale();
    auto& follower = panel.map->AddComponent<MapFollower>(follow);
    RotateControllerDef handle;
    handle.map = panel.map;
    handle.tapArea = &tapArea;
    handle.follower = &follower;
    handle.tapSlop = mapTapSlop * kit.Scale();
    panel.map->AddComponent<RotateController>(handle);
}

}  // namespace kite::game
