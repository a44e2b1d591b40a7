// The run screen's scripts find one another by the names of the objects they sit on.
#pragma once

#include <string_view>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace kite::game {

// The script of type T on the scene's active object of that name; nullptr when there is none.
template <typename T>
T* ScriptOn(const engine::Scene& scene, std::string_view objectName) {
    engine::GameObject* object = scene.Find(objectName);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

}  // namespace kite::game
