// The run screen's sky button: it shows the sky in force and opens or closes the panel of sky thumbnails. Choosing
// a sky there closes the panel and puts that sky's thumbnail on the button.
#pragma once

#include <vector>

#include "engine/resources/picture.h"
#include "engine/scene/game_object.h"
#include "game/runscreen/run_button.h"

namespace kite::game {

struct SkyButtonDef {
    engine::GameObject* panel = nullptr;
    // One picture per sky, in the selector's order.
    std::vector<engine::PictureRef> thumbnails;
};

class SkyButton final : public RunButton {
public:
    explicit SkyButton(SkyButtonDef def) : def_(std::move(def)) {}

    void OnCreate() override;
    // The player chose sky `index` in the panel.
    void Chosen(int index);

private:
    void Act(const engine::PointerEvent& event) override;

    SkyButtonDef def_;
};

}  // namespace kite::game
