/*
 * Requests the picture on creation and then polls for it once a frame, so the screen never blocks
 * on the painting. waiting_ drops to false once the result has been taken, whether or not it held
 * a picture.
 */
#include "game/menus/menu_backdrop.h"

#include <chrono>

#include "base/assert.h"
#include "base/log.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"

namespace kite::game {

void MenuBackdrop::OnCreate() {
    KITE_ASSERT(def_.image != nullptr);
    engine::Resources* resources = GetEngine().GetResources();
    if (def_.image == nullptr || resources == nullptr) {
        return;
    }
    painting_ = resources->LoadImageLater(def_.path);
    // A picture that never comes (nothing paints in the background) leaves the screen's colour alone.
    waiting_ = painting_.valid() && !ShowIfReady();
}

void MenuBackdrop::OnFrame() {
    if (waiting_) {
        waiting_ = !ShowIfReady();
    }
}

// Needs a valid painting_: OnCreate tests that first, and waiting_ keeps OnFrame away otherwise.
bool MenuBackdrop::ShowIfReady() {
    // A wait of zero seconds only asks for the state.
    if (painting_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return false;
    }
    if (engine::PictureRef picture = painting_.get()) {
        def_.image->SetPicture(std::move(picture));
        def_.image->SetColor(def_.tint);
    } else {
        Log().Write("menus: no picture \"" + def_.path + "\" behind the screen; its colour alone shows");
    }
    return true;
}

}  // namespace kite::game
