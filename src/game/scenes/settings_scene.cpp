// The settings "settings": the runner level, the map's turning and position mark, the steering and its tuning sliders,
// each row one line of a table.
#include "game/scenes/menu_scenes.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "game/menus/chosen_look.h"
#include "game/menus/select_map_rotation.h"
#include "game/menus/settings.h"
#include "game/menus/steering_slider.h"
#include "game/scenes/menu_parts.h"
#include "game/state/picture_paths.h"

namespace kite::game {

using engine::GameObject;
using engine::TextAlign;

namespace {

// One option of a row: its button, and the label beside it that carries the selection mark, kept by the level script
// or by the map and steering script.
struct OptionRow {
    const char* button = "";
    const char* mark = "";
    const char* caption = "";
    engine::Text* SettingsDef::*level = nullptr;
    engine::Text* SelectMapRotationDef::*choice = nullptr;
};

struct ChoiceRow {
    const char* titleName = "";
    const char* title = "";
    size_t optionCount = 0;
    std::array<OptionRow, 3> options{};
};

constexpr std::array<ChoiceRow, 4> choiceRows{{
    {"LevelTitle",
     "Level",
     3,
     {{{"imgBeginner", "levelB", "Beginner", &SettingsDef::pB},
       {"imgAmater", "levelA", "Amateur", &SettingsDef::pA},
       {"imgElite", "levelE", "Elite", &SettingsDef::pE}}}},
    {"RotateTitle",
     "Map turns",
     2,
     {{{"imgRYes", "rY", "Yes", nullptr, &SelectMapRotationDef::rY},
       {"imgRNo", "rN", "No", nullptr, &SelectMapRotationDef::rN}}}},
    {"PositionTitle",
     "Position",
     3,
     {{{"imgPAll", "pA", "Always", nullptr, &SelectMapRotationDef::pA},
       {"imgPNever", "pN", "Never", nullptr, &SelectMapRotationDef::pN},
       {"imgPBigMap", "pBM", "Big map", nullptr, &SelectMapRotationDef::pBM}}}},
    {"ControlTitle",
     "Steering",
     2,
     {{{"imgRotate", "cR1", "Tilt", nullptr, &SelectMapRotationDef::cR1},
       {"imgJoystick", "cJ", "Joystick", nullptr, &SelectMapRotationDef::cJ}}}},
}};

// One steering slider row: the bar's name, its title and the script that tunes with it.
struct SliderSetting {
    const char* name = "";
    const char* title = "";
    void (*attach)(GameObject& bar, const SteeringSliderDef& def) = nullptr;
};

constexpr std::array<SliderSetting, 3> sliderSettings{{
    {"SliderMax", "Top speed", [](GameObject& bar, const SteeringSliderDef& def) { bar.AddComponent<setMax>(def); }},
    {"SliderRotate", "Turning",
     [](GameObject& bar, const SteeringSliderDef& def) { bar.AddComponent<setRotate>(def); }},
    {"SliderStop", "Standstill", [](GameObject& bar, const SteeringSliderDef& def) { bar.AddComponent<setStop>(def); }},
}};

}  // namespace

void BuildSettingsScene(engine::Scene& scene) {
    UiKit kit(scene);
    Backdrop(kit);
    Title(kit, "Settings");

    constexpr float rowPitch = 116.0f;
    constexpr float firstRow = -200.0f;
    constexpr float columnWidth = 1010.0f;
    constexpr float titleWidth = 260.0f;
    constexpr float optionWidth = 236.0f;
    constexpr float optionHeight = 90.0f;
    // The selection mark sits inside its own button, so it cannot be read as the neighbour's.
    constexpr float markWidth = 36.0f;
    constexpr float optionPitch = optionWidth + 18.0f;
    constexpr float rowLeft = -columnWidth * 0.5f;
    int rowIndex = 0;
    const auto rowY = [&]() { return firstRow - static_cast<float>(rowIndex) * rowPitch; };
    const auto rowTitle = [&](const std::string& name, const std::string& text) {
        kit.Label(name, At(top, {0.0f, 0.5f}, {titleWidth, optionHeight}, {rowLeft, rowY()}), text, 38.0f, nullptr,
                  UiKit::Ink(), TextAlign::Left, true);
    };

    // Every row's buttons and marks first, then the scripts, which take the marks of all the rows.
    SettingsDef levels;
    SelectMapRotationDef options;
    const engine::PictureRef chosenFace = kit.LoadPicture(picture_paths::optionChosen);
    const engine::PictureRef otherFace = kit.LoadPicture(picture_paths::option);
    std::vector<std::pair<GameObject*, bool>> buttons;
    for (const ChoiceRow& row : choiceRows) {
        rowTitle(row.titleName, row.title);
        for (size_t i = 0; i < row.optionCount; ++i) {
            const OptionRow& option = row.options[i];
            const float x = rowLeft + titleWidth + static_cast<float>(i) * optionPitch;
            GameObject& button =
                kit.Button(option.button, At(top, {0.0f, 0.5f}, {optionWidth, optionHeight}, {x, rowY()}),
                           option.caption, nullptr, 32.0f);
            // The mark sits at the right end of the caption's box, inside its own button.
            GameObject& caption = button.GetComponentInChildren<engine::Text>()->GetGameObject();
            engine::Text& mark =
                kit.Label(option.mark, At({1.0f, 0.5f}, {1.0f, 0.5f}, {markWidth, optionHeight}, {-2.0f, 8.0f}), "",
                          60.0f, &caption, UiKit::ButtonInk(), TextAlign::Right, true);
            button.AddComponent<ChosenLook>(
                ChosenLookDef{&mark, chosenFace, otherFace, UiKit::ButtonInk(), UiKit::Ink()});
            if (option.level != nullptr) {
                levels.*option.level = &mark;
            } else {
                options.*option.choice = &mark;
            }
            buttons.emplace_back(&button, option.level != nullptr);
        }
        ++rowIndex;
    }
    for (const auto& [button, isLevel] : buttons) {
        if (isLevel) {
            button->AddComponent<Settings>(levels);
        } else {
            button->AddComponent<SelectMapRotation>(options);
        }
    }

    for (const SliderSetting& setting : sliderSettings) {
        rowTitle(std::string(setting.name) + "Title", setting.title);
        GameObject& bar =
            kit.Element(setting.name, At(top, {0.0f, 0.5f}, {480.0f, 72.0f}, {rowLeft + titleWidth, rowY()}));
        // A light track, so that the dark handle stands out on the dark screen.
        bar.AddComponent<engine::Image>(nullptr, base::Color{0.78f, 0.84f, 0.8f, 1.0f});
        auto& scrollbar = bar.AddComponent<engine::Scrollbar>(engine::ScrollbarDef{0.0f, 0.2f});
        engine::Text& text =
            kit.Label(std::string(setting.name) + "Label",
                      At(top, {0.0f, 0.5f}, {200.0f, optionHeight}, {rowLeft + titleWidth + 500.0f, rowY()}), "", 40.0f,
                      nullptr, UiKit::Ink(), TextAlign::Left);
        setting.attach(bar, SteeringSliderDef{&scrollbar, &text});
        ++rowIndex;
    }

    // The way back carries both scripts of the screen, so that each stores what it must on leaving.
    GameObject& menu = kit.Button("Menu", At(topLeft, topLeft, {220.0f, 96.0f}, {30.0f, -30.0f}), "Menu");
    menu.AddComponent<Settings>(levels);
    menu.AddComponent<SelectMapRotation>(options);
    PrivacyButton(kit);
    TurnFreely(kit);
}

}  // namespace kite::game
