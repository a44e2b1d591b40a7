// The start scene: the advert service starting up and, at the first start, the consent step.
#include "game/scenes/menu_scenes.h"

#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/ads/game_load.h"
#include "game/ads/my_consent.h"
#include "game/scenes/menu_parts.h"

namespace kite::game {

using engine::TextAlign;

void BuildStartScene(engine::Scene& scene) {
    UiKit kit(scene);
    Backdrop(kit);
    kit.Label("Title", At(centre, centre, {900.0f, 150.0f}, {0.0f, 80.0f}), "Kite", 120.0f, nullptr, UiKit::Accent(),
              TextAlign::Center, true);
    kit.Label("Subtitle", At(centre, centre, {900.0f, 70.0f}, {0.0f, -40.0f}), "Orienteering training", 48.0f);
    scene.CreateObject("GameLoad").AddComponent<Game_load>();
    scene.CreateObject("Consent").AddComponent<MyConsent>();
}

}  // namespace kite::game
