/*
 * Forwards a script's requests to the engine or the scene its game object belongs to, looked up
 * afresh on each call. The behaviour must be attached first, so none of these work in its
 * constructor.
 */
#include "engine/scene/behaviour.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace kite::engine {

base::Log& Behaviour::Log() const {
    return GetEngine().GetLog();
}
PrefStore& Behaviour::Prefs() const {
    return GetEngine().Prefs();
}
InputState& Behaviour::Input() const {
    return GetEngine().Input();
}
SceneManager& Behaviour::Scenes() const {
    return GetEngine().Scenes();
}
Scene& Behaviour::CurrentScene() const {
    return GetGameObject().GetScene();
}
const Screen& Behaviour::GetScreen() const {
    return GetEngine().GetScreen();
}
float Behaviour::DeltaTime() const {
    return GetEngine().Clock().DeltaTime();
}
float Behaviour::PhysicsStep() const {
    return GetEngine().Stepper().Step();
}
GameObject* Behaviour::Find(std::string_view name) const {
    return CurrentScene().Find(name);
}
// The owner passed on is the game object, which is what Scene names to StopOwner when it removes
// the object.
void Behaviour::StartRoutine(Routine routine) {
    GetEngine().Routines().Start(std::move(routine), &GetGameObject());
}

}  // namespace kite::engine
