// Sets up the chosen course in a run scene: map picture, symbol list, start, finish, runner, compass, and hides
// the map panel and run buttons.
#pragma once

#include <cstdint>

#include "engine/scene/behaviour.h"
#include "engine/scene/object_template.h"
#include "game/state/globall_obj.h"

namespace kite::engine {
class GameObject;
class Image;
}  // namespace kite::engine

namespace kite::game {

class KP_creat final : public engine::Behaviour {
public:
    // Start and finish templates, named "Start" and "Finish" so that their copies are "Start(Clone)" and
    // "Finish(Clone)".
    const engine::ObjectTemplate* st = nullptr;
    const engine::ObjectTemplate* fn = nullptr;
    engine::Image* map = nullptr;
    engine::Image* znak = nullptr;
    // The runner.
    engine::GameObject* fp = nullptr;
    engine::GameObject* compass = nullptr;
    // The course table in use: the scene's own, replaced by the catalogue's when the stored course is found.
    const CourseTable* dist = nullptr;
    int32_t intHide = 10000;
    // The map panel and the run buttons.
    engine::GameObject* map1 = nullptr;
    engine::GameObject* reload = nullptr;
    engine::GameObject* pouse = nullptr;
    engine::GameObject* menu = nullptr;

    void OnCreate() override;
};

}  // namespace kite::game
