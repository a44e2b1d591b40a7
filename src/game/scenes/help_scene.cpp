// The help "Help": pages on playing, the controls, the map and the symbols, under tabs.
#include "game/scenes/menu_scenes.h"

#include <algorithm>
#include <cmath>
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

// A share of the font size one character takes across on average, a little on the safe side, so that wrapped
// text gets its rows.
constexpr float charWidth = 0.52f;
constexpr float lineSpacing = 1.35f;
// Inside a page: the padding round its text, and the room a paragraph leaves before the next, in font sizes.
constexpr float padding = 30.0f;
constexpr float paragraphGap = 0.6f;

// The rows the text wraps to, word by word, at the font size across the width.
float ParagraphHeight(const std::string& text, float width, float fontSize) {
    const float perLine = std::max(1.0f, std::floor(width / (fontSize * charWidth)));
    float lines = 1.0f;
    float used = 0.0f;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find(' ', start), text.size());
        const auto word = static_cast<float>(end - start);
        if (used > 0.0f && used + 1.0f + word > perLine) {
            lines += 1.0f + std::floor(std::max(word - 1.0f, 0.0f) / perLine);
            used = std::fmod(word, perLine);
        } else {
            used += (used > 0.0f ? 1.0f : 0.0f) + word;
        }
        start = end + 1;
    }
    return lines * fontSize * lineSpacing;
}

float ParagraphsHeight(const std::vector<std::string>& lines, float width, float fontSize) {
    float height = 0.0f;
    for (const std::string& line : lines) {
        height += ParagraphHeight(line, width, fontSize);
    }
    return height + static_cast<float>(lines.size() - 1) * fontSize * paragraphGap;
}

// The largest font, up to `largest`, at which the paragraphs fit the height.
float FittingFont(const std::vector<std::string>& lines, float width, float height, float largest) {
    float fontSize = largest;
    while (fontSize > 24.0f && ParagraphsHeight(lines, width, fontSize) > height) {
        fontSize -= 2.0f;
    }
    return fontSize;
}

GameObject& HelpPage(UiKit& kit, const std::string& name, base::Vector2 size) {
    return kit.Picture(name, At(top, top, size, {0.0f, -300.0f}), nullptr, UiKit::PanelColor());
}

// The paragraphs one under another from the page's top, each as tall as its lines.
void Paragraphs(UiKit& kit, GameObject& page, const std::string& name, float width,
                const std::vector<std::string>& lines, float fontSize) {
    float y = -padding;
    int n = 0;
    for (const std::string& line : lines) {
        const float height = ParagraphHeight(line, width, fontSize);
        kit.Label(name + " " + std::to_string(++n), At(top, top, {width, height}, {0.0f, y}), line, fontSize, &page,
                  UiKit::Ink(), TextAlign::Left);
        y -= height + fontSize * paragraphGap;
    }
}

