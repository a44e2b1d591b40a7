/*
 * Builds the sky button and the hidden panel of thumbnails behind it. The sky list goes to a Click
 * on the selector element and the loaded pictures go to the SkyButton, both filled in the same
 * loop, so that one index means the same sky in each. A thumbnail carries only its index and
 * reaches the Click through its parent.
 */
#include "game/scenes/sky_selector.h"

#include <string>
#include <utility>

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "game/runscreen/click.h"
#include "game/runscreen/sky_button.h"
#include "game/runscreen/sky_thumbnail.h"
#include "game/scenes/run_parts.h"
#include "game/state/picture_paths.h"
#include "game/state/skies.h"

namespace kite::game {

using engine::GameObject;
namespace paths = game::picture_paths;

void AddSkySelector(UiKit& kit) {
    constexpr float buttonWidth = 132.0f;
    constexpr float buttonHeight = 88.0f;
    // Beside the clock: under it on a portrait screen, to its left on a landscape one.
    const Place buttonPlace = kit.Landscape()
                                  ? At({1.0f, 1.0f}, {1.0f, 1.0f}, {buttonWidth, buttonHeight}, {-560.0f, -31.0f})
                                  : At({0.0f, 1.0f}, {0.0f, 1.0f}, {buttonWidth, buttonHeight}, {30.0f, -140.0f});
    GameObject& button = kit.Picture("SkyButton", buttonPlace, kit.LoadPicture(paths::SkyThumbnail(0)),
                                     base::Color::White(), nullptr, true);

    constexpr int columns = 5;
    constexpr float side = 160.0f;
    constexpr float gap = 16.0f;
    constexpr float tall = side * 2.0f / 3.0f;
    // Rounded up, so a last row that is only partly filled still gets its height: ten skies give
    // (10 + 4) / 5 = 2 rows, eleven would give 3.
    const int rows = (skyCount + columns - 1) / columns;
    const base::Vector2 size{columns * (side + gap) + gap, static_cast<float>(rows) * (tall + gap) + gap};
    GameObject& panel = Backing(kit, "SkyPanel", At({0.5f, 0.5f}, {0.5f, 0.5f}, size));
    // Nearly opaque, so that a dimmed thumbnail reads against the panel, not against the forest behind it.
    panel.GetComponent<engine::Image>()->SetColor(UiKit::PanelColor().WithAlpha(0.97f));
    GameObject& selector = kit.Element("SkySelector", At({0.0f, 0.0f}, {0.0f, 0.0f}, size), &panel);
    selector.GetComponent<engine::UiRect>()->SetRaycastTarget(false);
    ClickDef skies;
    SkyButtonDef choice{&panel, {}};
    for (int i = 0; i < skyCount; ++i) {
        skies.skies.push_back(SkyAt(i));
        choice.thumbnails.push_back(kit.LoadPicture(paths::SkyThumbnail(i)));
        const int column = i % columns;
        const int row = i / columns;
        const float x = gap + static_cast<float>(column) * (side + gap);
        // Offsets count upwards from the panel's bottom left corner, so the row is flipped to put
        // the first sky at the top: with two rows, row 0 stands one pitch above row 1.
        const float y = gap + static_cast<float>(rows - 1 - row) * (tall + gap);
        // The scene opens under the first sky: its thumbnail lit, the others dimmed.
        const base::Color tint = i == 0 ? base::Color::White() : base::Color::White().WithAlpha(0.5f);
        GameObject& thumbnail =
            kit.Picture("Sky " + std::to_string(i + 1), At({0.0f, 0.0f}, {0.0f, 0.0f}, {side, tall}, {x, y}),
                        choice.thumbnails.back(), tint, &selector, true);
        // The index counts from 0, though the object's name counts from 1. The thumbnail must stay
        // a direct child of the selector, where it looks for the Click.
        thumbnail.AddComponent<SkyThumbnail>(i);
    }
    // Moved only after the loop, which still reads the pictures from choice.
    selector.AddComponent<Click>(std::move(skies));
    button.AddComponent<SkyButton>(std::move(choice));
    panel.SetActive(false);
}

}  // namespace kite::game
