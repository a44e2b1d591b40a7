// The start of a course: spawns the controls, takes the time limit, turns the map toward the first control, and
// leaves the head of the control-order list when the runner passes through it.
#pragma once

#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/object_template.h"
#include "game/state/globall_obj.h"

namespace kite::game {

class start final : public engine::Behaviour {
public:
    // Control templates in course order, "KP_1" to "KP_10".
    std::vector<const engine::ObjectTemplate*> kp = {};
    // The course table and time limit in use: the scene's own, replaced by the catalogue's for a known course.
    const CourseTable* dist = nullptr;
    float ctrTime = 0.0f;
    // The control-order list picked by the course's rank; the same list object the controls and finish use.
    NameList dst = nullptr;

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace kite::game
