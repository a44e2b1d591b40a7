// The main menu "menu": play, choose a course, settings, help, the music and the privacy options.
#include "game/scenes/menu_scenes.h"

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

void BuildMainMenuScene(engine::Scene& scene) {
    UiKit kit(scene);
    Backdrop(kit);
    kit.Label("Title", At(top, top, {900.0f, 130.0f}, {0.0f, -50.0f}), "Kite", 110.0f, nullptr, UiKit::Accent(),
              TextAlign::Center, true);
    kit.Label("Subtitle", At(top, top, {900.0f, 60.0f}, {0.0f, -180.0f}), "Orienteering training", 44.0f);

    kit.Button("Play", At(centre, centre, {620.0f, 140.0f}, {0.0f, 150.0f}), "Play", nullptr, 64.0f)
        .AddComponent<Buttons>();
    engine::Text& course = kit.Label("CourseLabel", At(centre, centre, {960.0f, 70.0f}, {0.0f, 45.0f}), "", 42.0f);
    scene.CreateObject("MenuLoad").AddComponent<Menu_load>(Menu_loadDef{&course});
    kit.Button("BtnLevel", At(centre, centre, {620.0f, 110.0f}, {0.0f, -70.0f}), "Choose course")
        .AddComponent<Buttons>();
    kit.Button("BtnSettings", At(centre, centre, {620.0f, 110.0f}, {0.0f, -200.0f}), "Settings")
        .AddComponent<Buttons>();
    kit.Button("BtnHowTo", At(centre, centre, {620.0f, 110.0f}, {0.0f, -330.0f}), "How to play")
        .AddComponent<Buttons>();

    // The sound button shows its first child while the music is on and its second while it is off.
    // The sound pictures are round buttons of their own: the button itself is only the area that takes presses.
    GameObject& sound = kit.Picture("BtnSound", At(bottomLeft, bottomLeft, {130.0f, 130.0f}, {30.0f, 30.0f}), nullptr,
                                    base::Color{1.0f, 1.0f, 1.0f, 0.0f}, nullptr, true);
    kit.Picture("SoundOn", At(centre, centre, {110.0f, 110.0f}), kit.LoadPicture(paths::soundOn), base::Color::White(),
                &sound);
    kit.Picture("SoundOff", At(centre, centre, {110.0f, 110.0f}), kit.LoadPicture(paths::soundOff),
                base::Color::White(), &sound);
    const SoundClips& sounds = GameContent::Of(scene.GetEngine()).Sounds(scene.GetEngine());
    sound.AddComponent<engine::AudioSource>(sounds.MusicSource());
    sound.AddComponent<Buttons>(ButtonsDef{true, sounds.menuMusic});

    PrivacyButton(kit);
    TurnFreely(kit);
}

}  // namespace kite::game
