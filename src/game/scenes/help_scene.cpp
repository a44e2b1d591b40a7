// The help "Help": pages on playing, the controls, the map and the symbols, under tabs.
#include "game/scenes/menu_scenes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/menus/help_menu.h"
#include "game/menus/video.h"
#include "game/scenes/help_tab.h"
#include "game/scenes/menu_parts.h"
#include "game/state/picture_paths.h"
#include "game/symbols/symbol_view.h"
#include "game/world/symbol_caption.h"

namespace kite::game {

using engine::GameObject;
using engine::TextAlign;
namespace paths = game::picture_paths;

namespace {

GameObject& HelpPage(UiKit& kit, const std::string& name, base::Vector2 size) {
    GameObject& page = kit.Picture(name, At(top, top, size, {0.0f, -300.0f}), nullptr, UiKit::PanelColor());
    return page;
}

void Paragraphs(UiKit& kit, GameObject& page, const std::string& name, base::Vector2 size,
                const std::vector<std::string>& lines) {
    float y = -30.0f;
    int n = 0;
    const float lineHeight = (size.y - 60.0f) / static_cast<float>(lines.size());
    for (const std::string& line : lines) {
        kit.Label(name + " " + std::to_string(++n), At(top, top, {size.x - 60.0f, lineHeight}, {0.0f, y}), line, 36.0f,
                  &page, UiKit::Ink(), TextAlign::Left);
        y -= lineHeight;
    }
}

}  // namespace

void BuildHelpScene(engine::Scene& scene) {
    UiKit kit(scene);
    Backdrop(kit);
    Title(kit, "How to play");
    MenuButton(kit);

    const base::Vector2 screen = kit.ReferenceScreen();
    const base::Vector2 pageSize{std::min(screen.x - 60.0f, 1500.0f), screen.y - 340.0f};
    std::vector<GameObject*> pages;

    GameObject& playing = HelpPage(kit, "PagePlaying", pageSize);
    Paragraphs(kit, playing, "Playing", {pageSize.x, pageSize.y - 140.0f},
               {"Run the course: from the start triangle to each control circle in order, then to the finish.",
                "Press Start and wait for the countdown; the clock runs from the signal.",
                "A control is punched when you reach its flag. The panel shows the next control and its symbol.",
                "Open the map to find your way; the faster you finish, the better your time.",
                "Finishing a distance opens the next distance of the same map."});
    kit.Button("BtnVideo", At({0.5f, 0.0f}, {0.5f, 0.0f}, {460.0f, 100.0f}, {0.0f, 30.0f}), "Watch the video", &playing,
               40.0f)
        .AddComponent<Video>();
    pages.push_back(&playing);

    GameObject& controls = HelpPage(kit, "PageControls", pageSize);
    Paragraphs(kit, controls, "Controls", pageSize,
               {"Phone, tilt: hold the phone upright to stand; tilt its top away from you to run faster.",
                "Phone, tilt: turn by tilting the phone to the left or right.",
                "Phone, joystick: push the stick forward to run and sideways to turn.",
                "Keyboard: the arrow keys or W A S D run and turn; Escape goes back.",
                "Tap the left half of the screen to open or close the map, the right half for the run buttons."});
    pages.push_back(&controls);

    GameObject& reading = HelpPage(kit, "PageMap", pageSize);
    Paragraphs(kit, reading, "Map", pageSize,
               {"The map's top is north; with map turning on it turns with you.",
                "Brown lines are contours: close lines mean steep ground. Blue is water and marsh.",
                "White is open forest you run through fast; green is thicker forest that slows you.",
                "Yellow is open land; black lines are paths, fences and cliffs; black dots are boulders.",
                "Below the map: a bar of 100 m of ground and the height between two contours.",
                "The symbol beside the control number tells which feature its flag stands by."});
    pages.push_back(&reading);

    GameObject& symbols = HelpPage(kit, "PageSymbols", pageSize);
    // Twenty-one cards in two rows across a landscape screen, four rows of six on a portrait one.
    const int perRow = kit.Landscape() ? 11 : 6;
    const int rows = (SymbolView::cardCount + perRow - 1) / perRow;
    const float gap = 16.0f;
    const float widthLimit = (pageSize.x - 60.0f - static_cast<float>(perRow - 1) * gap) / static_cast<float>(perRow);
    const float heightLimit =
        (pageSize.y - 190.0f - static_cast<float>(rows - 1) * gap) / (1.25f * static_cast<float>(rows));
    const float cardWidth = std::min(widthLimit, heightLimit);
    const float cardHeight = cardWidth * 1.25f;
    const float gridWidth = static_cast<float>(perRow) * cardWidth + static_cast<float>(perRow - 1) * gap;
    kit.Label("SymbolsHint", At(top, top, {pageSize.x - 60.0f, 60.0f}, {0.0f, -20.0f}),
              "Tap a symbol to see its feature in the terrain.", 36.0f, &symbols);
    for (int n = 1; n <= SymbolView::cardCount; ++n) {
        const int column = (n - 1) % perRow;
        const int row = (n - 1) / perRow;
        const float x = -gridWidth * 0.5f + static_cast<float>(column) * (cardWidth + gap) + cardWidth * 0.5f;
        const float y = -90.0f - static_cast<float>(row) * (cardHeight + gap);
        GameObject& card =
            kit.Picture("View" + std::to_string(n), At(top, {0.5f, 1.0f}, {cardWidth, cardHeight}, {x, y}),
                        kit.LoadPicture(paths::card), base::Color::White(), &symbols, true);
        // The symbol in the card's upper part and its feature's name under it.
        const float symbolSide = cardWidth * 0.7f;
        kit.Picture("View" + std::to_string(n) + " symbol",
                    At(top, top, {symbolSide, symbolSide}, {0.0f, -cardHeight * 0.08f}),
                    kit.LoadPicture(std::string(paths::symbolPrefix) + std::to_string(n)), base::Color::White(), &card);
        kit.Label("View" + std::to_string(n) + " name",
                  At({0.5f, 0.0f}, {0.5f, 0.0f}, {cardWidth * 0.94f, cardHeight * 0.3f}, {0.0f, cardHeight * 0.03f}),
                  SymbolCaption(n), cardWidth * 0.12f, &card, UiKit::ButtonInk(), engine::TextAlign::Center, true);
        card.AddComponent<SymbolView>();
    }
    kit.Button("back", At({0.5f, 0.0f}, {0.5f, 0.0f}, {300.0f, 90.0f}, {0.0f, 24.0f}), "Back", &symbols, 40.0f)
        .AddComponent<HelpMenu>();
    pages.push_back(&symbols);

    // The tabs above the pages; the first page is shown when the screen opens.
    const std::vector<std::string> tabs = {"Playing", "Controls", "The map", "Symbols"};
    const float tabWidth = 230.0f;
    for (size_t i = 0; i < tabs.size(); ++i) {
        const float x = (static_cast<float>(i) - 1.5f) * (tabWidth + 16.0f);
        kit.Button("Tab" + std::to_string(i + 1), At(top, top, {tabWidth, 90.0f}, {x, -170.0f}), tabs[i], nullptr,
                   36.0f)
            .AddComponent<HelpTab>(HelpTabDef{pages, static_cast<int>(i)});
    }
    HelpTab::ShowPage(pages, 0);
    TurnFreely(kit);
}

}  // namespace kite::game
