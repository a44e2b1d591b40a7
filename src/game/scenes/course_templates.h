// The course templates every run scene spawns its course from: the start, the ten controls "KP_1" to "KP_10" and
// the finish, each a course volume with its script, sound and model. They are the same for every run scene and
// every run, so the game's content makes them once.
#pragma once

#include <array>

#include "engine/scene/object_template.h"
#include "game/state/sound_clips.h"

namespace kite::game {

struct CourseTemplates {
    static constexpr int controlCount = 10;

    engine::ObjectTemplate startTemplate;
    std::array<engine::ObjectTemplate, controlCount> controls;
    engine::ObjectTemplate finish;

    // The controls and the finish play these sounds.
    explicit CourseTemplates(const SoundClips& sounds);
    // The start's template refers to the controls beside it.
    CourseTemplates(const CourseTemplates&) = delete;
    CourseTemplates& operator=(const CourseTemplates&) = delete;
};

}  // namespace kite::game
