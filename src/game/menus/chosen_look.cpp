/*
 * Compares the mark's text with the chosen mark on each frame and repaints the button only when
 * the result changes.
 */
#include "game/menus/chosen_look.h"

#include "base/assert.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menus/selection_marks.h"

namespace kite::game {

void ChosenLook::OnCreate() {
    KITE_ASSERT(def_.mark != nullptr);
    face_ = GetGameObject().GetComponent<engine::Image>();
    caption_ = GetGameObject().GetComponentInChildren<engine::Text>();
}

void ChosenLook::OnFrame() {
    if (def_.mark == nullptr) {
        return;
    }
    const bool chosen = def_.mark->GetText() == SelectionMarks::chosen;
    // Until shown_ is set the look is applied regardless, since chosen_ starts false and an option
    // not chosen would otherwise never get its other face and ink.
    if (!shown_ || chosen != chosen_) {
        Show(chosen);
    }
}

void ChosenLook::Show(bool chosen) {
    chosen_ = chosen;
    shown_ = true;
    if (face_ != nullptr) {
        face_->SetPicture(chosen ? def_.chosenFace : def_.otherFace);
    }
    if (caption_ != nullptr) {
        caption_->SetColor(chosen ? def_.chosenInk : def_.otherInk);
    }
}

}  // namespace kite::game
