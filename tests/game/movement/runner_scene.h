// A small run scene around one runner: a kinematic runner body (so a walk goes exactly where it is sent), the
// compass, the map image with the position marker on it, the run clock and the on-screen joystick named
// "Joystick". The test attaches the controller; "menu" is an empty scene.
#pragma once

#include <functional>
#include <string>

#include "base/vector2.h"
#include "base/vector3.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/state/globall_obj.h"
#include "platform/headless/headless_platform.h"

namespace kite::game::testing {

struct RunnerParts {
    engine::GameObject* runner = nullptr;
    engine::Rigidbody* rb = nullptr;
    engine::GameObject* compass = nullptr;
    engine::GameObject* map = nullptr;
    engine::GameObject* marker = nullptr;
    engine::Text* watch = nullptr;
    engine::Joystick* joystick = nullptr;
};

class RunnerScene {
public:
    using Attach = std::function<void(RunnerParts&)>;

    static constexpr base::Vector3 markerOrigin{-40.0f, 25.0f, 0.0f};
    static constexpr float mapX = 300.0f;
    // The joystick: centre and radius on a 1920 x 1080 screen.
    static constexpr base::Vector2 stickCentre{200.0f, 200.0f};
    static constexpr float stickRadius = 50.0f;

    explicit RunnerScene(float frameTime = 0.02f) : platform(platform::HeadlessDef{frameTime, {}, false}) {
        GloballObj::ResetForTests();
    }
    ~RunnerScene() { GloballObj::ResetForTests(); }

    // Builds the scene with the controller attach adds and runs its first frame.
    void Start(const Attach& attach) {
        platform.GetEngine().Scenes().Register("Study map", [this, attach](engine::Scene& scene) {
            ++builds;
            parts = Build(scene);
            attach(parts);
        });
        platform.GetEngine().Scenes().Register("menu", [](engine::Scene&) {});
        platform.Start("Study map");
        platform.RunFrame();
    }

    std::string SceneName() { return platform.GetEngine().Scenes().ActiveSceneName(); }
    base::Vector3 RunnerPosition() const { return parts.rb->Position(); }
    float Heading() const { return parts.runner->GetTransform().EulerAngles().y; }
    float CompassAngle() const { return parts.compass->GetTransform().EulerAngles().z; }
    base::Vector3 MarkerPosition() const { return parts.marker->GetTransform().LocalPosition(); }
    bool MarkerShown() const { return parts.marker->ActiveSelf(); }
    bool JoystickShown() const { return parts.joystick->GetGameObject().ActiveSelf(); }
    const std::string& Watch() const { return parts.watch->GetText(); }

    // Holds the joystick's stick at these axis values (until released).
    void HoldStick(float horizontal, float vertical) {
        platform.PointerDown(stickCentre + base::Vector2{horizontal, vertical} * stickRadius);
    }

    platform::HeadlessPlatform platform;
    RunnerParts parts;
    int builds = 0;

private:
    static RunnerParts Build(engine::Scene& scene) {
        RunnerParts parts;
        parts.runner = &scene.CreateObject("Runner");
        parts.rb = &parts.runner->AddComponent<engine::Rigidbody>(engine::RigidbodyDef{70.0f, false, true, true});
        parts.compass = &scene.CreateObject("compass");
        parts.map = &scene.CreateObject("MAP");
        parts.map->GetTransform().SetPosition({mapX, 500.0f, 0.0f});
        parts.marker = &scene.CreateObject("PlaerPosition", parts.map);
        parts.marker->GetTransform().SetLocalPosition(markerOrigin);
        parts.watch = &scene.CreateObject("Watch").AddComponent<engine::Text>(engine::TextDef{"00:00"});
        engine::GameObject& stick = scene.CreateObject("Joystick");
        engine::UiRectDef rect;
        rect.size = {2.0f * stickRadius, 2.0f * stickRadius};
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {0.0f, 0.0f};
        rect.offset = stickCentre;
        stick.AddComponent<engine::UiRect>(rect);
        parts.joystick = &stick.AddComponent<engine::Joystick>();
        return parts;
    }
};

}  // namespace kite::game::testing
