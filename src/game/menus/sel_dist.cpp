/*
 * Runs one course button from the table row that FindCourseButton gives for its object's name.
 * OnCreate reads the four progress values, settles isActive and swaps the picture; isActive then
 * decides whether a click stores the row's course or raises the note about what unlocks it. The
 * note, its text line and its timer are scene objects found by name, so the buttons of the screen
 * share one set, made on first need. ShownFor counts the note's time down and hides it.
 */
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
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "game/menus/course_best_time.h"
#include "game/menus/course_buttons.h"
#include "game/menus/press_button.h"
#include "game/scenes/ui_kit.h"
#include "game/state/globall_obj.h"
#include "game/state/picture_paths.h"
#include "game/state/pref_keys.h"

namespace kite::game {

namespace {

// The pointer does not own the object, which has to live as long as the timer that hides it.
struct ShownForDef {
    engine::GameObject* shown = nullptr;
};

// Hides an object once it has been up for the time it was last given.
class ShownFor final : public engine::Behaviour {
public:
    explicit ShownFor(const ShownForDef& def) : def_(def) {}

    // Replaces the time left instead of adding to it: a tap two seconds into a three-second note
    // gives three seconds from that tap, not four.
    void Restart(float seconds) { left_ = seconds; }

    void OnFrame() override {
        // Zero or less means that no countdown is running, so once the object is hidden the later
        // frames stop here until the next Restart.
        if (left_ <= 0.0f || def_.shown == nullptr) {
            return;
        }
        left_ -= DeltaTime();
        if (left_ <= 0.0f) {
            def_.shown->SetActive(false);
        }
    }

private:
    ShownForDef def_;
    float left_ = 0.0f;
};

}  // namespace

void SelDist::OnCreate() {
    KITE_ASSERT(buttn != nullptr);
    levelDo1 = Prefs().Get(keys::levelDo1, 0);
    levelDo2 = Prefs().Get(keys::levelDo2, 0);
    levelDo3 = Prefs().Get(keys::levelDo3, 0);
    levelDo4 = Prefs().Get(keys::levelDo4, 0);
    const CourseButtonRow* row = FindCourseButton(GetGameObject().Name());
    // A name outside the table leaves the button open with its own picture.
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
        ShowWhatUnlocks();
        return;
    }
    PressButton::ShowReleased(GetTransform());
    // Comes before the choice is stored, so nothing it writes to the preferences can replace the
    // course chosen below.
    GloballObj::refresh(Prefs());
    if (const CourseButtonRow* row = FindCourseButton(GetGameObject().Name())) {
        const CourseRow& course = CourseOf(*row);
        // Skipped when the name has no row; the menu still opens then, with the stored choice left
        // to whatever refresh made of it.
        Prefs().SetAll(ChoiceOf(course));
    }
    Scenes().LoadScene("menu");
}

std::string SelDist::NoteShown(const engine::Scene& scene) {
    // A hidden note is not found here, unlike with FindIncludingInactive, which is how the text
    // comes back empty once the time is up.
    const engine::GameObject* note = scene.Find(noteName);
    const engine::GameObject* line = note != nullptr ? scene.Find(std::string(noteName) + " text") : nullptr;
    const auto* text = line != nullptr ? line->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->GetText() : std::string();
}

void SelDist::ShowWhatUnlocks() {
    const CourseButtonRow* row = FindCourseButton(GetGameObject().Name());
    const std::string what = row != nullptr ? WhatUnlocks(*row) : std::string();
    // With nothing to say, no note is made and one already up keeps its text and time.
    if (what.empty()) {
        return;
    }
    engine::Scene& scene = CurrentScene();
    // Between uses the note is inactive, so the search has to include inactive objects; otherwise
    // each tap after a timeout would build a second note.
    engine::GameObject* note = scene.FindIncludingInactive(noteName);
    if (note == nullptr) {
        // Made at the first tap on a locked course, at the foot of the screen under the course buttons.
        UiKit kit(scene);
        note = &kit.Picture(noteName, At({0.5f, 0.0f}, {0.5f, 0.0f}, {1000.0f, 90.0f}, {0.0f, 16.0f}), nullptr,
                            UiKit::PanelColor());
        kit.Label(std::string(noteName) + " text", At({0.5f, 0.5f}, {0.5f, 0.5f}, {960.0f, 76.0f}), "", 40.0f, note,
                  UiKit::Ink(), engine::TextAlign::Center, true);
        // The timer sits on an object of its own, which stays active while the note is hidden and
        // can be found and restarted at the next tap.
        scene.CreateObject(std::string(noteName) + " timer").AddComponent<ShownFor>(ShownForDef{note});
        // Built after the screen's layout was applied: the new elements are placed on it now.
        const engine::Screen& screen = GetEngine().GetScreen();
        engine::ApplyUiLayout(scene, screen, screen);
    }
    // Written at every tap, since the last text may belong to another locked button.
    if (engine::GameObject* line = scene.FindIncludingInactive(std::string(noteName) + " text")) {
        line->GetComponent<engine::Text>()->SetText(what);
    }
    note->SetActive(true);
    if (engine::GameObject* timer = scene.Find(std::string(noteName) + " timer")) {
        timer->GetComponent<ShownFor>()->Restart(noteSeconds);
    }
}

void SelDist::OnFrame() {
    if (GetEngine().Platform().IsAndroid() && Input().GetKeyDown(engine::Key::Escape)) {
        Scenes().LoadScene("menu");
    }
}

}  // namespace kite::game
