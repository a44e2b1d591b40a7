/*
 * Puts the runner, a physics capsule carrying the camera, into a scene, and wraps the kit's
 * picture call in two presets, one for panels and one for buttons.
 */
#include "game/scenes/run_parts.h"

#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/movement/run_motion.h"

namespace kite::game {

namespace {

// The runner: a body a little narrower than the shoulders, eyes at a grown-up's height.
constexpr float runnerRadius = 0.35f;
constexpr float runnerHeight = 1.8f;
constexpr float eyeHeight = 1.7f;
}  // namespace

using engine::GameObject;

Runner AddRunner(engine::Scene& scene) {
    GameObject& runner = scene.CreateObject("Runner");
    engine::CapsuleColliderDef capsule;
    // Half the height up, 0.9 for 1.8, so the capsule's bottom rests at the object's origin.
    capsule.center = {0.0f, runnerHeight * 0.5f, 0.0f};
    capsule.radius = runnerRadius;
    capsule.height = runnerHeight;
    runner.AddComponent<engine::CapsuleCollider>(capsule);
    engine::RigidbodyDef bodyDef;
    // Keeps collisions from tipping the capsule, and the camera parented to it.
    bodyDef.freezeRotation = true;
    auto& body = runner.AddComponent<engine::Rigidbody>(bodyDef);
    GameObject& camera = scene.CreateObject("Main Camera", &runner);
    camera.GetTransform().SetLocalPosition({0.0f, eyeHeight, 0.0f});
    camera.AddComponent<RunMotion>();
    return {&runner, &body};
}

GameObject& Backing(UiKit& kit, const std::string& name, const Place& place, GameObject* parent) {
    return kit.Picture(name, place, nullptr, UiKit::PanelColor(), parent);
}

GameObject& IconButton(UiKit& kit, const std::string& name, const Place& place, std::string_view picture) {
    // The closing true makes the picture take presses; Backing leaves that argument at its
    // default.
    return kit.Picture(name, place, kit.LoadPicture(picture), base::Color::White(), nullptr, true);
}

}  // namespace kite::game
