// A template: what a spawned copy is made of. Spawning names the copy after the template plus "(Clone)".
#pragma once

#include <functional>
#include <string>

namespace kite::engine {

class GameObject;

struct ObjectTemplate {
    std::string name;
    // Adds the copy's components and children; runs on the new object, already named and placed.
    std::function<void(GameObject&)> build;
};

}  // namespace kite::engine
