#include "game/menus/sel_dist.h"

#include <array>
#include <string>

#include "base/assert.h"
#include "base/log.h"
#include "engine/core/engine.h"
#include "engine/core/platform_services.h"
#include "engine/input/input_state.h"
#include "engine/prefs/pref_store.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "game/menus/course_best_time.h"
#include "game/menus/course_buttons.h"
#include "game/menus/press_button.h"
#include "game/state/globall_obj.h"
#include "game/state/picture_paths.h"
#include "game/state/pref_keys.h"

namespace kite::game {

void SelDist::OnCreate() {
    KITE_ASSERT(buttn != nullptr);
    levelDo1 = Prefs().Get(keys::levelDo1, 0);
    levelDo2 = Prefs().Get(keys::levelDo2, 0);
    levelDo3 = Prefs().Get(keys::levelDo3, 0);
    levelDo4 = Prefs().Get(keys::levelDo4, 0);
    const CourseButtonRow* row = FindCourseButton(GetGameObject().Name());
    if (row == nullptr) {
        return;
    }
    if (IsLocked(*row, {levelDo1, levelDo2, levelDo3, levelDo4})) {
        SetPicture(game::picture_paths::lockedCourse);
        isActive = false;
    }
    // The mark replaces the lock picture too: a fast time shows even on a course locked again.
    if (Prefs().GetInt(keys::DistTimeKey(row->courseNumber), CourseBestTime::noBestTime) < fastTime) {
        SetPicture(game::picture_paths::fastTime);
    }
}

void SelDist::SetPicture(std::string_view path) {
    engine::Resources* resources = GetEngine().GetResources();
    if (resources == nullptr || buttn == nullptr) {
        Log().Write("Course button \"" + GetGameObject().Name() + "\": no pictures to show \"" + std::string(path) +
                    "\"");
        return;
    }
    buttn->SetPicture(resources->LoadImage(path));
}

void SelDist::OnPress(const engine::PointerEvent& /*event*/) {
    if (isActive) {
        PressButton::ShowPressed(GetTransform());
    }
}

void SelDist::OnRelease(const engine::PointerEvent& /*event*/) {
    if (isActive) {
        PressButton::ShowReleased(GetTransform());
    }
}

void SelDist::OnClick(const engine::PointerEvent& /*event*/) {
    if (!isActive) {
        return;
    }
    PressButton::ShowReleased(GetTransform());
    GloballObj::refresh(Prefs());
    if (const CourseButtonRow* row = FindCourseButton(GetGameObject().Name())) {
        const CourseRow& course = CourseOf(*row);
        Prefs().SetAll(ChoiceOf(course));
    }
    Scenes().LoadScene("menu");
}

void SelDist::OnFrame() {
    if (GetEngine().Platform().IsAndroid() && Input().GetKeyDown(engine::Key::Escape)) {
        Scenes().LoadScene("menu");
    }
}

}  // namespace kite::game
