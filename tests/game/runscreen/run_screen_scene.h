// A small run scene with the run screen's objects wired as a run scene wires them: the tap area, the map
// panel, the three run buttons, the joystick and the confirmation dialog (hidden). "menu" is an empty scene.
#pragma once

#include <memory>
#include <string>

#include "base/vector2.h"
#include "engine/resources/picture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/runscreen/canvas_click.h"
#include "game/runscreen/dialog_no.h"
#include "game/runscreen/dialog_yes.h"
#include "game/runscreen/menu.h"
#include "game/runscreen/pause.h"
#include "game/runscreen/reload.h"
#include "game/state/globall_obj.h"
#include "platform/headless/headless_platform.h"

namespace kite::game::testing {

struct RunScreenOptions {
    // The button positions in RunScreenScene are fixed pixels and do not adapt to another screen
    // size.
    engine::Screen screen;
    // Wire the dialog into the reload and leave buttons.
    bool confirmLeaving = false;
    // Hide the joystick's object, as tilt steering does.
    bool tiltMode = false;
};

// Owns a headless platform and gives tests short ways to click and inspect the run screen. Call
// Start before the accessors: they dereference the active scene and the named object, so both must
// exist by then.
class RunScreenScene {
public:
    // Where things stand on a 1920 x 1080 screen.
    static constexpr base::Vector2 reloadAt{1700.0f, 900.0f};
    static constexpr base::Vector2 pauseAt{1700.0f, 750.0f};
    static constexpr base::Vector2 menuAt{1700.0f, 600.0f};
    static constexpr base::Vector2 yesAt{800.0f, 400.0f};
    static constexpr base::Vector2 noAt{1100.0f, 400.0f};
    // Where MAP1 starts, for a test to compare with X("MAP1") after a tap.
    static constexpr float map1X = 400.0f;

    explicit RunScreenScene(const RunScreenOptions& options = {})
        : platform(platform::HeadlessDef{0.02f, options.screen, false}) {
        // GloballObj is static and outlives a scene, so it is reset before a test as well as after
        // it.
        GloballObj::ResetForTests();
        // Both pictures must be made before Start, because Build hands them to the pause button.
        // Tests then compare the button's picture with these same objects.
        pausePicture = std::make_shared<engine::Picture>(engine::Picture{"pause", 0, 0, {}});
        playPicture = std::make_shared<engine::Picture>(engine::Picture{"play", 0, 0, {}});
        // The builder captures this, so the helper must stay where it was constructed. The options
        // are captured by copy because the default argument is gone once the constructor returns,
        // while the scene is built later and perhaps again.
        platform.GetEngine().Scenes().Register("Study map", [this, options](engine::Scene& scene) {
            ++builds;
            Build(scene, options);
        });
        // Gives the leave button a scene to load, so a test can see the change through SceneName.
        platform.GetEngine().Scenes().Register("menu", [](engine::Scene&) {});
    }
    ~RunScreenScene() { GloballObj::ResetForTests(); }

    void Start() {
        platform.Start("Study map");
        platform.RunFrame();
    }

    std::string SceneName() { return platform.GetEngine().Scenes().ActiveSceneName(); }
    engine::Scene& Scene() { return *platform.GetEngine().Scenes().ActiveScene(); }
    // Inactive objects are included because the dialog starts hidden, and so does the joystick
    // under tiltMode.
    engine::GameObject& Object(const std::string& name) { return *Scene().FindIncludingInactive(name); }
    float X(const std::string& name) { return Object(name).GetTransform().Position().x; }
    std::string Question() { return Object("Question").GetComponent<engine::Text>()->GetText(); }
    bool DialogShown() { return Object("Dialog").ActiveSelf(); }
    engine::Joystick& Joystick() { return *Object("Joystick").GetComponent<engine::Joystick>(); }
    const engine::PictureRef& PauseButtonPicture() {
        return Object("pause").GetComponent<engine::Image>()->GetPicture();
    }

    platform::HeadlessPlatform platform;
    engine::PictureRef pausePicture;
    engine::PictureRef playPicture;
    // Goes up with each build of the run scene. A reload leaves the scene's name unchanged, so
    // this count is what reveals it.
    int builds = 0;

private:
    // Makes a 100 by 100 object without behaviour; the caller adds the component. Both anchors sit
    // at the zero corner, so the position is in pixels whatever the screen size.
    static engine::GameObject& Button(engine::Scene& scene, const std::string& name, base::Vector2 at,
                                      engine::GameObject* parent = nullptr) {
        engine::GameObject& object = scene.CreateObject(name, parent);
        engine::UiRectDef rect;
        rect.size = {100.0f, 100.0f};
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {0.0f, 0.0f};
        rect.offset = at;
        object.AddComponent<engine::UiRect>(rect);
        return object;
    }

    void Build(engine::Scene& scene, const RunScreenOptions& options) {
        engine::GameObject& canvas = scene.CreateObject("Canvas");
        engine::UiRectDef whole;
        // The anchors span the whole screen and the zero size adds nothing to that, so the tap
        // area covers it at any resolution.
        whole.size = {0.0f, 0.0f};
        whole.anchorMin = {0.0f, 0.0f};
        whole.anchorMax = {1.0f, 1.0f};
        canvas.AddComponent<engine::UiRect>(whole);

        engine::GameObject& map1 = scene.CreateObject("MAP1");
        map1.GetTransform().SetPosition({map1X, 540.0f, 0.0f});

        engine::GameObject& joystick = Button(scene, "Joystick", {200.0f, 200.0f});
        auto& stick = joystick.AddComponent<engine::Joystick>();
        // Only the object is switched off. The component still exists, so the pointer given to
        // Pause below stays valid.
        if (options.tiltMode) {
            joystick.SetActive(false);
        }

        engine::GameObject& dialog = scene.CreateObject("Dialog");
        engine::GameObject& question = scene.CreateObject("Question", &dialog);
        auto& textQ = question.AddComponent<engine::Text>(engine::TextDef{"Are you sure?"});
        Button(scene, "Yes", yesAt, &dialog).AddComponent<DialogYes>(DialogYesDef{&textQ, &joystick});
        Button(scene, "No", noAt, &dialog).AddComponent<DialogNo>(DialogNoDef{&joystick, &dialog});
        // The question and both buttons are children of the dialog, so they disappear and return
        // with it.
        dialog.SetActive(false);

        // Without confirmLeaving both buttons get a null dialog. The dialog object is built either
        // way, so DialogShown and Question work in both setups.
        engine::GameObject* go = options.confirmLeaving ? &dialog : nullptr;
        engine::GameObject& reload = Button(scene, "reload", reloadAt);
        reload.AddComponent<Reload>(ReloadDef{go});
        engine::GameObject& pause = Button(scene, "pause", pauseAt);
        // The button starts with the pause picture, the one it shows while not paused; Pause swaps
        // it through this image.
        auto& image = pause.AddComponent<engine::Image>(pausePicture);
        pause.AddComponent<Pause>(PauseDef{&stick, pausePicture, playPicture, &image});
        engine::GameObject& menu = Button(scene, "menu", menuAt);
        menu.AddComponent<Menu>(MenuDef{go});

        // Added last because it takes the addresses of the map panel and the three buttons, which
        // must exist first.
        canvas.AddComponent<CanvasClick>(CanvasClickDef{&map1, &reload, &pause, &menu});
    }
};

}  // namespace kite::game::testing
