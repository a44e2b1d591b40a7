// The settings "settings": the runner level, the map's turning and position mark, the steering and its tuning sliders,
// each row one line of a table.
#include "game/scenes/menu_scenes.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/menus/chosen_look.h"
#include "game/menus/select_map_rotation.h"
#include "game/menus/settings.h"
#include "game/menus/slider_look.h"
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

// The screen's measures in reference pixels. A landscape screen puts each row's title beside its buttons; a portrait
// one puts it above them and lets the rows take the screen's height.
struct SettingsLayout {
    bool titleBeside = true;
    float firstRow = -200.0f;
    float rowPitch = 122.0f;
    float columnWidth = 1166.0f;
    float titleWidth = 260.0f;
    float titleHeight = 90.0f;
    float titleFont = 38.0f;
    float optionWidth = 290.0f;
    float optionHeight = 94.0f;
    float optionGap = 18.0f;
    float optionFont = 32.0f;
    float sliderHeight = 72.0f;
    float labelWidth = 200.0f;
    float labelFont = 40.0f;
};

SettingsLayout LayoutFor(const UiKit& kit, size_t rows) {
    SettingsLayout layout;
    if (kit.Landscape()) {
        return layout;
    }
    const base::Vector2 screen = kit.ReferenceScreen();
    layout.titleBeside = false;
    layout.columnWidth = std::min(screen.x - 60.0f, 1010.0f);
    layout.titleWidth = layout.columnWidth;
    layout.titleHeight = 64.0f;
    layout.titleFont = 44.0f;
    layout.optionHeight = 120.0f;
    layout.optionWidth = (layout.columnWidth - 2.0f * layout.optionGap) / 3.0f;
    layout.optionFont = 42.0f;
    layout.sliderHeight = 96.0f;
    layout.labelWidth = 160.0f;
    layout.labelFont = 48.0f;
    layout.firstRow = -190.0f;
    // The rows share the height between the title and the privacy button, but stay together on a very tall screen.
    const float block = layout.titleHeight + layout.optionHeight;
    const float room = screen.y + layout.firstRow - 170.0f;
    layout.rowPitch = std::clamp(room / static_cast<float>(rows), block + 16.0f, block + 90.0f);
    return layout;
}

}  // namespace

void BuildSettingsScene(engine::Scene& scene) {
    UiKit kit(scene);
    Backdrop(kit);
    Title(kit, "Settings");

    const SettingsLayout m = LayoutFor(kit, choiceRows.size() + sliderSettings.size());
    // The selection mark sits inside its own button, at its right end clear of the caption, so it cannot be read as
    // the neighbour's.
    constexpr float markWidth = 30.0f;
    constexpr float markInset = 10.0f;
    const float optionPitch = m.optionWidth + m.optionGap;
    const float rowLeft = -m.columnWidth * 0.5f;
    // Beside the title, or under it.
    const float controlsLeft = m.titleBeside ? rowLeft + m.titleWidth : rowLeft;
    int rowIndex = 0;
    const auto rowTop = [&]() { return m.firstRow - static_cast<float>(rowIndex) * m.rowPitch; };
    // The middle of the row's buttons or slider.
    const auto controlsY = [&]() {
        return m.titleBeside ? rowTop() : rowTop() - m.titleHeight - m.optionHeight * 0.5f;
    };
    const auto rowTitle = [&](const std::string& name, const std::string& text) {
        const float y = m.titleBeside ? rowTop() : rowTop() - m.titleHeight * 0.5f;
        kit.Label(name, At(top, {0.0f, 0.5f}, {m.titleWidth, m.titleHeight}, {rowLeft, y}), text, m.titleFont, nullptr,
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
            const float x = controlsLeft + static_cast<float>(i) * optionPitch;
            GameObject& button =
                kit.Button(option.button, At(top, {0.0f, 0.5f}, {m.optionWidth, m.optionHeight}, {x, controlsY()}),
                           option.caption, nullptr, m.optionFont);
            // The caption keeps to the middle, leaving the button's right end to the mark.
            GameObject& caption = button.GetComponentInChildren<engine::Text>()->GetGameObject();
            caption.GetComponent<engine::UiRect>()->Resize(
                base::Vector2{m.optionWidth - 2.0f * (markWidth + markInset) - 4.0f, m.optionHeight * 0.7f} *
                kit.Scale());
            engine::Text& mark = kit.Label(
                option.mark, At({1.0f, 0.5f}, {1.0f, 0.5f}, {markWidth, m.optionHeight * 0.7f}, {-markInset, 6.0f}), "",
                m.optionFont * 1.6f, &button, UiKit::ButtonInk(), TextAlign::Center, true);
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

    // The sliders: a rounded track filled up to a round knob, which the whole track's length moves. The scroll bar
    // draws no handle of its own.
    const float sliderWidth =
        m.titleBeside ? 3.0f * m.optionWidth - m.labelWidth : m.columnWidth - m.labelWidth - 40.0f;
    const float knobSide = m.sliderHeight * 0.9f;
    const engine::PictureRef track = kit.LoadPicture(picture_paths::sliderTrack);
    for (const SliderSetting& setting : sliderSettings) {
        rowTitle(std::string(setting.name) + "Title", setting.title);
        // Room for the knob's half beyond each end of the track.
        const float sliderLeft = controlsLeft + knobSide * 0.5f;
        GameObject& bar = kit.Element(
            setting.name, At(top, {0.0f, 0.5f}, {sliderWidth - knobSide, m.sliderHeight}, {sliderLeft, controlsY()}));
        bar.AddComponent<engine::Image>(track, UiKit::TrackColor());
        auto& scrollbar = bar.AddComponent<engine::Scrollbar>(engine::ScrollbarDef{0.0f, 0.0f});
        GameObject& fill = kit.Picture(std::string(setting.name) + "Fill", At(left, left, {0.0f, m.sliderHeight}),
                                       track, UiKit::Accent(), &bar);
        GameObject& knob = kit.Picture(std::string(setting.name) + "Knob", At(centre, centre, {knobSide, knobSide}),
                                       kit.LoadPicture(picture_paths::sliderKnob), base::Color::White(), &bar);
        bar.AddComponent<SliderLook>(
            SliderLookDef{&scrollbar, fill.GetComponent<engine::UiRect>(), knob.GetComponent<engine::UiRect>()});
        engine::Text& text = kit.Label(
            std::string(setting.name) + "Label",
            At(top, {0.0f, 0.5f}, {m.labelWidth, m.optionHeight}, {controlsLeft + sliderWidth + 30.0f, controlsY()}),
            "", m.labelFont, nullptr, UiKit::Ink(), TextAlign::Left, true);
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