// A page of paragraphs as tall as its text, with `below` more room under it, within the most the screen gives.
GameObject& TextPage(UiKit& kit, const std::string& name, const std::string& prefix, base::Vector2 most,
                     const std::vector<std::string>& lines, float below, float largestFont) {
    const float width = most.x - 2.0f * padding;
    const float fontSize = FittingFont(lines, width, most.y - 2.0f * padding - below, largestFont);
    const float height = std::min(most.y, ParagraphsHeight(lines, width, fontSize) + 2.0f * padding + below);
    GameObject& page = HelpPage(kit, name, {most.x, height});
    Paragraphs(kit, page, prefix, width, lines, fontSize);
    return page;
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

    // Portrait screens have the height for larger text.
    const float largestFont = kit.Landscape() ? 38.0f : 46.0f;
    const float videoRoom = 160.0f;
    GameObject& playing =
        TextPage(kit, "PagePlaying", "Playing", pageSize,
                 {"Run the course: from the start triangle to each control circle in order, then to the finish.",
                  "Press Start and wait for the countdown; the clock runs from the signal.",
                  "A control is punched when you reach its flag. The panel shows the next control and its symbol.",
                  "Open the map to find your way; the faster you finish, the better your time.",
                  "Finishing a distance opens the next distance of the same map."},
                 videoRoom, largestFont);
    kit.Button("BtnVideo", At({0.5f, 0.0f}, {0.5f, 0.0f}, {460.0f, 100.0f}, {0.0f, 30.0f}), "Watch the video", &playing,
               40.0f)
        .AddComponent<Video>();
    pages.push_back(&playing);

    const std::string keyboardTilt =
        "Keyboard, tilt: W, S, A and D tilt a stand-in phone, which stays as you leave it (R sets it upright); "
        "tilt it forward once to start running.";
    GameObject& controls =
        TextPage(kit, "PageControls", "Controls", pageSize,
                 {"Phone, tilt: hold the phone upright to stand; tilt its top away from you to run faster.",
                  "Phone, tilt: turn by tilting the phone to the left or right.",
                  "Phone, joystick: push the stick forward to run and sideways to turn.",
                  "Keyboard: the arrow keys run and turn; Escape goes back.", keyboardTilt,
                  "Tap the left half of the screen to open or close the map, the right half for the run buttons."},
                 0.0f, largestFont);
    pages.push_back(&controls);

    const std::string turning =
        "North is at the map's top. With \"Map turns\" on in the settings, the map turns so that the leg to the "
        "next control points up.";
    GameObject& reading =
        TextPage(kit, "PageMap", "Map", pageSize,
                 {turning, "Brown lines are contours: close lines mean steep ground. Blue is water and marsh.",
                  "White is open forest you run through fast; green is thicker forest that slows you.",
                  "Yellow is open land; black lines are paths, fences and cliffs; black dots are boulders.",
                  "Below the map: a bar of 100 m of ground and the height between two contours.",
                  "The symbol beside the control number tells which feature its flag stands by."},
                 0.0f, largestFont);
    pages.push_back(&reading);

    // The cards as large as the page lets them be: the number in a row that gives the widest cards.
    const float gap = 16.0f;
    const auto cardWidthFor = [&pageSize, gap](int perRow) {
        const int rows = (SymbolView::cardCount + perRow - 1) / perRow;
        const float widthLimit =
            (pageSize.x - 60.0f - static_cast<float>(perRow - 1) * gap) / static_cast<float>(perRow);
        const float heightLimit =
            (pageSize.y - 90.0f - 150.0f - static_cast<float>(rows - 1) * gap) / (1.25f * static_cast<float>(rows));
        return std::min(widthLimit, heightLimit);
    };
    int perRow = 3;
    for (int candidate = 4; candidate <= 11; ++candidate) {
        if (cardWidthFor(candidate) > cardWidthFor(perRow)) {
            perRow = candidate;
        }
    }
    const int rows = (SymbolView::cardCount + perRow - 1) / perRow;
    const float cardWidth = cardWidthFor(perRow);
    const float cardHeight = cardWidth * 1.25f;
    const float gridWidth = static_cast<float>(perRow) * cardWidth + static_cast<float>(perRow - 1) * gap;
    // As tall as the hint, the cards and the way back.
    const float symbolsHeight = std::min(pageSize.y, 90.0f + static_cast<float>(rows) * (cardHeight + gap) + 150.0f);
    GameObject& symbols = HelpPage(kit, "PageSymbols", {pageSize.x, symbolsHeight});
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

    // The tabs above the pages; the first page is shown when the screen opens, and the open page's tab looks chosen.
    const std::vector<std::string> captions = {"Playing", "Controls", "The map", "Symbols"};
    HelpTabs tabs;
    tabs.pages = pages;
    tabs.chosenFace = kit.LoadPicture(paths::optionChosen);
    tabs.otherFace = kit.LoadPicture(paths::option);
    tabs.chosenInk = UiKit::ButtonInk();
    tabs.otherInk = UiKit::Ink();
    const float tabWidth = 230.0f;
    for (size_t i = 0; i < captions.size(); ++i) {
        const float x = (static_cast<float>(i) - 1.5f) * (tabWidth + 16.0f);
        tabs.tabs.push_back(&kit.Button("Tab" + std::to_string(i + 1), At(top, top, {tabWidth, 90.0f}, {x, -170.0f}),
                                        captions[i], nullptr, 36.0f));
    }
    for (size_t i = 0; i < tabs.tabs.size(); ++i) {
        tabs.tabs[i]->AddComponent<HelpTab>(HelpTabDef{tabs, static_cast<int>(i)});
    }
    HelpTab::ShowPage(tabs, 0);
    TurnFreely(kit);
}

}  // namespace kite::game
