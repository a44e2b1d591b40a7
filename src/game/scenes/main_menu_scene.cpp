// The main menu "menu": play, choose a course, settings, help, the music and the privacy options.
#include "game/scenes/menu_scenes.h"

#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/menus/buttons.h"
#include "game/menus/menu_load.h"
#include "game/scenes/menu_parts.h"
#include "game/state/picture_paths.h"
#include "game/world/game_content.h"

namespace kite::game {

using engine::GameObject;
using engine::TextAlign;
namespace paths = game::picture_paths;

namespace {

// The menu's measures in reference pixels: on a portrait screen the title and the buttons grow into the height.
struct MenuLayout {
    float titleTop = 50.0f;
    float titleSize = 110.0f;
    float subtitleSize = 44.0f;
    float buttonWidth = 620.0f;
    float playHeight = 140.0f;
    float playFont = 64.0f;
    float buttonHeight = 110.0f;
    float buttonFont = 44.0f;
    float labelHeight = 70.0f;
    float labelFont = 42.0f;
    float gap = 20.0f;
    // Where the middle of the buttons stands, up from the screen's middle.
    float middle = -60.0f;
};

MenuLayout LayoutFor(const UiKit& kit) {
    MenuLayout layout;
    if (kit.Landscape()) {
        return layout;
    }
    const float height = kit.ReferenceScreen().y;
    layout.titleTop = height * 0.08f;
    layout.titleSize = 170.0f;
    layout.subtitleSize = 56.0f;
    layout.buttonWidth = 820.0f;
    layout.playHeight = 200.0f;
    layout.playFont = 88.0f;
    layout.buttonHeight = 150.0f;
    layout.buttonFont = 56.0f;
    layout.labelHeight = 90.0f;
    layout.labelFont = 52.0f;
    layout.gap = 44.0f;
    layout.middle = -height * 0.06f;
    return layout;
}

}  // namespace

void BuildMainMenuScene(engine::Scene& scene) {
    UiKit kit(scene);
    Backdrop(kit);
    const MenuLayout m = LayoutFor(kit);
    kit.Label("Title", At(top, top, {900.0f, m.titleSize * 1.2f}, {0.0f, -m.titleTop}), "Kite", m.titleSize, nullptr,
              UiKit::Accent(), TextAlign::Center, true);
    kit.Label("Subtitle", At(top, top, {900.0f, m.subtitleSize * 1.4f}, {0.0f, -m.titleTop - m.titleSize * 1.2f}),
              "Orienteering training", m.subtitleSize);

    // Top to bottom: Play, the course it runs, then the other screens.
    const float total = m.playHeight + m.labelHeight + 3.0f * m.buttonHeight + 4.0f * m.gap;
    float y = m.middle + total * 0.5f;
    const auto next = [&y, &m](float height) {
        const float middle = y - height * 0.5f;
        y -= height + m.gap;
        return middle;
    };
    kit.Button("Play", At(centre, centre, {m.buttonWidth, m.playHeight}, {0.0f, next(m.playHeight)}), "Play", nullptr,
               m.playFont)
        .AddComponent<Buttons>();
    engine::Text& course = kit.Label(
        "CourseLabel", At(centre, centre, {960.0f, m.labelHeight}, {0.0f, next(m.labelHeight)}), "", m.labelFont);
    scene.CreateObject("MenuLoad").AddComponent<Menu_load>(Menu_loadDef{&course});
    const std::pair<const char*, const char*> buttons[] = {
        {"BtnLevel", "Choose course"}, {"BtnSettings", "Settings"}, {"BtnHowTo", "How to play"}};
    for (const auto& [name, caption] : buttons) {
        kit.Button(name, At(centre, centre, {m.buttonWidth, m.buttonHeight}, {0.0f, next(m.buttonHeight)}), caption,
                   nullptr, m.buttonFont)
            .AddComponent<Buttons>();
    }

    // The sound button shows its first child while the music is on and its second while it is off.
    // The sound pictures are round buttons of their own: the button itself is only the area that takes presses.
    const float soundSide = kit.Landscape() ? 130.0f : 170.0f;
    GameObject& sound = kit.Picture("BtnSound", At(bottomLeft, bottomLeft, {soundSide, soundSide}, {30.0f, 30.0f}),
                                    nullptr, base::Color{1.0f, 1.0f, 1.0f, 0.0f}, nullptr, true);
    kit.Picture("SoundOn", At(centre, centre, {soundSide - 20.0f, soundSide - 20.0f}), kit.LoadPicture(paths::soundOn),
                base::Color::White(), &sound);
    kit.Picture("SoundOff", At(centre, centre, {soundSide - 20.0f, soundSide - 20.0f}),
                kit.LoadPicture(paths::soundOff), base::Color::White(), &sound);
    const SoundClips& sounds = GameContent::Of(scene.GetEngine()).Sounds(scene.GetEngine());
    sound.AddComponent<engine::AudioSource>(sounds.MusicSource());
    sound.AddComponent<Buttons>(ButtonsDef{true, sounds.menuMusic});

    PrivacyButton(kit);
    TurnFreely(kit);
}

}  // namespace kite::game
